// The song rendered offline, by kestro-play -o through the playback library, as a table of small
// songs: each note starts at the time the timeline gives, silence before the first note and after
// the last one has died away, and the very sound that FluidSynth's own command line renders of
// the MIDI file played, which is kestro-export's file on a finer grid of ticks.
#include "sound/OfflineRender.h"

#include "ProgramRun.h"
#include "RenderedSound.h"
#include "TestFiles.h"
#include "export/SongExport.h"
#include "format/EventWalk.h"
#include "format/Header.h"
#include "format/ImageReader.h"
#include "format/TrackSplit.h"
#include "play/SongSound.h"
#include "sound/Synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <variant>

namespace {

constexpr double kOnsetTolerance = 0.005; // seconds
constexpr int kAudible = 8; // a sample louder than this is sound; quieter is the noise floor
constexpr int kSilent = 1; // the rounding of the synthesizer's own faint noise

// A header with the tempo `tempo` (0..127 or 256..383, as the file can hold it) and the given
// channels of tracks 1 and 2.
Bytes HeaderWithTempo(int tempo, std::uint8_t channel1 = 0, std::uint8_t channel2 = 1)
{
    return HeaderWith({{10, std::uint8_t(tempo >> 8)}, {11, std::uint8_t(tempo & 0x7F)},
        {20, channel1}, {21, channel2}});
}

Bytes ReadBytes(const std::string &path)
{
    const std::string text = ReadAll(path);
    return Bytes(text.begin(), text.end());
}

// When each note of the song starts, in seconds, as the timeline puts it and the export's
// resolution and tempo time it; one entry for notes that start together.
std::vector<double> TimelineOnsets(const Bytes &file)
{
    const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const int length = int(std::min<std::size_t>(file.size(), seqfile::kImageSize));
    std::copy_n(file.begin(), length, image->begin());
    if (length < seqfile::kImageSize)
        (*image)[std::size_t(length)] = 0xFF;
    const seqfile::SongHeader header = seqfile::DecodeHeader(*image);
    seqfile::SongTimeline song;
    seqfile::SongInTime(
        header, seqfile::SplitTracks(seqfile::ByteView(image->data(), length)), song);
    const SongExport exported = ExportSong(file);
    const double quarter = header.Tempo > 0 ? 60.0 / header.Tempo : 0.5;
    std::set<std::int32_t> ticks;
    for (const seqfile::TrackTimeline &track : song.Tracks) {
        for (const seqfile::TimedEvent &event : track.Events) {
            if (event.Kind == seqfile::TimedKind::Note)
                ticks.insert(event.Tick);
        }
    }
    std::vector<double> onsets;
    for (const std::int32_t tick : ticks)
        onsets.push_back(tick * quarter / exported.Division);
    return onsets;
}

std::unique_ptr<std::array<std::uint8_t, seqfile::kImageSize>> ImageOf(
    const Bytes &file, int &length)
{
    auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    length = int(std::min<std::size_t>(file.size(), seqfile::kImageSize));
    std::copy_n(file.begin(), length, image->begin());
    if (length < seqfile::kImageSize)
        (*image)[std::size_t(length)] = 0xFF;
    return image;
}

SongSound SoundOf(const Bytes &file, int onlyTrack = 0)
{
    int length = 0;
    const auto image = ImageOf(file, length);
    return SoundOfImage(*image, length, onlyTrack);
}

// Where each note with a velocity byte has it in the file, with the tick it starts at; and where
// each program change has its program.
struct NoteBytes
{
    struct Note
    {
        std::size_t Velocity; // where its velocity byte is
        std::int32_t Tick;
        int Track;
        Bytes Event; // its bytes
    };
    std::vector<Note> Notes;
    std::vector<std::size_t> Programs;
};

NoteBytes FindNoteBytes(const Bytes &file)
{
    int length = 0;
    const auto image = ImageOf(file, length);
    const seqfile::TrackSplit split
        = seqfile::SplitTracks(seqfile::ByteView(image->data(), length));
    NoteBytes notes;
    for (int index = 0; index < split.Count; ++index) {
        const seqfile::ByteView bytes = split.Tracks[std::size_t(index)].Bytes;
        seqfile::EventWalk walk(bytes, index);
        std::int32_t tick = 0;
        seqfile::Event event;
        while (walk.Next(event)) {
            if (event.Kind == seqfile::EventKind::ShortTime
                || event.Kind == seqfile::EventKind::LongTime)
                tick += event.Time();
            const auto at = std::size_t(bytes.Data - image->data() + event.Offset);
            if (event.HasVelocity() && event.Velocity() > 0
                && (event.Kind == seqfile::EventKind::ShortNote
                    || event.Kind == seqfile::EventKind::LongNote))
                notes.Notes.push_back({at + event.Length - 1, tick, index,
                    Bytes(event.Bytes.begin(), event.Bytes.begin() + event.Length)});
            if (event.Kind == seqfile::EventKind::ProgramChange)
                notes.Programs.push_back(at + 1);
        }
    }
    return notes;
}

// The first frame at which two renders differ, the shorter one going on in silence; none when
// they do not.
std::optional<double> FirstDifference(const std::vector<float> &a, const std::vector<float> &b)
{
    // Below a third of a step of 16 bits is the synthesizer's own faint noise, which a render
    // that ends early does not have.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (std::fabs((i < a.size() ? a[i] : 0.0F) - (i < b.size() ? b[i] : 0.0F)) > 1e-5F)
            return double(i / 2) / 44100;
    }
    return std::nullopt;
}

