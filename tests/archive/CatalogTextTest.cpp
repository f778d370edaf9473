/*
 * Checks how catalogue entries become text. CatalogJson writes one JSON object per entry, or just
 * the file and the error when Error is set. JsonText escapes strings as nlohmann::json's dump does
 * and turns bytes that are not UTF-8 into U+FFFD. TerminalColumns counts display width, SongLength
 * writes minutes and seconds, and CatalogTable lines rows up under a heading. The table's File
 * column widens only through Fit, so every name must be fitted before Heading and Row.
 */
#include "archive/CatalogText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A full entry that each test copies, changing only the fields it checks.
CatalogEntry Song()
{
    CatalogEntry entry;
    entry.File = "songs/SONG0012.SEQ";
    entry.Identifier = "SEQFILE1";
    entry.Song = "ﾃﾞﾓSONG";
    entry.Tempo = 120;
    entry.TimeSignature = "4/4";
    entry.Tracks = {1, 2, 5};
    entry.Notes = 312;
    entry.Seconds = 92.5;
    return entry;
}

TEST(CatalogText, JsonLineOfASong)
{
    EXPECT_EQ(CatalogJson(Song()),
        R"({"file": "songs/SONG0012.SEQ", "identifier": "SEQFILE1", "song": "ﾃﾞﾓSONG", )"
        R"("tempo": 120, "time_signature": "4/4", "tracks": [1, 2, 5], "notes": 312, )"
        R"("seconds": 92.5})");
}

TEST(CatalogText, JsonLineWithoutTimeSignatureOrTracks)
{
    CatalogEntry entry = Song();
    entry.TimeSignature.clear();
    entry.Tracks.clear();
    entry.Notes = 0;
    entry.Seconds = 0;
    const auto json = nlohmann::json::parse(CatalogJson(entry));
    // An empty time signature is written as null, and no tracks as an empty array.
    EXPECT_TRUE(json["time_signature"].is_null());
    EXPECT_EQ(json["tracks"], nlohmann::json::array());
    EXPECT_EQ(json["seconds"], 0);
}

TEST(CatalogText, SecondsToTheMillisecond)
{
    struct Case
    {
        double Seconds;
        const char *Expected;
    };
    // Seconds are rounded to three decimals with trailing zeros dropped: 1/3 gives 0.333, 0.0005
    // gives 0.001, 0.0004 gives 0, and 3599.9999 gives 3600. Seconds is the last field, so the
    // text after the last ": " is the value and "}".
    for (const Case row : {Case {1.0 / 3, "0.333"}, Case {2.0 / 3, "0.667"}, Case {61, "61"},
             Case {0.0004, "0"}, Case {0.0005, "0.001"}, Case {3599.9999, "3600"}}) {
        CatalogEntry entry = Song();
        entry.Seconds = row.Seconds;
        const std::string json = CatalogJson(entry);
        EXPECT_EQ(json.substr(json.rfind(": ") + 2), std::string(row.Expected) + "}");
    }
}

TEST(CatalogText, ErrorLine)
{
    CatalogEntry entry;
    entry.File = "dir/fifo";
    entry.Error = "Not a regular file";
    EXPECT_EQ(CatalogJson(entry), R"({"file": "dir/fifo", "error": "Not a regular file"})");
}

// Names of any bytes come out as JSON strings that a JSON reader takes, as the dump's JSON does.
TEST(CatalogText, JsonStringsAsTheDumpWritesThem)
{
    const std::string names[] = {"plain.seq", "with space.seq", "曲 1.seq", "quote\"back\\slash",
        "tab\tline\nreturn\rbell\x07", std::string("nul\0byte", 8), "del\x7F", "\x01\x1F"};
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(JsonText(name), nlohmann::json(name).dump());
    }
    // Bytes that are not UTF-8 become U+FFFD, one for each.
    const std::string bad[] = {"\xFF", "a\x80z", "\xC3", "\xED\xA0\x80", "\xC0\xAF"};
    for (const std::string &name : bad) {
        SCOPED_TRACE(name);
        const std::string json = JsonText(name);
        EXPECT_NO_THROW(nlohmann::json::parse(json));
        EXPECT_NE(json.find("\xEF\xBF\xBD"), std::string::npos);
    }
}

