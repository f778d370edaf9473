// The checker of Standard MIDI Files that the tests and the fuzz target trust: it must accept what
// the format allows and name what it does not.
#include "SmfCheck.h"

#include "TestFiles.h"
#include "export/SongExport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// A file of the given format and division whose track chunks hold the given events.
Bytes Smf(const std::vector<Bytes> &tracks, int format = 1, int division = 96, int count = -1)
{
    const int named = count < 0 ? int(tracks.size()) : count;
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, std::uint8_t(format), 0, std::uint8_t(named),
        std::uint8_t(division >> 8), std::uint8_t(division)};
    for (const Bytes &events : tracks) {
        const std::size_t size = events.size();
        file.insert(
            file.end(), {'M', 'T', 'r', 'k', 0, 0, std::uint8_t(size >> 8), std::uint8_t(size)});
        file.insert(file.end(), events.begin(), events.end());
    }
    return file;
}

const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};

Bytes operator+(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CheckCase
{
    const char *Name;
    Bytes File;
    std::string Problem; // empty: well formed
    int NoteOns = 0;
};

TEST(SmfCheck, AcceptsWhatTheFormatAllowsAndNamesTheRest)
{
    const std::vector<CheckCase> cases = {
        {"EmptyTrack", Smf({kEnd}), "", 0},
        // Note on, running status: a second note on and two note-ons of velocity 0 as offs.
        {"RunningStatus",
            Smf({Bytes {0x00, 0x90, 60, 100, 0x00, 62, 90, 0x10, 60, 0, 0x00, 62, 0} + kEnd}), "",
            2},
        // Every channel message, a system exclusive event, a text meta event, a delta of four
        // bytes; a note-off message ends the note.
        {"EveryKind",
            Smf({Bytes {0x00, 0x91, 60, 1, 0x00, 0xA1, 60, 5, 0x00, 0xB1, 7, 100, 0x00, 0xC1, 3,
                     0x00, 0xD1, 9, 0x00, 0xE1, 0x00, 0x40, 0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00,
                     0xFF, 0x01, 0x01, 'x', 0xFF, 0xFF, 0xFF, 0x7F, 0x81, 60, 0}
                + kEnd}),
            "", 1},
        {"TwoTracksAndAnOtherChunk",
            Smf({kEnd}, 1, 96, 2) + Bytes {'X', 'Y', 'Z', 'W', 0, 0, 0, 1, 0x55}
                + Bytes {'M', 'T', 'r', 'k', 0, 0, 0, 4} + kEnd,
            "", 0},
        {"NoHeader", Bytes {'M', 'T', 'r', 'k', 0, 0, 0, 4} + kEnd,
            "offset 0: no MThd chunk of 6 bytes"},
        {"Format3", Smf({kEnd}, 3), "offset 8: format 3 with 1 tracks"},
        {"FormatZeroWithTwoTracks", Smf({kEnd, kEnd}, 0), "offset 8: format 0 with 2 tracks"},
        {"DivisionZero", Smf({kEnd}, 1, 0), "offset 12: a division of 0"},
        {"TrackMissing", Smf({kEnd}, 1, 96, 2), "offset 26: track 2 missing"},
        {"ChunkPastTheEnd", Smf({kEnd}, 1, 96, 2) + Bytes {'M', 'T', 'r', 'k', 0, 0, 0, 9, 0x00},
            "offset 26: a chunk that runs past the end of the file", 0},
        {"BytesAfterTheLastTrack", Smf({kEnd}) + Bytes {0x00},
            "offset 26: bytes after the last track"},
        {"NoEndOfTrack", Smf({{0x00, 0xC0, 0x01}}), "offset 25: a track without an end of track"},
        {"EventAfterTheEnd", Smf({kEnd + Bytes {0x00, 0xC0, 0x01}}),
            "offset 26: an event after the end of track"},
        {"EndOfTrackWithData", Smf({{0x00, 0xFF, 0x2F, 0x01, 0x00}}),
            "offset 23: an end of track with data"},
        {"DeltaOfFiveBytes", Smf({Bytes {0x80, 0x80, 0x80, 0x80, 0x00, 0xC0, 0x01} + kEnd}),
            "offset 26: a delta time longer than four bytes or cut off"},
        {"DataByteWithoutStatus", Smf({Bytes {0x00, 0x40, 0x01} + kEnd}),
            "offset 23: data byte 0x40 without a status"},
        {"RunningStatusEndedByMeta",
            Smf({Bytes {0x00, 0xC0, 0x01, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x02} + kEnd}),
            "offset 30: data byte 0x02 without a status"},
        {"StatusInsteadOfData", Smf({Bytes {0x00, 0x90, 0x3C, 0x90} + kEnd}),
            "offset 23: data byte 0x90 in a channel message"},
        {"ChannelMessageCutOff", Smf({{0x00, 0x90, 0x3C}}), "offset 25: a channel message cut off"},
        {"MetaCutOff", Smf({{0x00, 0xFF, 0x01, 0x05, 'a'}}), "offset 23: a meta event cut off"},
        {"SystemExclusiveCutOff", Smf({{0x00, 0xF0, 0x05, 0x01}}),
            "offset 23: a system exclusive event cut off"},
        {"RealTimeStatus", Smf({Bytes {0x00, 0xF8} + kEnd}),
            "offset 23: status 0xF8, which a file cannot hold"},
        {"NoteNotEnded", Smf({Bytes {0x00, 0x92, 0x3C, 0x40} + kEnd}),
            "offset 30: note 60 on channel 3 not ended"},
        // The note ends on another channel only.
        {"NoteEndedOnAnotherChannel",
            Smf({Bytes {0x00, 0x92, 0x3C, 0x40, 0x00, 0x83, 0x3C, 0x00} + kEnd}),
            "offset 34: note 60 on channel 3 not ended"},
    };
    for (const CheckCase &row : cases) {
        SCOPED_TRACE(row.Name);
        const SmfCheck check = CheckSmf(row.File);
        EXPECT_EQ(check.WellFormed, row.Problem.empty());
        EXPECT_EQ(check.Problem, row.Problem);
        if (row.Problem.empty()) {
            EXPECT_EQ(check.NoteOns, row.NoteOns);
        }
    }
}

// The export's core on inputs of any length, up to beyond what is read: a well-formed file whose
// note count is the notes the export wrote.
TEST(SmfCheck, EveryExportIsWellFormed)
{
    const Bytes demo = [] {
        std::ifstream in(std::string(KESTRO_EXAMPLES) + "/demo.seq", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_FALSE(demo.empty());
    std::vector<Bytes> inputs = {{}, Bytes(33, 0), demo};
    for (std::size_t cut = 34; cut < demo.size(); cut += 7)
        inputs.emplace_back(demo.begin(), demo.begin() + long(cut));
    Bytes big = SongFile({0xF0, 0x00});
    big.resize(70000, 0x83); // ShortNotes 3/03/83... cut at 64 KiB
    inputs.push_back(big);
    for (const Bytes &input : inputs) {
        SCOPED_TRACE(input.size());
        const SongExport song = ExportSong(input);
        const SmfCheck check = CheckSmf(song.Smf);
        EXPECT_TRUE(check.WellFormed) << check.Problem;
        EXPECT_EQ(check.NoteOns, song.Notes);
        EXPECT_EQ(check.Tracks, 1 + song.Tracks);
        EXPECT_EQ(check.Division, song.Division);
    }
    EXPECT_EQ(ExportSong(demo).Notes, 21); // the note lines of its listing
}

} // namespace
