// The events of a track in time, and the resolution the measure marks give.
#include "format/Timeline.h"

#include "TestFiles.h"
#include "format/EventWalk.h"
#include "format/Header.h"
#include "format/ImageReader.h"
#include "format/TrackSplit.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

using seqfile::Image;
using seqfile::kImageSize;
using seqfile::kTrackCount;
using seqfile::ResolutionFrom;
using seqfile::TimedEvent;
using seqfile::TimedKind;

} // namespace

namespace seqfile {

void PrintTo(const TimedEvent &event, std::ostream *out)
{
    *out << "{tick " << event.Tick << ", kind " << int(event.Kind) << ", note " << int(event.Note)
         << ", control " << int(event.Control) << ", value " << event.Value << ", length "
         << event.Length << ", line " << event.Line << "}";
}

} // namespace seqfile

namespace {

// A song's header with the given time-signature index and channel bytes, then `tracks`.
struct Song
{
    std::array<std::uint8_t, kImageSize> Image {};
    int Length = 0;
    seqfile::SongHeader Header;
    seqfile::TrackSplit Split;
    seqfile::SongTimeline Timeline;

    Song(const Bytes &tracks, std::uint8_t timeSig = 0x40, const Bytes &channels = {})
    {
        Bytes header = DefaultHeader();
        header[9] = timeSig;
        for (std::size_t i = 0; i < channels.size(); ++i)
            header[20 + i] = channels[i];
        const Bytes file = SongFile(tracks, header);
        std::copy(file.begin(), file.end(), Image.begin());
        Length = int(file.size());
        Image[std::size_t(Length)] = 0xFF;
        Header = seqfile::DecodeHeader(Image);
        Split = seqfile::SplitTracks(seqfile::ByteView(Image.data(), Length));
        seqfile::SongInTime(Header, Split, Timeline);
    }
};

// `line`: the event's line in the listing, the track start being line 0.
TimedEvent Note(int line, std::int32_t tick, int note, int velocity, int length)
{
    return {tick, TimedKind::Note, std::uint8_t(note), 0, std::uint16_t(velocity), length, line};
}
TimedEvent Other(
    int line, std::int32_t tick, TimedKind kind, int value, int note = 0, int control = 0)
{
    return {tick, kind, std::uint8_t(note), std::uint8_t(control), std::uint16_t(value), 0, line};
}

struct TrackCase
{
    const char *Name;
    Bytes Tracks; // the track area; track 1 is looked at
    std::vector<TimedEvent> Events;
};

TEST(Timeline, TrackEventsAtTheirTicks)
{
    const std::vector<TrackCase> cases = {
        // Short Time 5, ShortNote 3/3C/64, Long Time 0x10:0x20 (2080), ProgramChange 0x12.
        {"BothTimeForms", {0xF0, 0x00, 0x05, 0x83, 0x3C, 0x40, 0x10, 0x20, 0xFC, 0x12, 0xF2},
            {Note(2, 5, 0x3C, 64, 3), Other(4, 2085, TimedKind::ProgramChange, 0x12)}},
        // ShortNote40 3/3C, LongNote40 0x085/3D, LongNote 0x085/3E/100, ShortNote 0x3F/40/1.
        {"FourNoteForms",
            {0xF0, 0x00, 0x83, 0xBC, 0xC1, 0x05, 0xBD, 0xC1, 0x05, 0x3E, 0x64, 0xBF, 0x40, 0x01,
                0xF2},
            {Note(1, 0, 0x3C, 64, 3), Note(2, 0, 0x3D, 64, 0x85), Note(3, 0, 0x3E, 100, 0x85),
                Note(4, 0, 0x40, 1, 0x3F)}},
        // ShortNote of velocity 0 (left out), Short Time 2, ShortNote of duration 0 (one tick),
        // LongNote of velocity 0, LongNote40 of duration 0.
        {"VelocityZeroLeftOutDurationZeroIsOneTick",
            {0xF0, 0x00, 0x83, 0x3C, 0x00, 0x02, 0x80, 0x3C, 0x10, 0xC0, 0x01, 0x3C, 0x00, 0xC0,
                0x00, 0xBD, 0xF2},
            {Note(3, 2, 0x3C, 16, 1), Note(5, 2, 0x3D, 64, 1)}},
        // Measure, skipped byte, PolyAfterTouch 3C/10, Short Time 1, ControlChange 07/64,
        // ChannelAfterTouch 40, wide ControlChange 01:02 (0x82), Measure.
        {"OtherKinds",
            {0xF0, 0x00, 0xF5, 0xF8, 0xFA, 0x3C, 0x10, 0x01, 0xFB, 0x07, 0x64, 0xFD, 0x40, 0xFE,
                0x01, 0x02, 0xF5, 0xF2},
            {Other(1, 0, TimedKind::Measure, 0), Other(2, 0, TimedKind::KeyPressure, 0x10, 0x3C),
                Other(4, 1, TimedKind::ControlChange, 0x64, 0, 0x07),
                Other(5, 1, TimedKind::ChannelPressure, 0x40),
                Other(6, 1, TimedKind::PitchBend, 0x82), Other(7, 1, TimedKind::Measure, 0)}},
        // The widest values: Long Time 0x7F:0x7F (16383), LongNote 0xFFF/7F/127, bend 0x3FFF.
        {"WidestValues", {0xF0, 0x00, 0x7F, 0x7F, 0xDF, 0x7F, 0x7F, 0x7F, 0xFE, 0x7F, 0x7F, 0xF2},
            {Note(2, 16383, 0x7F, 127, 0xFFF), Other(3, 16383, TimedKind::PitchBend, 0x3FFF)}},
        // ShortNote, Short Time 5, then a LongNote that the end of the data cuts.
        {"CutOffTrack", {0xF0, 0x00, 0x83, 0x3C, 0x40, 0x05, 0xC1, 0x05, 0x3C},
            {Note(1, 0, 0x3C, 64, 3)}},
        // The head names track 2: nothing.
        {"WrongHead", {0xF0, 0x01, 0x83, 0x3C, 0x40, 0xF2}, {}},
        // No track start mark: nothing.
        {"NoTrackStart", {0x83, 0x3C, 0x40, 0xF2}, {}},
    };
    for (const TrackCase &row : cases) {
        SCOPED_TRACE(row.Name);
        const Song song(row.Tracks);
        const seqfile::TrackTimeline &track = song.Timeline.Tracks[0];
        EXPECT_EQ(track.Events, row.Events);
        int notes = 0;
        for (const TimedEvent &event : row.Events)
            notes += event.Kind == TimedKind::Note ? 1 : 0;
        EXPECT_EQ(track.Notes, notes);
        for (std::size_t other = 1; other < kTrackCount; ++other)
            EXPECT_TRUE(song.Timeline.Tracks[other].Events.empty());
    }
}

TEST(Timeline, EachTrackHasItsOwnClockAndChannel)
{
    // Track 1: Short Time 10, note. Track 2: note at 0. Channel bytes 0x1A and 0x03.
    const Song song(
        {0xF0, 0x00, 0x0A, 0x83, 0x3C, 0x40, 0xF2, 0xF0, 0x01, 0x83, 0x3E, 0x40, 0xF2, 0xF9}, 0x40,
        {0x1A, 0x03});
    EXPECT_EQ(song.Timeline.Tracks[0].Channel, 0x0A);
    EXPECT_EQ(song.Timeline.Tracks[1].Channel, 0x03);
    EXPECT_EQ(song.Timeline.Tracks[0].Events, std::vector<TimedEvent> {Note(2, 10, 0x3C, 64, 3)});
    EXPECT_EQ(song.Timeline.Tracks[1].Events, std::vector<TimedEvent> {Note(1, 0, 0x3E, 64, 3)});
}

TEST(Timeline, TrackOfMeasureMarksOnlyDoesNotSound)
{
    const Song song({0xF0, 0x00, 0xF5, 0x60, 0xF5, 0xF2, 0xF0, 0x01, 0xFC, 0x01, 0xF2});
    EXPECT_FALSE(song.Timeline.Tracks[0].Sounds());
    EXPECT_TRUE(song.Timeline.Tracks[1].Sounds());
    EXPECT_FALSE(song.Timeline.Tracks[2].Sounds());
}

// The events a listing keeps, one per line: the walk's events without the skipped byte.
std::vector<seqfile::Event> ListedEvents(const seqfile::TrackSplit &split, int index)
{
    std::vector<seqfile::Event> events;
    seqfile::EventWalk walk(split.Tracks[std::size_t(index)].Bytes, index);
    seqfile::Event event;
    while (walk.Next(event)) {
        if (event.Kind != seqfile::EventKind::Skip)
            events.push_back(event);
    }
    return events;
}

TEST(Timeline, ListedEventsGiveTheTracksTimeline)
{
    // Track 1: skipped byte, Short Time 5, ShortNote 3/3C/64, skipped byte, measure, Long Time
    // 0x01:0x00 (128), LongNote40 0x085/3D, ControlChange 07/64. Track 2: cut off in a note.
    const Song song({0xF0, 0x00, 0xF8, 0x05, 0x83, 0x3C, 0x40, 0xF8, 0xF5, 0x01, 0x00, 0xC1, 0x05,
        0xBD, 0xFB, 0x07, 0x64, 0xF2, 0xF0, 0x01, 0x83, 0x3E, 0x40, 0x02, 0xC1, 0x05});
    for (int track = 0; track < 2; ++track) {
        SCOPED_TRACE(track);
        seqfile::TrackTimeline listed;
        seqfile::EventsInTime(ListedEvents(song.Split, track), 0x12, listed);
        EXPECT_EQ(listed.Events, song.Timeline.Tracks[std::size_t(track)].Events);
        EXPECT_EQ(listed.Notes, song.Timeline.Tracks[std::size_t(track)].Notes);
        EXPECT_EQ(listed.Marks, song.Timeline.Tracks[std::size_t(track)].Marks);
        EXPECT_EQ(listed.Channel, 0x02);
    }
    // Line 0 the start, 1 the time, 2 the note, 3 the measure, 4 the time, 5 the note, 6 the
    // control change: the skipped bytes take no line.
    EXPECT_EQ(song.Timeline.Tracks[0].Events,
        (std::vector<TimedEvent> {Note(2, 5, 0x3C, 64, 3), Other(3, 5, TimedKind::Measure, 0),
            Note(5, 133, 0x3D, 64, 0x85), Other(6, 133, TimedKind::ControlChange, 0x64, 0, 0x07)}));

    // The skipped byte given among the events changes nothing; a builder reused starts afresh.
    std::vector<seqfile::Event> withSkip = ListedEvents(song.Split, 0);
    withSkip.insert(withSkip.begin() + 1, seqfile::Event {2, {0xF8}, seqfile::EventKind::Skip, 1});
    seqfile::TrackTimeline reused = song.Timeline.Tracks[1];
    seqfile::EventsInTime(withSkip, 0x00, reused);
    EXPECT_EQ(reused.Events, song.Timeline.Tracks[0].Events);
    EXPECT_EQ(reused.Notes, 2);
}

struct ResolutionCase
{
    const char *Name;
    std::uint8_t TimeSig; // 3: 4/4, 9: 6/8, 12: 1/16
    Bytes Tracks;
    int Ticks;
    ResolutionFrom From;
    std::int64_t MeasureTicks;
};

TEST(Timeline, ResolutionFromMeasureMarks)
{
    const std::vector<ResolutionCase> cases = {
        // Marks 96 ticks apart (Short Time 0x60) in 4/4: 96 × 4 / 16.
        {"FourFourOf96", 3, {0xF0, 0x00, 0xF5, 0x60, 0xF5, 0x60, 0xF5, 0xF2}, 24,
            ResolutionFrom::Measures, 96},
        // Marks 144 ticks apart (Long Time 0x01:0x10) in 6/8: 144 × 8 / 24.
        {"SixEightOf144", 9, {0xF0, 0x00, 0xF5, 0x01, 0x10, 0xF5, 0xF2}, 48,
            ResolutionFrom::Measures, 144},
        // 96 twice, 48 once: the most frequent wins.
        {"MostFrequent", 3, {0xF0, 0x00, 0xF5, 0x30, 0xF5, 0x60, 0xF5, 0x60, 0xF5, 0xF2}, 24,
            ResolutionFrom::Measures, 96},
        // 96 once, 48 once: the smaller of the two.
        {"TieGoesToTheSmaller", 3, {0xF0, 0x00, 0xF5, 0x60, 0xF5, 0x30, 0xF5, 0xF2}, 12,
            ResolutionFrom::Measures, 48},
        // Two marks at one tick, then 96 later: the distance 0 does not count.
        {"DistanceZeroIgnored", 3, {0xF0, 0x00, 0xF5, 0xF5, 0x60, 0xF5, 0xF2}, 24,
            ResolutionFrom::Measures, 96},
        // Track 1: 96; track 2: 48 and 96 (a 48 counted once, a 96 twice).
        {"OverAllTracks", 3,
            {0xF0, 0x00, 0xF5, 0x60, 0xF5, 0xF2, 0xF0, 0x01, 0xF5, 0x30, 0xF5, 0x60, 0xF5, 0xF2},
            24, ResolutionFrom::Measures, 96},
        // One mark in each of two tracks, at different ticks: no distance within a track.
        {"NotAcrossTracks", 3, {0xF0, 0x00, 0xF5, 0xF2, 0xF0, 0x01, 0x32, 0xF5, 0xF2}, 48,
            ResolutionFrom::NoMeasureLength, 0},
        {"NoMarks", 3, {0xF0, 0x00, 0x60, 0x83, 0x3C, 0x40, 0xF2}, 48,
            ResolutionFrom::NoMeasureLength, 0},
        // 90 × 4 / 16 is 22.5.
        {"Fraction", 3, {0xF0, 0x00, 0xF5, 0x5A, 0xF5, 0xF2}, 48, ResolutionFrom::NotWhole, 90},
        // 1/16 with 8191-tick measures (Long Time 0x3F:0x7F): 8191 × 16 / 4 = 32764.
        {"LargestWhole", 12, {0xF0, 0x00, 0xF5, 0x3F, 0x7F, 0xF5, 0xF2}, 32764,
            ResolutionFrom::Measures, 8191},
        // 1/16 with 8192-tick measures: 32768, one too many.
        {"TooLarge", 12, {0xF0, 0x00, 0xF5, 0x40, 0x00, 0xF5, 0xF2}, 48, ResolutionFrom::NotWhole,
            8192},
        {"IndexAbove27", 0x1C, {0xF0, 0x00, 0xF5, 0x60, 0xF5, 0xF2}, 48,
            ResolutionFrom::NoTimeSignature, 96},
    };
    for (const ResolutionCase &row : cases) {
        SCOPED_TRACE(row.Name);
        const Song song(row.Tracks, row.TimeSig);
        const seqfile::Resolution resolution
            = seqfile::InferResolution(song.Timeline, song.Header.TimeSig);
        EXPECT_EQ(resolution.TicksPerQuarter, row.Ticks);
        EXPECT_EQ(resolution.From, row.From);
        EXPECT_EQ(resolution.MeasureTicks, row.MeasureTicks);
    }
}

} // namespace
