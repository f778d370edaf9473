/*
 * Tests TSongTable, the model behind the songs view. SetFolder sets the base path that file names
 * are shown relative to. Add turns each CatalogEntry into a row of Cells text, and SortBy and
 * SetFilter change which rows Row(i) returns and in what order. Current and the selection track
 * rows through those changes. Also tested are the free helpers for length text, the window title,
 * and the folder to open on.
 */
#include "songs/SongTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A successfully read entry: Error is left empty.
CatalogEntry Entry(const std::string &file, const std::string &song, int tempo,
    const std::string &time, std::vector<int> tracks, std::int64_t notes, double seconds)
{
    CatalogEntry entry;
    entry.File = file;
    entry.Song = song;
    entry.Tempo = tempo;
    entry.TimeSignature = time;
    entry.Tracks = std::move(tracks);
    entry.Notes = notes;
    entry.Seconds = seconds;
    return entry;
}

// Values whose order as text differs from their order as numbers.
std::vector<CatalogEntry> Folder()
{
    // Chosen so that text order and number order disagree: tempo 9 against 100, "12/8" against
    // "4/4", 59.9 seconds against 600.
    return {
        Entry("/songs/A.SEQ", "Zeta", 100, "12/8", {1, 2}, 900, 600.0),
        Entry("/songs/B.SEQ", "alpha", 9, "4/4", {1}, 80, 59.9),
        Entry("/songs/C.SEQ", "Mid", 20, "", {3}, 1000, 61.0),
        Entry("/songs/D.SEQ", "Same", 20, "3/4", {1, 2, 5}, 80, 61.0),
    };
}

std::vector<std::string> Names(const TSongTable &table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.Count(); ++i)
        names.push_back(table.Row(i).Name);
    return names;
}

TEST(SongTable, CellsAsTheCatalogueTableShowsThem)
{
    TSongTable table;
    table.SetFolder("/songs");
    // The name is shown relative to the folder, tracks are joined by commas, and 125.999 seconds
    // is cut down to 2:05.
    table.Add({Entry("/songs/sub/SONG0012.SEQ", "ソング", 120, "4/4", {1, 2, 5}, 345, 125.999)});
    ASSERT_EQ(table.Count(), 1);
    const std::array<std::string, kSongColumns> expected
        = {"sub/SONG0012.SEQ", "ソング", "120", "4/4", "1,2,5", "345", "2:05"};
    EXPECT_EQ(table.Row(0).Cells, expected);
    EXPECT_EQ(SongColumnTitle(TSongColumn::File), "File");
    EXPECT_EQ(SongColumnTitle(TSongColumn::Length), "Length");
}

TEST(SongTable, UnreadableFileShowsItsReason)
{
    TSongTable table;
    // A folder with a trailing '/' still yields "locked.seq".
    table.SetFolder("/songs/");
    CatalogEntry bad;
    bad.File = "/songs/locked.seq";
    bad.Error = "Permission denied";
    table.Add({bad});
    EXPECT_EQ(table.Row(0).Cells[0], "locked.seq");
    // The error takes the Song cell; the number cells stay empty.
    EXPECT_EQ(table.Row(0).Cells[1], "Permission denied");
    EXPECT_EQ(table.Row(0).Cells[2], "");
    EXPECT_EQ(table.Row(0).Cells[6], "");
}

TEST(SongTable, LengthText)
{
    const struct
    {
        double Seconds;
        const char *Text;
    } cases[] = {{0, "0:00"}, {0.999, "0:00"}, {59.999, "0:59"}, {60, "1:00"}, {3599, "59:59"},
        {3600, "60:00"}, {-1, "0:00"}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.Seconds);
        // Seconds are cut down, not rounded (59.999 gives 0:59); minutes run past 59 with no hours
        // (3600 gives 60:00); a negative value shows as 0:00.
        EXPECT_EQ(LengthText(row.Seconds), row.Text);
    }
}

TEST(SongTable, Title)
{
    EXPECT_EQ(SongsTitle("/home/me/カード"), "Songs \u2014 /home/me/カード");
}

