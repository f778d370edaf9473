#include "Timeline.h"

#include "EventWalk.h"

#include <algorithm>

namespace seqfile {

namespace {

constexpr std::uint16_t kVelocity40 = 64;

} // namespace

void TrackInTime(
    const TrackSplit &split, int index, std::uint8_t channelByte, TrackTimeline &timeline)
{
    timeline.Channel = channelByte & 0x0F;
    timeline.Events.clear();
    timeline.Notes = 0;
    timeline.Marks = 0;
    if (index < 0 || index >= split.Count)
        return;

    // The walk yields a cut-off track's complete events and nothing past a wrong head.
    EventWalk walk(split.Tracks[std::size_t(index)].Bytes, index);
    Event event;
    std::int32_t clock = 0;
    const auto add = [&](TimedKind kind, int note, int control, int value, int length = 0) {
        timeline.Events.push_back({clock, kind, std::uint8_t(note), std::uint8_t(control),
            std::uint16_t(value), std::int32_t(length)});
    };
    while (walk.Next(event)) {
        switch (event.Kind) {
        case EventKind::ShortTime:
        case EventKind::LongTime:
            clock += event.Time();
            break;
        case EventKind::ShortNote:
        case EventKind::LongNote:
        case EventKind::ShortNote40:
        case EventKind::LongNote40: {
            const int velocity = event.HasVelocity() ? event.Velocity() : kVelocity40;
            if (velocity == 0)
                break; // sounds as nothing
            add(TimedKind::Note, event.Note(), 0, velocity, std::max(event.Duration(), 1));
            ++timeline.Notes;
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
            ++timeline.Marks;
            break;
        case EventKind::TrackStart:
        case EventKind::TrackEnd:
        case EventKind::Skip:
            break;
        }
    }
}

void SongInTime(const SongHeader &header, const TrackSplit &split, SongTimeline &song)
{
    for (int track = 0; track < kTrackCount; ++track) {
        TrackInTime(
            split, track, header.TrackChannel[std::size_t(track)], song.Tracks[std::size_t(track)]);
    }
}

Resolution InferResolution(const SongTimeline &song, int timeSignatureIndex)
{
    std::vector<std::int32_t> distances;
    for (const TrackTimeline &track : song.Tracks) {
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

    const auto signature = TimeSignatureOf(timeSignatureIndex);
    if (!signature) {
        resolution.From = ResolutionFrom::NoTimeSignature;
        return resolution;
    }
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
