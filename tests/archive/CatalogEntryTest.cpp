// What a catalogue says of one file, read from real files.
#include "archive/CatalogEntry.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The sample song shipped in the examples folder.
std::string Demo()
{
    return std::string(KESTRO_EXAMPLES) + "/demo.seq";
}

// Tempo 120 (byte 11 = 0x78), identifier "TESTSONG", no time signature (index 0x40).
Bytes Header120()
{
    return HeaderWith({{11, 0x78}});
}

} // namespace

TEST(CatalogEntry, DemoAsTheWindowShowsIt)
{
    // Reads the demo and expects the same values the window shows for it.
    const CatalogEntry entry = ReadCatalogEntry(Demo());
    EXPECT_EQ(entry.Error, "");
    EXPECT_EQ(entry.File, Demo());
    EXPECT_EQ(entry.Identifier, "SEQFILE1");
    EXPECT_EQ(entry.Song, "\uFF83\uFF9E\uFF93SONG"); // ﾃﾞﾓSONG, half-width katakana in UTF-8
    EXPECT_EQ(entry.Tempo, 120);
    EXPECT_EQ(entry.TimeSignature, "4/4");
    EXPECT_EQ(entry.Notes, 21); // 17 ShortNote, 1 ShortNote40, 1 LongNote, 2 LongNote40 lines
    // The roll's position text shows "/ 0:07.6" for the demo.
    EXPECT_GE(entry.Seconds, 7.6);
    EXPECT_LT(entry.Seconds, 7.7);
}

TEST(CatalogEntry, TracksNotesAndLengthOfSmallSongs)
{
    struct Case
    {
        const char *Name;
        Bytes File;
        std::vector<int> Tracks;
        std::int64_t Notes;
        double Seconds;
    };
    // B0 3C 64: a ShortNote of 0x30 = 48 ticks, a quarter note at the default resolution of 48,
    // half a second at 120 beats a minute.
    const Bytes quarterNote = {0xB0, 0x3C, 0x64};
    // Tracks holds the 1-based numbers of the tracks present. A track with no notes, like the
    // second one in the third case, is still listed, while Notes counts only the three notes found
    // in the other two. The last case has neither the track's closing byte nor the file's final
    // byte, yet it still reads without an error.
    const Case cases[] = {
        {"no tracks", SongFile({0xF9}, Header120()), {}, 0, 0},
        {"one track, one quarter note",
            SongFile(Concat({{0xF0, 0x00}, quarterNote, {0xF2}}), Header120()), {1}, 1, 0.5},
        {"three tracks, notes in two",
            SongFile(Concat({{0xF0, 0x00}, quarterNote, quarterNote, {0xF2},
                         {0xF0, 0x01, 0xF5, 0xF2}, {0xF0, 0x02}, quarterNote, {0xF2}}),
                Header120()),
            {1, 2, 3}, 3, 0.5},
        {"a track cut by the end of the file",
            SongFile(Concat({{0xF0, 0x00}, quarterNote}), Header120()), {1}, 1, 0.5},
    };
    // One folder serves every case, each writing over the same song.seq.
    TempDir dir;
    for (const Case &row : cases) {
        SCOPED_TRACE(row.Name);
        const CatalogEntry entry = ReadCatalogEntry(dir.Write("song.seq", row.File));
        EXPECT_EQ(entry.Error, "");
        EXPECT_EQ(entry.Identifier, "TESTSONG");
        EXPECT_EQ(entry.Tempo, 120);
        EXPECT_EQ(entry.TimeSignature, ""); // index 0x40 enables no button
        EXPECT_EQ(entry.Tracks, row.Tracks);
        EXPECT_EQ(entry.Notes, row.Notes);
        EXPECT_DOUBLE_EQ(entry.Seconds, row.Seconds);
    }
}

TEST(CatalogEntry, TimeSignatureIsTheCaptionOfItsButton)
{
    const struct
    {
        std::uint8_t Index;
        const char *Caption;
    } cases[] = {{0, "1/4"}, {3, "4/4"}, {4, "1/8"}, {27, "16/16"}, {28, ""}, {0xFF, ""}};
    TempDir dir;
    for (const auto &row : cases) {
        SCOPED_TRACE(int(row.Index));
        const CatalogEntry entry = ReadCatalogEntry(
            dir.Write("song.seq", SongFile({0xF9}, HeaderWith({{9, row.Index}}))));
        EXPECT_EQ(entry.TimeSignature, row.Caption);
    }
}

TEST(CatalogEntry, ControlBytesInNamesNeverReachTheText)
{
    TempDir dir;
    // Puts an escape at the start of the identifier and a bell after the "A" that starts the song
    // name. The expected text shows each control byte turned into U+FFFD, and nothing from the
    // zero at offset 5 on appears in the identifier.
    const Bytes header = HeaderWith(
        {{0, 0x1B}, {1, '['}, {2, '3'}, {3, '1'}, {4, 'm'}, {5, 0}, {12, 'A'}, {13, 0x07}});
    const CatalogEntry entry = ReadCatalogEntry(dir.Write("song.seq", SongFile({0xF9}, header)));
    EXPECT_EQ(entry.Identifier, "\uFFFD[31m");
    EXPECT_EQ(entry.Song.substr(0, 4), "A\uFFFD");
}

TEST(CatalogEntry, AFileThatCannotBeReadSaysWhy)
{
    TempDir dir;
    const struct
    {
        std::string Path;
        const char *Reason;
    } cases[] = {
        {(dir.Path() / "missing.seq").string(), "No such file or directory"},
        {dir.Path().string(), "Is a directory"},
    };
    // A missing path and a directory each keep the path given, give the system's error text, and
    // leave the song and track fields empty.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.Path);
        const CatalogEntry entry = ReadCatalogEntry(row.Path);
        EXPECT_EQ(entry.File, row.Path);
        EXPECT_EQ(entry.Error, row.Reason);
        EXPECT_EQ(entry.Song, "");
        EXPECT_TRUE(entry.Tracks.empty());
    }
}
