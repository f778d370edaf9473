/*
 * Puts walked events in time, track by track. TimelineBuilder keeps a clock and a line counter
 * over one TrackTimeline, which its constructor clears. EventsInTime feeds it from a list, and
 * TrackInTime feeds it from an EventWalk of a split track. SongInTime does every track with its
 * header channel byte, and InferResolution then reads the measure marks of the finished timelines
 * to derive ticks per quarter.
 */
#include "Timeline.h"

#include "EventWalk.h"

#include <algorithm>

namespace seqfile {

namespace {

constexpr std::uint16_t kVelocity40 = 64;

} // namespace

TimelineBuilder::TimelineBuilder(TrackTimeline &timeline, std::uint8_t channelByte)
    : FTimeline(timeline)
{
    // Only the low four bits are kept: a channel byte 0x13 gives channel 3.
    timeline.Channel = channelByte & 0x0F;
    timeline.Events.clear();
    timeline.Notes = 0;
    timeline.Marks = 0;
}

void TimelineBuilder::Add(const Event &event)
{
    if (event.Kind == EventKind::Skip)
        return; // no line, no time
    // Every event but the skipped byte takes a line, the track start, the track end and time
    // events included, though these add no timed event. This keeps Line equal to the event's line
    // in the listing.
    const std::int32_t line = FLine++;
    // The lambda reads FClock when it is called, so each event is stamped with the tick reached
    // before it.
    const auto add = [&](TimedKind kind, int note, int control, int value, int length = 0) {
        FTimeline.Events.push_back({FClock, kind, std::uint8_t(note), std::uint8_t(control),
            std::uint16_t(value), std::int32_t(length), line});
    };
    switch (event.Kind) {
    case EventKind::ShortTime:
    case EventKind::LongTime:
        FClock += event.Time();
        break;
    case EventKind::ShortNote:
    case EventKind::LongNote:
    case EventKind::ShortNote40:
    case EventKind::LongNote40: {
        const int velocity = event.HasVelocity() ? event.Velocity() : kVelocity40;
        // The note still took a line above, but it adds no event and is not counted in Notes.
        if (velocity == 0)
            break; // sounds as nothing
        // A Duration of 0 gives a Length of 1.
        add(TimedKind::Note, event.Note(), 0, velocity, std::max(event.Duration(), 1));
        ++FTimeline.Notes;
        break;
    }
    case EventKind::ProgramChange:
        add(TimedKind::ProgramChange, 0, 0, event.Number());
        break;
    case EventKind::ControlChange:
        add(TimedKind::ControlChange, 0, event.Control(), event.Velocity());
        break;
    case EventKind::WideControlChange:
        add(TimedKind::PitchBend, 0, 0, event.Velocity());
        break;
    case EventKind::PolyAfterTouch:
        add(TimedKind::KeyPressure, event.Note(), 0, event.Velocity());
        break;
    case EventKind::ChannelAfterTouch:
        add(TimedKind::ChannelPressure, 0, 0, event.Velocity());
        break;
    case EventKind::Measure:
        add(TimedKind::Measure, 0, 0, 0);
        ++FTimeline.Marks;
        break;
    case EventKind::TrackStart:
    case EventKind::TrackEnd:
    case EventKind::Skip:
        break;
    }
}

void EventsInTime(std::span<const Event> events, std::uint8_t channelByte, TrackTimeline &timeline)
{
    TimelineBuilder builder(timeline, channelByte);
    for (const Event &event : events)
        builder.Add(event);
}

void TrackInTime(
    const TrackSplit &split, int index, std::uint8_t channelByte, TrackTimeline &timeline)
{
    TimelineBuilder builder(timeline, channelByte);
    // The builder is made first, so a bad index still leaves the timeline cleared with its channel
    // set.
    if (index < 0 || index >= split.Count)
        return;
    // The walk yields a cut-off track's complete events and nothing past a wrong head. Every
    // event takes a byte at least: room for them all at once, not grown step by step.
    const ByteView track = split.Tracks[std::size_t(index)].Bytes;
    timeline.Events.reserve(std::size_t(track.Length));
    EventWalk walk(track, index);
    Event event;
    while (walk.Next(event))
        builder.Add(event);
}

void SongInTime(const SongHeader &header, const TrackSplit &split, SongTimeline &song)
{
    for (int track = 0; track < kTrackCount; ++track) {
        // Tracks past split.Count come out empty, because TrackInTime returns after clearing them.
        TrackInTime(
            split, track, header.TrackChannel[std::size_t(track)], song.Tracks[std::size_t(track)]);
    }
}

Resolution InferResolution(const SongTimeline &song, int timeSignatureIndex)
{
    std::vector<std::int32_t> distances;
    for (const TrackTimeline &track : song.Tracks) {
        // Reset for each track, so no distance spans two tracks.
        std::int32_t last = -1;
        for (const TimedEvent &event : track.Events) {
            if (event.Kind != TimedKind::Measure)
                continue;
            if (last >= 0 && event.Tick > last)
                distances.push_back(event.Tick - last);
            last = event.Tick;
        }
    }

    Resolution resolution;
    if (distances.empty())
        return resolution;
    std::sort(distances.begin(), distances.end());
    // The longest run of equal distances; the first of equally long runs is the smallest.
    std::size_t bestCount = 0;
    // Distances 96, 96, 192, 192, 384 make runs of 2, 2 and 1. The strict > keeps the first of the
    // equal runs, giving 96.
    for (std::size_t start = 0; start < distances.size();) {
        std::size_t end = start;
        while (end < distances.size() && distances[end] == distances[start])
            ++end;
        if (end - start > bestCount) {
            bestCount = end - start;
            resolution.MeasureTicks = distances[start];
        }
        start = end;
    }

    // MeasureTicks stays in the result even when the index has no signature or the division fails.
    const auto signature = TimeSignatureOf(timeSignatureIndex);
    if (!signature) {
        resolution.From = ResolutionFrom::NoTimeSignature;
        return resolution;
    }
    // A 192-tick measure in 4/4 gives 192 × 4 / 16 = 48. A 100-tick measure in 7/16 gives 1600 /
    // 28, which is not whole, so the default stays.
    const std::int64_t numerator = resolution.MeasureTicks * signature->Denominator;
    const std::int64_t denominator = 4 * std::int64_t(signature->Numerator);
    const std::int64_t ticks = numerator / denominator;
    if (numerator % denominator != 0 || ticks < 1 || ticks > kMaxResolution) {
        resolution.From = ResolutionFrom::NotWhole;
        return resolution;
    }
    resolution.TicksPerQuarter = int(ticks);
    resolution.From = ResolutionFrom::Measures;
    return resolution;
}

} // namespace seqfile
