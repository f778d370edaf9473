#include "songs/FolderReading.h"

#include "TestFiles.h"
#include "TestLoop.h"
#include "format/PathText.h"
#include "songs/SongTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A song named `name` (8 bytes at most, ASCII) with one track of `notes` short notes.
Bytes NamedSong(const std::string &name, int notes)
{
    Bytes header = DefaultHeader();
    for (std::size_t i = 0; i < 8; ++i)
        header[12 + i] = i < name.size() ? std::uint8_t(name[i]) : 0;
    Bytes track = {0xF0, 0x00};
    for (int i = 0; i < notes; ++i) {
        track.push_back(0x80); // a short note: key 0x3C, gate in byte 1 with bit 7 set
        track.push_back(0xBC);
    }
    track.push_back(0xF2);
    return SongFile(track, header);
}

// As the catalogue names a file: UTF-8, '/' between the names on every system.
std::string Generic(const fs::path &path)
{
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::vector<std::string> Files(const TSongTable &table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.Count(); ++i)
        names.push_back(table.Row(i).Name);
    return names;
}

TEST(FolderReading, RowsOfEveryFileBelowTheFolderThenDone)
{
    TempDir dir;
    dir.Write("SONG0001.SEQ", NamedSong("First", 3));
    dir.Write("SONG0002.SEQ", NamedSong("Second", 5));
    fs::create_directory(dir.Path() / seqfile::PathOf("カード"));
    dir.Write("カード/曲 1.seq", NamedSong("Third", 1));
    dir.Write("empty.seq", {});

    TestLoop loop;
    TSongTable table;
    table.SetFolder(seqfile::NameOf(dir.Path()));
    bool done = false;
    TFolderReading reading(loop.Poster());
    reading.Start(seqfile::NameOf(dir.Path()),
        {[&](std::vector<CatalogEntry> rows) { table.Add(std::move(rows)); },
            [&] { done = true; }});
    EXPECT_TRUE(reading.Reading());
    ASSERT_TRUE(loop.RunUntil([&] { return done; }));
    EXPECT_FALSE(reading.Reading());
    EXPECT_EQ(Files(table),
        (std::vector<std::string> {
            "SONG0001.SEQ", "SONG0002.SEQ", "empty.seq", "カード/曲 1.seq"}));
    EXPECT_EQ(table.Row(0).Entry.Song, "First");
    EXPECT_EQ(table.Row(1).Cells[5], "5");
    EXPECT_EQ(table.Row(3).Entry.Song, "Third");
}

TEST(FolderReading, MissingFolderEndsWithItsError)
{
    TempDir dir;
    TestLoop loop;
    std::vector<CatalogEntry> rows;
    bool done = false;
    TFolderReading reading(loop.Poster());
    reading.Start(seqfile::NameOf(dir.Path() / "gone"),
        {[&](std::vector<CatalogEntry> batch) {
             rows.insert(rows.end(), batch.begin(), batch.end());
         },
            [&] { done = true; }});
    ASSERT_TRUE(loop.RunUntil([&] { return done; }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].Error.empty());
}

// Nothing is handed over from the view's thread but by the loop; the reading thread hands over
// more than one row at a time while the view is busy.
TEST(FolderReading, RowsArriveInBatchesOnTheViewsThread)
{
    TempDir dir;
    for (int i = 0; i < 200; ++i)
        dir.Write("S" + std::to_string(1000 + i) + ".SEQ", NamedSong("N", 2));
    TestLoop loop;
    const std::thread::id view = std::this_thread::get_id();
    int rows = 0;
    int batches = 0;
    bool done = false;
    TFolderReading reading(loop.Poster());
    reading.Start(seqfile::NameOf(dir.Path()),
        {[&](std::vector<CatalogEntry> batch) {
             EXPECT_EQ(std::this_thread::get_id(), view);
             rows += int(batch.size());
             ++batches;
         },
            [&] { done = true; }});
    // A busy view: the reading goes on meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(loop.RunUntil([&] { return done; }));
    EXPECT_EQ(rows, 200);
    EXPECT_LT(batches, 200);
}

TEST(FolderReading, NewFolderCancelsTheOldReading)
{
    TempDir first;
    TempDir second;
    for (int i = 0; i < 300; ++i)
        first.Write("OLD" + std::to_string(1000 + i) + ".SEQ", NamedSong("Old", 1));
    second.Write("NEW.SEQ", NamedSong("New", 1));
    TestLoop loop;
    std::vector<std::string> seen;
    int doneCount = 0;
    auto handlers = [&] {
        return TFolderReading::THandlers {[&](std::vector<CatalogEntry> batch) {
                                              for (const CatalogEntry &entry : batch)
                                                  seen.push_back(entry.File);
                                          },
            [&] { ++doneCount; }};
    };
    TFolderReading reading(loop.Poster());
    reading.Start(seqfile::NameOf(first.Path()), handlers());
    // Some of the old folder read and waiting in the loop: none of it may reach the view now.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    reading.Start(seqfile::NameOf(second.Path()), handlers());
    ASSERT_TRUE(loop.RunUntil([&] { return doneCount == 1; }));
    loop.RunFor(std::chrono::milliseconds(200));
    EXPECT_EQ(seen, std::vector<std::string> {Generic(second.Path() / "NEW.SEQ")});
    EXPECT_EQ(doneCount, 1);
}

TEST(FolderReading, EndingWhileReadingWaitsForTheThread)
{
    TempDir dir;
    for (int i = 0; i < 100; ++i)
        dir.Write("S" + std::to_string(i) + ".SEQ", NamedSong("S", 1));
    TestLoop loop;
    int rows = 0;
    {
        TFolderReading reading(loop.Poster());
        reading.Start(seqfile::NameOf(dir.Path()),
            {[&](std::vector<CatalogEntry> batch) { rows += int(batch.size()); }, {}});
    }
    // Posted before the end, run after it: the rows go nowhere.
    loop.RunFor(std::chrono::milliseconds(50));
    EXPECT_EQ(rows, 0);
}

} // namespace
