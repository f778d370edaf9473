// What plays is what kestro-export writes: the same events at the same times, on a grid of ticks
// fine enough that FluidSynth's player starts each within a millisecond; and where a tick stands
// as the user reads it.
#include "ProgramRun.h"
#include "TestFiles.h"
#include "play/PlayPosition.h"
#include "play/SongSound.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

namespace {

// The song of a file's bytes, with the file played or (withFile false) its timing alone.
SongSound SoundOf(const Bytes &file, int onlyTrack = 0, bool withFile = true)
{
    const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const int length = int(std::min<std::size_t>(file.size(), seqfile::kImageSize));
    std::copy_n(file.begin(), length, image->begin());
    if (length < seqfile::kImageSize)
        (*image)[std::size_t(length)] = 0xFF;
    return withFile ? SoundOfImage(*image, length, onlyTrack)
                    : TimingOfImage(*image, length, onlyTrack);
}

Bytes DemoBytes()
{
    const std::string text = ReadAll(KESTRO_EXAMPLES "/demo.seq");
    return Bytes(text.begin(), text.end());
}

// midicsv's lines of a MIDI file, each split at its first two commas: track, tick, the rest.
struct CsvLine
{
    std::string Track;
    long long Tick = 0;
    std::string Rest;
};

std::vector<CsvLine> Csv(const std::string &midiFile)
{
    const ProgramRun run = RunProgram(MIDICSV, {midiFile});
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::vector<CsvLine> lines;
    std::istringstream in(run.Out);
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find(", ");
        const std::size_t second = line.find(", ", first + 2);
        lines.push_back({line.substr(0, first),
            std::stoll(line.substr(first + 2, second - first - 2)), line.substr(second + 2)});
    }
    return lines;
}

Bytes LongTimes(int count)
{
    Bytes times;
    for (int i = 0; i < count; ++i)
        times.insert(times.end(), {0x7F, 0x7F}); // a Long Time of 16383 ticks
    return times;
}

Bytes FineGridFarMark()
{
    return SongFile(Concat({Bytes {0xF0, 0x00, 0x98, 0x3C, 0x64, 0xF2, 0xF0, 0x01}, LongTimes(400),
                        Bytes {0xF5, 0xF2, 0xF9}}),
        HeaderWith({{11, 1}}));
}

TEST(PlayedMidi, IsTheExportOnAFinerGrid)
{
    const TempDir dir;
    const struct
    {
        const char *name;
        Bytes file;
        int onlyTrack;
    } rows[] = {
        {"the demo", DemoBytes(), 0},
        // No measure marks: 48 ticks per quarter at tempo 60 are 20.8 ms each.
        {"a coarse grid",
            SongFile({0xF0, 0x00, 0x30, 0x98, 0x3C, 0x64, 0xF2, 0xF9}, HeaderWith({{11, 60}})), 0},
        // A beat of 16.8 s (tempo 1) asks for a grid 350 times finer; track 2, a measure mark
        // alone and so not written, lies 6,553,200 ticks out: past a 32-bit tick on that grid.
        {"a fine grid and a far track that is not written", FineGridFarMark(), 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string song = dir.Write("song.seq", row.file);
        const std::string exported = (dir.Path() / "exported.mid").string();
        ASSERT_EQ(RunProgram(KESTRO_EXPORT, {"-o", exported, song}).Status, 0);
        const SongSound sound = SoundOf(row.file, row.onlyTrack);
        const std::string played = dir.Write("played.mid", sound.Smf);

        // A tick of the file played is a millisecond at most.
        EXPECT_LE(sound.QuarterMicroseconds / double(sound.Division * sound.TickScale), 1000.0);
        EXPECT_GT(sound.TickScale, 1);
        const std::vector<CsvLine> expected = Csv(exported);
        const std::vector<CsvLine> actual = Csv(played);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE(expected[i].Track + ", " + std::to_string(expected[i].Tick) + ", "
                + expected[i].Rest);
            EXPECT_EQ(actual[i].Track, expected[i].Track);
            EXPECT_EQ(actual[i].Tick, expected[i].Tick * sound.TickScale);
            if (expected[i].Rest.rfind("Header, ", 0) == 0) {
                // The division, the header's last field, is that many times finer.
                const std::size_t comma = expected[i].Rest.rfind(", ");
                EXPECT_EQ(actual[i].Rest.substr(0, comma), expected[i].Rest.substr(0, comma));
                EXPECT_EQ(std::stoll(actual[i].Rest.substr(comma + 2)),
                    std::stoll(expected[i].Rest.substr(comma + 2)) * sound.TickScale);
            } else {
                EXPECT_EQ(actual[i].Rest, expected[i].Rest);
            }
        }
    }
}