struct Row
{
    const char *name;
    Bytes file;
    std::vector<double> onsets; // seconds, from the stated assumption; empty: ask the timeline
};

std::vector<Row> Rows()
{
    // A ShortNote of 24 ticks (0x98) on C4 at velocity 100, and one at velocity 0.
    const Bytes note {0x98, 0x3C, 0x64};
    const Bytes silentNote {0x98, 0x3C, 0x00};
    const auto track = [](int index, std::initializer_list<Bytes> events) {
        Bytes bytes {0xF0, std::uint8_t(index)};
        for (const Bytes &event : events)
            bytes.insert(bytes.end(), event.begin(), event.end());
        bytes.push_back(0xF2);
        return bytes;
    };
    const Bytes wait24 {0x18}; // a Short Time of 24 ticks
    const Bytes wait48 {0x30};
    const Bytes wait72 {0x48};
    const Bytes end {0xF9};
    return {
        // No measure marks: 48 ticks per quarter note; tempo 120: a quarter is 0.5 s.
        {"one note at tick 48",
            SongFile(Concat({track(0, {wait48, note}), end}), HeaderWithTempo(120)), {0.5}},
        {"two tracks on two channels",
            SongFile(Concat({track(0, {wait24, note}), track(1, {wait72, note}), end}),
                HeaderWithTempo(120, 0, 9)),
            {0.25, 0.75}},
        {"the demo", ReadBytes(KESTRO_EXAMPLES "/demo.seq"), {}},
        {"tempo 60", SongFile(Concat({track(0, {wait48, note}), end}), HeaderWithTempo(60)), {1.0}},
        // 240 does not fit the header's tempo field (0..127, 256..383): the fastest near it.
        {"tempo 256", SongFile(Concat({track(0, {wait48, note}), end}), HeaderWithTempo(256)),
            {48 * 60.0 / 256 / 48}},
        {"a note of velocity 0 does not sound",
            SongFile(Concat({track(0, {silentNote, wait48, note}), end}), HeaderWithTempo(120)),
            {0.5}},
        // The data ends inside the second note: the first one alone sounds.
        {"a cut track",
            [&] {
                Bytes file = SongFile(track(0, {wait24, note, wait24, note}), HeaderWithTempo(120));
                file.resize(file.size() - 3);
                return file;
            }(),
            {0.25}},
    };
}

class OfflineRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto loaded = Synthesizer::Load({});
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Synthesizer>>(loaded))
            << "no sound set at " << kDefaultSoundSet << ": install timgm6mb-soundfont";
        synthesizer = std::move(std::get<std::unique_ptr<Synthesizer>>(loaded));
    }

    // The song, and the song with one note silenced (velocity 0, which the export leaves out),
    // sound the same until that note starts; it starts at its tick's time. Each render has a
    // synthesizer of its own: the effects keep a faint noise of their own from render to render.
    // The sound set's recordings of some notes begin with some milliseconds of silence: the same
    // note alone at tick 0 tells how many, and the note is heard that much after it starts.
    void CheckEveryNoteStartsOnTime(const Bytes &song)
    {
        const NoteBytes notes = FindNoteBytes(song);
        Bytes file = song;
        for (const std::size_t program : notes.Programs)
            file[program] = 0;
        const SongSound sound = SoundOf(file);
        const auto render = [](const SongSound &song) {
            auto fresh = Synthesizer::Load({});
            return RenderSong(*std::get<std::unique_ptr<Synthesizer>>(fresh), song);
        };
        const std::vector<float> whole = render(sound);
        const double tickSeconds = sound.QuarterMicroseconds / 1e6 / sound.Division;
        for (const NoteBytes::Note &note : notes.Notes) {
            SCOPED_TRACE("the note at tick " + std::to_string(note.Tick) + " of track "
                + std::to_string(note.Track + 1));
            Bytes without = file;
            without[note.Velocity] = 0;
            const std::optional<double> change = FirstDifference(whole, render(SoundOf(without)));
            ASSERT_TRUE(change.has_value()) << "the note is not heard";
            // The same note alone, at tick 0 of a track of its own index (so of its channel).
            Bytes alone {0xF0, std::uint8_t(note.Track)};
            for (int before = 0; before < note.Track; ++before)
                alone = Concat({Bytes {0xF0, std::uint8_t(before), 0xF2}, alone});
            alone = Concat({alone, note.Event, Bytes {0xF2, 0xF9}});
            const std::optional<double> leadIn = FirstDifference(
                render(SoundOf(SongFile(alone, Bytes(file.begin(), file.begin() + 34)))), {});
            ASSERT_TRUE(leadIn.has_value());
            EXPECT_NEAR(*change - *leadIn, note.Tick * tickSeconds, kOnsetTolerance)
                << "heard " << *leadIn << " s after its start";
        }
    }

    TempDir dir;
    std::unique_ptr<Synthesizer> synthesizer;
};

TEST_F(OfflineRender, NotesStartWhenTheTimelineSaysAndTheRenderIsFluidSynthsOwn)
{
    for (const Row &row : Rows()) {
        SCOPED_TRACE(row.name);
        const std::string song = dir.Write("song.seq", row.file);
        const std::vector<double> onsets = TimelineOnsets(row.file);
        if (!row.onsets.empty()) {
            ASSERT_EQ(onsets.size(), row.onsets.size());
            for (std::size_t i = 0; i < onsets.size(); ++i)
                EXPECT_NEAR(onsets[i], row.onsets[i], 1e-9) << "the timeline disagrees";
        }
        ASSERT_FALSE(onsets.empty());

        const std::string ours = (dir.Path() / "ours.wav").string();
        const ProgramRun play = RunProgram(KESTRO_PLAY, {"-o", ours, song});
        ASSERT_EQ(play.Status, 0) << play.Err;
        EXPECT_EQ(play.Err, "");
        const WavSound sound = ReadWav(ReadAll(ours));
        ASSERT_TRUE(sound.Valid);
        EXPECT_EQ(sound.Format, 1);
        EXPECT_EQ(sound.Channels, 2);
        EXPECT_EQ(sound.Rate, 44100);
        EXPECT_EQ(sound.Bits, 16);
        const std::vector<std::int16_t> &samples = sound.Samples;

        // Silence before the first note, and the sound starts with it.
        const std::optional<double> first = FirstAbove(samples, kAudible);
        ASSERT_TRUE(first.has_value()) << "no sound at all";
        EXPECT_NEAR(*first, onsets.front(), kOnsetTolerance);
        EXPECT_LE(PeakOf(Between(samples, 0, onsets.front() - kOnsetTolerance)), kSilent);
        // Every note starts at its time: the song without it sounds the same until then.
        CheckEveryNoteStartsOnTime(row.file);
        // The render ends once the last note has died away: after it, no more than a period of
        // silence.
        const std::optional<double> last = LastAbove(samples, kSilent);
        ASSERT_TRUE(last.has_value());
        EXPECT_GT(*last, onsets.back());
        EXPECT_LT(sound.Seconds() - *last, 0.03);
        EXPECT_LE(PeakOf(Between(samples, *last + 0.001, sound.Seconds())), kSilent);

        // FluidSynth's command line on the MIDI file played, with the same sound set and rate.
        const std::string midi = dir.Write("song.mid", SoundOf(row.file).Smf);
        const std::string theirs = (dir.Path() / "theirs.wav").string();
        const ProgramRun fluid
            = RunProgram(FLUIDSYNTH, {"-ni", "-F", theirs, "-r", "44100", kDefaultSoundSet, midi});
        ASSERT_EQ(fluid.Status, 0) << fluid.Err;
        const WavSound reference = ReadWav(ReadAll(theirs));
        ASSERT_TRUE(reference.Valid);
        // Its player goes on for a few seconds after the last event and then stops, whatever
        // still sounds; the two agree over the length they share, each sample within the
        // rounding to 16 bits, and the longer one is silent after it (what the reverberation
        // leaves is at -80 dBFS at most, 3 steps of 16 bits).
        const std::size_t shared = std::min(samples.size(), reference.Samples.size());
        std::size_t differing = 0;
        int largest = 0;
        for (std::size_t i = 0; i < shared; ++i) {
            const int difference = std::abs(int(samples[i]) - int(reference.Samples[i]));
            largest = std::max(largest, difference);
            differing += difference > 0 ? 1 : 0;
        }
        EXPECT_LE(largest, 1) << differing << " of " << shared << " samples differ";
        const auto &longer = samples.size() > shared ? samples : reference.Samples;
        EXPECT_LE(PeakOf(std::vector<std::int16_t>(
                      longer.begin() + std::ptrdiff_t(shared), longer.end())),
            3);
    }
}

