// The kinds of event in a track, and the one table that tells an event's kind and length from its
// first byte and, for times and notes, bit 7 of a later byte:
//
//   00..7F  time         byte 1 bit 7 set: Short Time (1 byte), else Long Time (2)
//   80..BF  short note   byte 1 bit 7 set: ShortNote40 (2), else ShortNote (3)
//   C0..FF  long note    byte 2 bit 7 set: LongNote40 (3), else LongNote (4)
//
// except for these values of their own: F2 track end, F5 measure, F8 skipped (no line),
// FA polyphonic after-touch (3), FB control change (3), FC program change (2),
// FD channel after-touch (2), FE control change with a 14-bit value (3).
#pragma once

#include "ByteView.h"

#include <cstdint>
#include <string_view>

namespace seqfile {

enum class EventKind : std::uint8_t {
    TrackStart, // the track's head: 0xF0 and the track's own index
    TrackEnd,
    Measure,
    Skip, // 0xF8: takes a byte, means nothing
    ShortTime,
    LongTime,
    ShortNote,
    ShortNote40,
    LongNote,
    LongNote40,
    PolyAfterTouch,
    ControlChange,
    ProgramChange,
    ChannelAfterTouch,
    WideControlChange,
};

// A name for tests, messages and tools: "ShortNote".
std::string_view KindName(EventKind kind);

struct EventForm
{
    EventKind Kind = EventKind::Skip;
    int Length = 0; // 0: the event's bytes, the one that picks its form included, run past the data
};

// The kind and length of the event that begins at `position` of the track's data.
EventForm FormAt(ByteView track, int position);

} // namespace seqfile