TEST(SongTable, FolderToOpenOn)
{
    const struct
    {
        const char *Loaded;
        const char *LastChosen;
        const char *Folder;
    } cases[] = {
        {"/card/SONG0001.SEQ", "/other/x.seq", "/card"},
        {"", "/other/sub/x.seq", "/other/sub"},
        {"", "", "."},
        {"relative.seq", "", "."},
        {"/top.seq", "", "/"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.Folder);
        // The loaded file's folder wins over the last chosen file's; an empty or relative path
        // gives "."; a file at the root gives "/".
        EXPECT_EQ(SongsFolderFor(row.Loaded, row.LastChosen), row.Folder);
    }
}

// Asked for again, the window follows the loaded file's folder, and keeps a folder the user chose
// while nothing is loaded.
TEST(SongTable, FolderAskedForAgain)
{
    const struct
    {
        const char *Name;
        const char *Listed;
        const char *Folder;
        const char *Loaded;
        bool Anew;
    } cases[] = {
        {"a song of another folder loaded", "/card", "/other", "/other/x.seq", true},
        {"a song of the listed folder loaded", "/card", "/card", "/card/x.seq", false},
        {"nothing loaded, another folder chosen", "/chosen", "/other", "", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.Name);
        // True only when a file is loaded and its folder differs from the listed one.
        EXPECT_EQ(SongsFolderChanged(row.Listed, row.Folder, row.Loaded), row.Anew);
    }
}

TEST(SongTable, SortsByEveryColumnNumbersAsNumbers)
{
    const struct
    {
        const char *Name;
        TSongColumn Column;
        bool Ascending;
        std::vector<std::string> Order;
    } cases[] = {
        {"file", TSongColumn::File, true, {"A.SEQ", "B.SEQ", "C.SEQ", "D.SEQ"}},
        {"file down", TSongColumn::File, false, {"D.SEQ", "C.SEQ", "B.SEQ", "A.SEQ"}},
        // byte order: capitals before small letters
        {"song", TSongColumn::Song, true, {"C.SEQ", "D.SEQ", "A.SEQ", "B.SEQ"}},
        // 9 < 20 = 20 < 100; the two of 20 in the order they came, either way
        {"tempo", TSongColumn::Tempo, true, {"B.SEQ", "C.SEQ", "D.SEQ", "A.SEQ"}},
        {"tempo down", TSongColumn::Tempo, false, {"A.SEQ", "C.SEQ", "D.SEQ", "B.SEQ"}},
        // none < 3/4 < 4/4 < 12/8
        {"time", TSongColumn::Time, true, {"C.SEQ", "D.SEQ", "B.SEQ", "A.SEQ"}},
        // [1] < [1,2] < [1,2,5] < [3]
        {"tracks", TSongColumn::Tracks, true, {"B.SEQ", "A.SEQ", "D.SEQ", "C.SEQ"}},
        // 80 = 80 < 900 < 1000
        {"notes", TSongColumn::Notes, true, {"B.SEQ", "D.SEQ", "A.SEQ", "C.SEQ"}},
        {"notes down", TSongColumn::Notes, false, {"C.SEQ", "A.SEQ", "B.SEQ", "D.SEQ"}},
        // 59.9 < 61 = 61 < 600
        {"length", TSongColumn::Length, true, {"B.SEQ", "C.SEQ", "D.SEQ", "A.SEQ"}},
    };
    // In "tempo down", C.SEQ stays before D.SEQ: equal keys keep their arrival order in both
    // directions and are not reversed.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.Name);
        TSongTable table;
        table.SetFolder("/songs");
        table.Add(Folder());
        table.SortBy(row.Column, row.Ascending);
        EXPECT_EQ(Names(table), row.Order);
        // Rows that come after the sort take their place in it.
        TSongTable arriving;
        arriving.SetFolder("/songs");
        // The sort is set on an empty table and rows are then added one at a time, so each Add
        // must insert into place.
        arriving.SortBy(row.Column, row.Ascending);
        for (CatalogEntry &entry : Folder())
            arriving.Add({entry});
        EXPECT_EQ(Names(arriving), row.Order);
    }
}