TEST(CatalogText, TerminalColumns)
{
    struct Case
    {
        std::string Text;
        std::size_t Columns;
    };
    // Half-width katakana and é take one column each, CJK and full-width letters two, and each
    // invalid byte one, so "ﾃﾞﾓSONG" is 7.
    for (const Case &row : {Case {"", 0}, Case {"SONG", 4}, Case {"ﾃﾞﾓSONG", 7}, Case {"歌", 2},
             Case {"曲の名前", 8}, Case {"ＡＢ", 4}, Case {"é", 1}, Case {"\xFF\xFE", 2}}) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(TerminalColumns(row.Text), row.Columns);
    }
}

TEST(CatalogText, SongLengthInMinutesAndSeconds)
{
    struct Case
    {
        double Seconds;
        const char *Text;
    };
    // Seconds are cut, not rounded, so 9.99 gives 0:09. Minutes have no upper bound, so 3665 gives
    // 61:05, and a negative length gives 0:00.
    for (const Case row : {Case {0, "0:00"}, Case {9.99, "0:09"}, Case {59.9, "0:59"},
             Case {60, "1:00"}, Case {92.5, "1:32"}, Case {3665, "61:05"}, Case {-1, "0:00"}}) {
        SCOPED_TRACE(row.Seconds);
        EXPECT_EQ(SongLength(row.Seconds), row.Text);
    }
}

TEST(CatalogText, TableRowsLineUpUnderTheHeading)
{
    CatalogTable table;
    // Before any Fit, the File column is just as wide as its heading.
    EXPECT_EQ(table.Heading(), "File  Song      Tempo  Time   Tracks           Notes  Length");

    CatalogEntry wide = Song();
    wide.File = "曲/歌.seq"; // 9 columns
    wide.Song = "歌の名前"; // 8 columns in 12 bytes
    wide.TimeSignature = "16/16";
    wide.Tracks = {1, 2, 3, 4, 5, 6, 7, 8};
    wide.Notes = 32000;
    wide.Seconds = 3665;
    CatalogEntry control = Song();
    control.File = "a\tb"; // the tab shows as U+FFFD: 3 columns
    control.TimeSignature.clear();
    control.Tracks = {2};
    // The widest name is "songs/SONG0012.SEQ" at 18 columns, so the File column becomes 18 wide
    // plus two spaces, which puts 16 spaces after "File".
    table.Fit(Song().File);
    table.Fit(wide.File);
    table.Fit(control.File);
    EXPECT_EQ(table.Heading(),
        "File                Song      Tempo  Time   Tracks           Notes  Length");
    // Padding counts columns, not bytes: "ﾃﾞﾓSONG" gets three spaces to fill the Song column and
    // "歌の名前" one fewer. Tempo, Notes and Length are right-aligned under their headings.
    EXPECT_EQ(table.Row(Song()),
        "songs/SONG0012.SEQ  ﾃﾞﾓSONG     120  4/4    1,2,5              312    1:32");
    EXPECT_EQ(table.Row(wide),
        "曲/歌.seq           歌の名前    120  16/16  1,2,3,4,5,6,7,8  32000   61:05");
    // An empty time signature leaves a blank Time cell, and the tab shows as U+FFFD.
    EXPECT_EQ(table.Row(control),
        "a\xEF\xBF\xBD"
        "b                 ﾃﾞﾓSONG     120         2                  312    1:32");
    CatalogEntry failed;
    failed.File = "x";
    failed.Error = "No such file or directory";
    // An entry with an error gives an empty row, which is left out of the table.
    EXPECT_EQ(table.Row(failed), "");
}

} // namespace
