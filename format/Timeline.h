// The events of a track in time: when each happens, how long a note lasts, on which channel.
//
// The file's bytes say what an event is, not when it sounds. The meaning in time here is an
// assumption of this project, the plain reading of the listing:
//
// - each track has a clock that starts at tick 0; a Short Time or Long Time advances it by its
//   value, every other event happens at the clock's current tick and does not move it;
// - a note lasts its Duration in ticks, at least 1; the notes 40 have velocity 64; a note of
//   velocity 0 sounds as nothing and is left out;
// - a measure mark is a bar line at the current tick; the skipped byte 0xF8 is nothing;
// - the channel of a track is the low four bits of its channel byte in the header.
//
// The Standard MIDI File export and any picture of the song read the same values.
#pragma once

#include "Event.h"
#include "Header.h"
#include "Limits.h"
#include "TrackSplit.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace seqfile {

enum class TimedKind : std::uint8_t {
    Note, // Note, Value (velocity 1..127), Length (ticks, at least 1)
    ProgramChange, // Value: the program
    ControlChange, // Control, Value
    PitchBend, // Value: 14 bits, 0x2000 the centre (the wide control change)
    KeyPressure, // Note, Value (the polyphonic after-touch)
    ChannelPressure, // Value
    Measure, // a bar line; nothing sounds
};

struct TimedEvent
{
    std::int32_t Tick = 0;
    TimedKind Kind = TimedKind::Measure;
    std::uint8_t Note = 0;
    std::uint8_t Control = 0;
    std::uint16_t Value = 0;
    std::int32_t Length = 0; // notes only
    // Which event of the track it came from: the index among the events a listing shows (the
    // track start first, the skipped byte not counted), so its line in the listing.
    std::int32_t Line = 0;

    bool operator==(const TimedEvent &) const = default;
};

struct TrackTimeline
{
    std::uint8_t Channel = 0; // 0..15, shown to users as 1..16
    std::vector<TimedEvent> Events; // in stream order, so in order of tick
    std::int32_t Notes = 0; // how many of the events are notes
    std::int32_t Marks = 0; // how many are measure marks

    // Whether anything but measure marks is in it.
    bool Sounds() const { return Events.size() > std::size_t(Marks); }
};

struct SongTimeline
{
    std::array<TrackTimeline, kTrackCount> Tracks {}; // tracks the file does not have are empty
};

// Puts a track's events in time one by one, in stream order: the one place of the rules above.
// The skipped byte may be given or not; it takes no line and no time.
class TimelineBuilder
{
public:
    // Clears `timeline` (its vector's storage is reused) and gives it the channel.
    TimelineBuilder(TrackTimeline &timeline, std::uint8_t channelByte);

    void Add(const Event &event);

private:
    TrackTimeline &FTimeline;
    std::int32_t FClock = 0;
    std::int32_t FLine = 0;
};

// The events of a listing, one per line in stream order, in time.
void EventsInTime(std::span<const Event> events, std::uint8_t channelByte, TrackTimeline &timeline);

// Track `index` of `split` in time, as the listing walks it: a track whose head is wrong has no
// events, a cut-off track has the events it lists. `timeline` is cleared first; its vector's
// storage is reused.
void TrackInTime(
    const TrackSplit &split, int index, std::uint8_t channelByte, TrackTimeline &timeline);

// Every track of the song in time.
void SongInTime(const SongHeader &header, const TrackSplit &split, SongTimeline &song);

// The resolution, in ticks per quarter note, and how it was found. Over all tracks, the distances
// in ticks between consecutive measure marks of one track that are greater than 0 give the length
// of a measure: the most frequent one, the smallest of equally frequent ones. With the time
// signature n/d the resolution is that length × d / (4 × n) when that is a whole number from 1 to
// kMaxResolution; otherwise it is kDefaultResolution. Also an assumption of this project.
inline constexpr int kDefaultResolution = 48;
inline constexpr int kMaxResolution = 32767;

enum class ResolutionFrom : std::uint8_t {
    Measures, // inferred from the measure length and the time signature
    NoMeasureLength, // no two measure marks of one track at different ticks
    NoTimeSignature, // the time-signature index is above 27
    NotWhole, // the measure length gives a fraction, or a value out of range
};

struct Resolution
{
    int TicksPerQuarter = kDefaultResolution;
    ResolutionFrom From = ResolutionFrom::NoMeasureLength;
    std::int64_t MeasureTicks = 0; // the measure length found, 0 when none
};

Resolution InferResolution(const SongTimeline &song, int timeSignatureIndex);

} // namespace seqfile