TEST(SongTable, FilterKeepsFileOrSongNameMatches)
{
    const struct
    {
        const char *Text;
        std::vector<std::string> Kept;
    } cases[] = {
        {"", {"A.SEQ", "B.SEQ", "C.SEQ", "D.SEQ"}},
        {"ALPHA", {"B.SEQ"}}, // the song's name, either case
        {"c.s", {"C.SEQ"}}, // the file's name
        {"m", {"C.SEQ", "D.SEQ"}}, // Mid, Same
        {"20", {}}, // a tempo is not a name
        {"nothing", {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.Text);
        TSongTable table;
        table.SetFolder("/songs");
        table.Add(Folder());
        // A case-insensitive substring match on the shown file name or the song name.
        table.SetFilter(row.Text);
        EXPECT_EQ(Names(table), row.Kept);
    }
}

TEST(SongTable, FilterMatchesJapaneseNames)
{
    TSongTable table;
    table.SetFolder("/s");
    table.Add({Entry("/s/1.seq", "さくら", 120, "", {1}, 1, 1),
        Entry("/s/2.seq", "ふじ", 120, "", {1}, 1, 1)});
    // Substring matching works on Japanese text as well as ASCII.
    table.SetFilter("くら");
    EXPECT_EQ(Names(table), std::vector<std::string> {"1.seq"});
}

TEST(SongTable, CurrentIsTheLoadedRowUntilMoved)
{
    TSongTable table;
    // An empty table has no current row: -1.
    EXPECT_EQ(table.Current(), -1);
    // Loaded before any rows arrive; the C.SEQ row becomes current when it is added, at index 2.
    table.SetLoaded("/songs/C.SEQ");
    table.SetFolder("/songs");
    table.Add(Folder());
    EXPECT_EQ(table.Current(), 2);
    EXPECT_TRUE(table.IsLoaded(2));
    EXPECT_FALSE(table.IsLoaded(0));
    // It follows its row through a new order.
    table.SortBy(TSongColumn::File, false);
    // Sorted descending (D, C, B, A), C.SEQ is at index 1.
    EXPECT_EQ(table.Current(), 1);
    table.SetCurrent(3); // A.SEQ
    table.SortBy(TSongColumn::File, true);
    // A.SEQ was index 3 in descending order and is index 0 in ascending order.
    EXPECT_EQ(table.Current(), 0);
    // Filtered out, the loaded row is current again; both gone, the first row.
    table.SetFilter("Mid");
    // "Mid" leaves only C.SEQ, so the current row falls back to the loaded one.
    EXPECT_EQ(table.Current(), 0);
    EXPECT_EQ(table.Row(table.Current()).Name, "C.SEQ");
    table.SetFilter("Same");
    // "Same" hides both A.SEQ and C.SEQ, so the first shown row, D.SEQ, becomes current.
    EXPECT_EQ(table.Row(table.Current()).Name, "D.SEQ");
    table.SetFilter("none");
    // No rows shown gives -1.
    EXPECT_EQ(table.Current(), -1);
}

TEST(SongTable, WithNothingLoadedTheFirstRowIsCurrent)
{
    TSongTable table;
    table.SetFolder("/songs");
    table.Add(Folder());
    table.SortBy(TSongColumn::Tempo, true);
    // Sorted by tempo, B.SEQ (9) comes first.
    EXPECT_EQ(table.Row(table.Current()).Name, "B.SEQ");
}

TEST(SongTable, SelectionFollowsItsRowsAndFallsBackToCurrent)
{
    TSongTable table;
    table.SetFolder("/songs");
    table.Add(Folder());
    // With nothing selected, the current row (the first, A.SEQ) stands in.
    EXPECT_EQ(table.SelectedFiles(), std::vector<std::string> {"/songs/A.SEQ"});
    table.SetSelected({0, 3});
    table.SortBy(TSongColumn::File, false);
    EXPECT_EQ(table.Selected(), (std::vector<int> {0, 3}));
    // A.SEQ and D.SEQ swap places in the descending order, so the indices are still {0, 3}, while
    // the files are listed in shown order, D first.
    EXPECT_EQ(table.SelectedFiles(), (std::vector<std::string> {"/songs/D.SEQ", "/songs/A.SEQ"}));
    table.SetFilter("Zeta");
    // D.SEQ is hidden by the filter, so only the selected row still shown remains.
    EXPECT_EQ(table.SelectedFiles(), std::vector<std::string> {"/songs/A.SEQ"});
    // A new folder chooses nothing.
    table.SetFolder("/other");
    EXPECT_TRUE(table.SelectedFiles().empty());
}

} // namespace