// A MIDI file's delta time holds 0x0FFFFFFF ticks at most: a longer silence is bridged by empty
// text events, and the note after it comes at its own tick, in the export and in what plays.
TEST(PlayedMidi, ASilencePastTheLongestDeltaTimeIsBridged)
{
    const TempDir dir;
    const std::int64_t tick = 16400LL * 16383; // 268,681,200
    const Bytes file = SongFile(
        Concat({Bytes {0xF0, 0x00}, LongTimes(16400), Bytes {0x98, 0x3C, 0x64, 0xF2, 0xF9}}));
    const std::string exported = (dir.Path() / "exported.mid").string();
    ASSERT_EQ(RunProgram(KESTRO_EXPORT, {"-o", exported, dir.Write("song.seq", file)}).Status, 0);
    const SongSound sound = SoundOf(file);
    ASSERT_GT(sound.TickScale, 1);
    for (const auto &[name, path, scale] : {std::tuple {"exported", exported, std::int64_t(1)},
             std::tuple {
                 "played", dir.Write("played.mid", sound.Smf), std::int64_t(sound.TickScale)}}) {
        SCOPED_TRACE(name);
        std::vector<long long> noteOns;
        std::vector<long long> bridges;
        for (const CsvLine &line : Csv(path)) {
            if (line.Track != "2")
                continue;
            if (line.Rest.rfind("Note_on_c", 0) == 0)
                noteOns.push_back(line.Tick);
            if (line.Rest == "Text_t, \"\"")
                bridges.push_back(line.Tick);
        }
        EXPECT_EQ(noteOns, std::vector<long long> {tick * scale});
        // One bridge every longest delta time, up to the note.
        ASSERT_EQ(bridges.size(), std::size_t(tick * scale / 0x0FFFFFFF));
        for (std::size_t i = 0; i < bridges.size(); ++i)
            EXPECT_EQ(bridges[i], 0x0FFFFFFFLL * (i + 1));
    }
}

TEST(PlayedMidi, SoloIsTheConductorAndTheOneTrack)
{
    const SongSound solo = SoundOf(DemoBytes(), 2);
    const SongSound whole = SoundOf(DemoBytes());
    // The header's count of tracks: the conductor and the one.
    ASSERT_GE(solo.Smf.size(), 14u);
    EXPECT_EQ(solo.Smf[10] << 8 | solo.Smf[11], 2);
    EXPECT_EQ(solo.Division, whole.Division);
    EXPECT_EQ(solo.TickScale, whole.TickScale);
    const TempDir dir;
    const std::vector<CsvLine> lines = Csv(dir.Write("solo.mid", solo.Smf));
    std::set<std::string> tracks;
    for (const CsvLine &line : lines) {
        if (line.Rest.rfind("Title_t", 0) == 0)
            tracks.insert(line.Rest);
    }
    // The conductor is named for the song, the one track "Track 2".
    EXPECT_EQ(tracks.count("Title_t, \"Track 2\""), 1u);
    EXPECT_EQ(tracks.size(), 2u);
}

// The roll shows the song's length and measures before anything plays, without making the file:
// they are those of the file Play makes.
TEST(PlayedMidi, TimingWithoutTheFileIsThePlayedSongs)
{
    const struct
    {
        const char *name;
        Bytes file;
        int onlyTrack;
    } rows[] = {
        {"the demo", DemoBytes(), 0},
        {"the demo's track 2 alone", DemoBytes(), 2},
        {"a coarse grid in 3/4",
            SongFile(
                {0xF0, 0x00, 0x30, 0x98, 0x3C, 0x64, 0xF2, 0xF9}, HeaderWith({{9, 2}, {11, 60}})),
            0},
        {"no track", SongFile({0xF9}, DefaultHeader()), 0},
        {"a header cut short", Bytes(20, 0), 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const SongSound played = SoundOf(row.file, row.onlyTrack);
        const SongSound timing = SoundOf(row.file, row.onlyTrack, false);
        EXPECT_TRUE(timing.Smf.empty());
        EXPECT_FALSE(played.Smf.empty());
        EXPECT_EQ(timing.TickScale, played.TickScale);
        EXPECT_EQ(timing.Division, played.Division);
        EXPECT_EQ(timing.QuarterMicroseconds, played.QuarterMicroseconds);
        EXPECT_EQ(timing.EndTick, played.EndTick);
        EXPECT_EQ(timing.MeasureTicks, played.MeasureTicks);
    }
}

// The demo: 24 ticks per quarter note (measures of 96 ticks in 4/4), tempo 120, its last event at
// tick 368 (7.66 s).
TEST(PlayPosition, BarAndTimesAsTheUserReadsThem)
{
    const SongSound sound = SoundOf(DemoBytes());
    ASSERT_EQ(sound.Division, 24);
    ASSERT_EQ(sound.EndTick, 368);
    const struct
    {
        std::int64_t tick;
        const char *text;
    } rows[] = {
        {0, "bar 1 \u00B7 0:00.0 / 0:07.6"},
        {95, "bar 1 \u00B7 0:01.9 / 0:07.6"},
        {96, "bar 2 \u00B7 0:02.0 / 0:07.6"},
        {200, "bar 3 \u00B7 0:04.1 / 0:07.6"},
        {368, "bar 4 \u00B7 0:07.6 / 0:07.6"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(PositionText(sound, row.tick), row.text) << row.tick;
    EXPECT_EQ(BarStart(sound, 1), 0);
    EXPECT_EQ(BarStart(sound, 3), 192);
    EXPECT_EQ(TimeText(92.05), "1:32.0");
    EXPECT_EQ(TimeText(3600), "60:00.0");
}

} // namespace
