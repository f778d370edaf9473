/*
 * Tests the text helpers for the songs view: the status line under the table and which columns are
 * right-aligned.
 */
#include "songs/SongsTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(SongsTexts, StatusUnderTheTable)
{
    const struct
    {
        const char *Name;
        int Shown;
        int Total;
        bool Reading;
        const char *Expected;
    } cases[] = {
        {"all shown", 3, 3, false, "3 song(s)"},
        {"empty folder", 0, 0, false, "0 song(s)"},
        {"filtered", 2, 3, false, "2 of 3 songs"},
        {"still reading", 1, 1, true, "1 song(s), reading\u2026"},
        {"filtered while reading", 0, 40, true, "0 of 40 songs, reading\u2026"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.Name);
        // "N song(s)" when nothing is filtered out, "S of T songs" when some are, and ", reading…"
        // is appended while the folder is still being read.
        EXPECT_EQ(SongsStatus(row.Shown, row.Total, row.Reading), row.Expected);
    }
}

TEST(SongsTexts, NumbersStandRight)
{
    for (const TSongColumn column : {TSongColumn::Tempo, TSongColumn::Notes, TSongColumn::Length})
        EXPECT_TRUE(SongColumnRightAligned(column));
    for (const TSongColumn column :
        {TSongColumn::File, TSongColumn::Song, TSongColumn::Time, TSongColumn::Tracks})
        EXPECT_FALSE(SongColumnRightAligned(column));
}

} // namespace
