// kestro-export's files, read back by an independent reader (midicsv): a table of small songs,
// each with the MIDI events it must give. Every file is also checked by CheckSmf.
#include "ExportProcess.h"
#include "SmfCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>

namespace {

using ExportProcess::MidiCsv;

struct SongCase
{
    const char *Name;
    Bytes Tracks; // the track area
    std::vector<std::string> Expected; // the rows after the conductor track, End_of_file excluded
    int Division = 48;
    std::uint8_t TimeSig = 0x40;
    Bytes Channels = {};
    std::vector<std::string> Options = {};
};

// The rows of track chunk `chunk` (2 is the first after the conductor) named "Track n": its
// events, each "tick, event...", and its end of track at `end`.
std::vector<std::string> Chunk(
    int chunk, int track, const std::vector<std::string> &events, int end)
{
    const std::string prefix = std::to_string(chunk) + ", ";
    std::vector<std::string> rows = {
        prefix + "0, Start_track", prefix + "0, Title_t, \"Track " + std::to_string(track) + "\""};
    for (const std::string &event : events)
        rows.push_back(prefix + event);
    rows.push_back(prefix + std::to_string(end) + ", End_track");
    return rows;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<SongCase> Cases()
{
    Bytes longSilence = {0xF0, 0x00};
    for (int i = 0; i < 16400; ++i)
        longSilence.insert(longSilence.end(), {0x7F, 0x7F}); // Long Time 16383
    longSilence.insert(longSilence.end(), {0x83, 0x3C, 0x40, 0xF2});

    return {
        // Short Time 5, ShortNote 3/3C/64, Long Time 0x10:0x20 (2080), ProgramChange 0x12.
        {"BothTimeForms", {0xF0, 0x00, 0x05, 0x83, 0x3C, 0x40, 0x10, 0x20, 0xFC, 0x12, 0xF2},
            Chunk(2, 1,
                {"5, Note_on_c, 0, 60, 64", "8, Note_off_c, 0, 60, 0", "2085, Program_c, 0, 18"},
                2085)},
        // ShortNote40 3/3C, LongNote40 0x085/3D, LongNote 0x085/3E/100, ShortNote 0x3F/40/1: the
        // ends at one tick come in the order the notes began.
        {"FourNoteForms",
            {0xF0, 0x00, 0x83, 0xBC, 0xC1, 0x05, 0xBD, 0xC1, 0x05, 0x3E, 0x64, 0xBF, 0x40, 0x01,
                0xF2},
            Chunk(2, 1,
                {"0, Note_on_c, 0, 60, 64", "0, Note_on_c, 0, 61, 64", "0, Note_on_c, 0, 62, 100",
                    "0, Note_on_c, 0, 64, 1", "3, Note_off_c, 0, 60, 0", "63, Note_off_c, 0, 64, 0",
                    "133, Note_off_c, 0, 61, 0", "133, Note_off_c, 0, 62, 0"},
                133)},
        // ShortNote of velocity 0, Short Time 2, ShortNote of duration 0.
        {"VelocityZeroAndDurationZero",
            {0xF0, 0x00, 0x83, 0x3C, 0x00, 0x02, 0x80, 0x3C, 0x10, 0xF2},
            Chunk(2, 1, {"2, Note_on_c, 0, 60, 16", "3, Note_off_c, 0, 60, 0"}, 3)},
        // Measure, skip, PolyAfterTouch 3C/10, Short Time 1, ControlChange 07/64,
        // ChannelAfterTouch 40, wide ControlChange 01:02 and 40:00 (the centre), Measure.
        {"OtherKinds",
            {0xF0, 0x00, 0xF5, 0xF8, 0xFA, 0x3C, 0x10, 0x01, 0xFB, 0x07, 0x64, 0xFD, 0x40, 0xFE,
                0x01, 0x02, 0xFE, 0x40, 0x00, 0xF5, 0xF2},
            Chunk(2, 1,
                {"0, Poly_aftertouch_c, 0, 60, 16", "1, Control_c, 0, 7, 100",
                    "1, Channel_aftertouch_c, 0, 64", "1, Pitch_bend_c, 0, 130",
                    "1, Pitch_bend_c, 0, 8192"},
                1)},
        // A note of two ticks, Short Time 2, ProgramChange, the same note again: its end first.
        {"NoteEndsBeforeOtherEventsAtOneTick",
            {0xF0, 0x00, 0x82, 0x3C, 0x40, 0x02, 0xFC, 0x05, 0x82, 0x3C, 0x40, 0xF2},
            Chunk(2, 1,
                {"0, Note_on_c, 0, 60, 64", "2, Note_off_c, 0, 60, 0", "2, Program_c, 0, 5",
                    "2, Note_on_c, 0, 60, 64", "4, Note_off_c, 0, 60, 0"},
                4)},
        // ShortNote, Short Time 5, a LongNote cut by the end of the file.
        {"CutOffTrack", {0xF0, 0x00, 0x83, 0x3C, 0x40, 0x05, 0xC1, 0x05, 0x3C},
            Chunk(2, 1, {"0, Note_on_c, 0, 60, 64", "3, Note_off_c, 0, 60, 0"}, 3)},
        // Track 2's head names track 6: it exports nothing.
        {"WrongHeadTrack",
            {0xF0, 0x00, 0x83, 0x3C, 0x40, 0xF2, 0xF0, 0x05, 0x83, 0x3E, 0x40, 0xF2, 0xF9},
            Chunk(2, 1, {"0, Note_on_c, 0, 60, 64", "3, Note_off_c, 0, 60, 0"}, 3)},
        // Channel bytes 0x13 and 0x09: channels 3 and 9 (midicsv counts from 0).
        {"TwoTracksOnTheirChannels",
            {0xF0, 0x00, 0x83, 0x3C, 0x40, 0xF2, 0xF0, 0x01, 0x01, 0x83, 0x3E, 0x40, 0xF2, 0xF9},
            Chunk(2, 1, {"0, Note_on_c, 3, 60, 64", "3, Note_off_c, 3, 60, 0"}, 3)
                + Chunk(3, 2, {"1, Note_on_c, 9, 62, 64", "4, Note_off_c, 9, 62, 0"}, 4),
            48, 0x40, {0x13, 0x09}},
        // Track 1 holds measure marks only: left out; track 2 keeps its number.
        {"TrackOfMarksOnlyLeftOut",
            {0xF0, 0x00, 0xF5, 0x10, 0xF5, 0xF2, 0xF0, 0x01, 0xFD, 0x05, 0xF2, 0xF9},
            Chunk(2, 2, {"0, Channel_aftertouch_c, 0, 5"}, 0)},
        // 4/4, measures of 96 ticks (Short Time 0x60), a note in the third measure.
        {"ResolutionFromFourFour",
            {0xF0, 0x00, 0xF5, 0x60, 0xF5, 0x60, 0xF5, 0x83, 0x3C, 0x40, 0xF2},
            Chunk(2, 1, {"192, Note_on_c, 0, 60, 64", "195, Note_off_c, 0, 60, 0"}, 195), 24, 3},
        // 6/8, measures of 144 ticks (Long Time 0x01:0x10).
        {"ResolutionFromSixEight", {0xF0, 0x00, 0xF5, 0x01, 0x10, 0xF5, 0xFC, 0x01, 0xF2},
            Chunk(2, 1, {"144, Program_c, 0, 1"}, 144), 48, 9},
        // 1/16, measures of 100 ticks: 100 × 16 / 4 = 400.
        {"ResolutionFromOneSixteenth", {0xF0, 0x00, 0xF5, 0x64, 0xF5, 0xFC, 0x01, 0xF2},
            Chunk(2, 1, {"100, Program_c, 0, 1"}, 100), 400, 12},
        {"ResolutionWithoutMarks", {0xF0, 0x00, 0x60, 0xFC, 0x01, 0xF2},
            Chunk(2, 1, {"96, Program_c, 0, 1"}, 96), 48, 3},
        // 4/4, measures of 90 ticks: 22.5.
        {"ResolutionOfAFraction", {0xF0, 0x00, 0xF5, 0x5A, 0xF5, 0xFC, 0x01, 0xF2},
            Chunk(2, 1, {"90, Program_c, 0, 1"}, 90), 48, 3},
        {"ResolutionOverridden", {0xF0, 0x00, 0xF5, 0x60, 0xF5, 0xFC, 0x01, 0xF2},
            Chunk(2, 1, {"96, Program_c, 0, 1"}, 96), 96, 3, {}, {"--ppqn", "96"}},
        {"ResolutionOverriddenAsOneArgument", {0xF0, 0x00, 0xFC, 0x01, 0xF2},
            Chunk(2, 1, {"0, Program_c, 0, 1"}, 0), 32767, 0x40, {}, {"--ppqn=32767"}},
        // 16400 Long Times of 16383 ticks, then a note: a silence longer than a delta time holds.
        {"SilenceLongerThanADeltaTime", longSilence,
            Chunk(2, 1,
                {"268435455, Text_t, \"\"", "268681200, Note_on_c, 0, 60, 64",
                    "268681203, Note_off_c, 0, 60, 0"},
                268681203)},
        // Nothing sounds: the conductor track alone.
        {"NothingSounds", {0xF0, 0x00, 0xF5, 0x05, 0x80, 0x3C, 0x00, 0xF2}, {}},
    };
}

void PrintTo(const SongCase &row, std::ostream *out)
{
    *out << row.Name;
}

class ExportedSong : public testing::TestWithParam<SongCase>
{
};

TEST_P(ExportedSong, GivesItsEvents)
{
    if (!ExportProcess::HaveMidiCsv())
        GTEST_SKIP() << "midicsv is not installed";
    const SongCase &row = GetParam();
    TempDir dir;
    TempDir work;
    Bytes header = DefaultHeader();
    header[9] = row.TimeSig;
    for (std::size_t i = 0; i < row.Channels.size(); ++i)
        header[20 + i] = row.Channels[i];
    const std::string file = dir.Write("song.seq", SongFile(row.Tracks, header));
    const std::string midi = (dir.Path() / "song.mid").string();

    std::vector<std::string> arguments = row.Options;
    arguments.push_back(file);
    const ExportProcess::Run run = ExportProcess::Export(arguments);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(
        ExportProcess::Names(dir.Path()), (std::vector<std::string> {"song.mid", "song.seq"}));

    const auto rows = MidiCsv(midi);
    ASSERT_TRUE(rows) << "midicsv cannot read the file";
    const std::size_t tracks = 1
        + std::size_t(std::count_if(row.Expected.begin(), row.Expected.end(),
            [](const std::string &text) { return text.ends_with(", Start_track"); }));
    std::vector<std::string> expected
        = {"0, 0, Header, 1, " + std::to_string(tracks) + ", " + std::to_string(row.Division),
            "1, 0, Start_track", "1, 0, Title_t, \"\""};
    // The time signatures of the table: 4/4, 6/8 and 1/16.
    const std::map<int, std::string> signatures = {{3, "4, 2"}, {9, "6, 3"}, {12, "1, 4"}};
    if (row.TimeSig != 0x40)
        expected.push_back("1, 0, Time_signature, " + signatures.at(row.TimeSig) + ", 24, 8");
    expected.push_back("1, 0, End_track");
    expected = expected + row.Expected;
    expected.push_back("0, 0, End_of_file");
    EXPECT_EQ(*rows, expected);

    const Bytes bytes = [&] {
        const std::string text = ExportProcess::ReadAll(midi);
        return Bytes(text.begin(), text.end());
    }();
    const SmfCheck check = CheckSmf(bytes);
    EXPECT_TRUE(check.WellFormed) << check.Problem;
    EXPECT_EQ(check.NoteOns,
        std::count_if(row.Expected.begin(), row.Expected.end(),
            [](const std::string &text) { return text.find("Note_on_c") != std::string::npos; }));
}

INSTANTIATE_TEST_SUITE_P(, ExportedSong, testing::ValuesIn(Cases()),
    [](const testing::TestParamInfo<SongCase> &info) { return std::string(info.param.Name); });

struct ConductorCase
{
    const char *Name;
    Bytes Header; // bytes 9..19: time signature, tempo, song name
    std::vector<std::string> Rows; // the conductor's rows between Start_track and End_track
};

TEST(ExportedConductor, NameTempoAndTimeSignature)
{
    if (!ExportProcess::HaveMidiCsv())
        GTEST_SKIP() << "midicsv is not installed";
    const std::vector<ConductorCase> cases = {
        // 4/4, tempo 120, "TESTSONG".
        {"FourFourAt120", {0x03, 0x00, 0x78, 'T', 'E', 'S', 'T', 'S', 'O', 'N', 'G'},
            {"Title_t, \"TESTSONG\"", "Tempo, 500000", "Time_signature, 4, 2, 24, 8"}},
        // 1/4, tempo 256 + 127 = 383: 156657.96 rounds up; the name's bytes up to the zero byte,
        // CP932 as stored.
        {"OneFourAt383", {0x00, 0x01, 0x7F, 0xC3, 0xDE, 0xD3, 'S', 0, 'X', 'Y', 'Z'},
            {"Title_t, \"\xC3\xDE\xD3S\"", "Tempo, 156658", "Time_signature, 1, 2, 24, 8"}},
        // 6/8 and 16/16, tempo 1 and 3: at most 0xFFFFFF; 20000000 is too much as well.
        {"SixEightAt1", {0x09, 0x00, 0x01, 'A'},
            {"Title_t, \"A\"", "Tempo, 16777215", "Time_signature, 6, 3, 24, 8"}},
        {"SixteenSixteenAt7", {0x1B, 0x00, 0x07, 'A'},
            {"Title_t, \"A\"", "Tempo, 8571429", "Time_signature, 16, 4, 24, 8"}},
        // Tempo 0 and an index above 27: neither event; an empty name.
        {"NoTempoNoSignature", {0x1C, 0x00, 0x00}, {"Title_t, \"\""}},
    };
    for (const ConductorCase &row : cases) {
        SCOPED_TRACE(row.Name);
        TempDir dir;
        Bytes header(34, 0);
        std::copy(row.Header.begin(), row.Header.end(), header.begin() + 9);
        const std::string file = dir.Write("song.seq", SongFile({}, header));
        const ExportProcess::Run run = ExportProcess::Export({file});
        ASSERT_EQ(run.Status, 0) << run.Err;
        std::vector<std::string> expected = {"0, 0, Header, 1, 1, 48", "1, 0, Start_track"};
        for (const std::string &text : row.Rows)
            expected.push_back("1, 0, " + text);
        expected.insert(expected.end(), {"1, 0, End_track", "0, 0, End_of_file"});
        EXPECT_EQ(MidiCsv((dir.Path() / "song.mid").string()), expected);
    }
}

} // namespace
