// One event of a track as a value: where it stands, its bytes, its kind, and its fields.
#pragma once

#include "EventKinds.h"

#include <array>
#include <cstdint>

namespace seqfile {

struct Event
{
    std::int32_t Offset = 0; // where its first byte stands in the track
    std::array<std::uint8_t, 4> Bytes {}; // the first Length are the event's, the rest zero
    EventKind Kind = EventKind::Skip;
    std::uint8_t Length = 0; // 1..4

    // The fields, each data byte through its low seven bits; 0 for a kind without the field.

    // Short Time: 7 bits; Long Time: byte 0 the high, byte 1 the low 7 bits of 14.
    int Time() const;
    // Short notes: 6 bits; long notes: the low 5 bits of byte 0 over the 7 of byte 1.
    int Duration() const;
    // The notes and the polyphonic after-touch.
    int Note() const;
    // ShortNote, LongNote, the after-touches and ControlChange: 7 bits; the wide ControlChange:
    // 14 bits. The notes 40 have none.
    int Velocity() const;
    bool HasVelocity() const;
    // ControlChange: the controller.
    int Control() const;
    // ProgramChange: the program.
    int Number() const;
};

} // namespace seqfile