// Before the 16-bit rounding the sound is FluidSynth's own, sample for sample: the library's
// render that stops where FluidSynth's player stops, against the command line's 32-bit float
// render of the file played.
TEST_F(OfflineRender, IsFluidSynthsOwnSoundBeforeRounding)
{
    for (const Row &row : Rows()) {
        SCOPED_TRACE(row.name);
        const SongSound sound = SoundOf(row.file);
        const std::string midi = dir.Write("song.mid", sound.Smf);
        const std::string raw = (dir.Path() / "theirs.f32").string();
        const ProgramRun fluid = RunProgram(FLUIDSYNTH,
            {"-ni", "-F", raw, "-T", "raw", "-O", "float", "-r", "44100", kDefaultSoundSet, midi});
        ASSERT_EQ(fluid.Status, 0) << fluid.Err;
        const std::string bytes = ReadAll(raw);
        std::vector<float> theirs(bytes.size() / sizeof(float));
        std::memcpy(theirs.data(), bytes.data(), theirs.size() * sizeof(float));

        // A synthesizer of its own, as the command line has.
        auto fresh = Synthesizer::Load({});
        const std::vector<float> ours
            = RenderSong(*std::get<std::unique_ptr<Synthesizer>>(fresh), sound, {0, false});
        ASSERT_EQ(ours.size(), theirs.size());
        EXPECT_TRUE(ours == theirs);
    }
}

// From a later measure, the render is the whole song's from that point on.
TEST_F(OfflineRender, FromAMeasureIsTheSongFromThere)
{
    const Bytes file = ReadBytes(KESTRO_EXAMPLES "/demo.seq");
    const std::string song = dir.Write("demo.seq", file);
    const std::string whole = (dir.Path() / "whole.wav").string();
    const std::string later = (dir.Path() / "later.wav").string();
    ASSERT_EQ(RunProgram(KESTRO_PLAY, {"-o", whole, song}).Status, 0);
    ASSERT_EQ(RunProgram(KESTRO_PLAY, {"--from", "3", "-o", later, song}).Status, 0);
    const WavSound all = ReadWav(ReadAll(whole));
    const WavSound part = ReadWav(ReadAll(later));
    ASSERT_TRUE(all.Valid && part.Valid);
    // Measures of 96 ticks at 24 ticks per quarter and 120 beats a minute: bar 3 is at 4 s.
    const double start = 2 * 96 * 0.5 / 24;
    EXPECT_NEAR(all.Seconds() - part.Seconds(), start, 0.01);
    // Notes held over the bar line are not started again: the first sound after it is a note
    // that starts after it.
    const std::optional<double> first = FirstAbove(part.Samples, kAudible);
    ASSERT_TRUE(first.has_value());
    const std::vector<double> onsets = TimelineOnsets(file);
    const auto next = std::lower_bound(onsets.begin(), onsets.end(), start);
    ASSERT_NE(next, onsets.end());
    EXPECT_NEAR(*first, *next - start, kOnsetTolerance);
}

} // namespace
