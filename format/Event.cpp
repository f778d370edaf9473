/*
 * Reads each field of an event from the bytes the walk stored, choosing by the event's kind which
 * byte holds it. Each data byte counts through its low seven bits, and a kind without the field
 * gives 0.
 */
#include "Event.h"

namespace seqfile {

namespace {

int Low7(std::uint8_t byte)
{
    return byte & 0x7F;
}

} // namespace

int Event::Time() const
{
    if (Kind == EventKind::ShortTime)
        return Low7(Bytes[0]);
    // Byte 0 is the high seven bits: 0x01 0x05 gives 1 * 128 + 5 = 133.
    if (Kind == EventKind::LongTime)
        return Low7(Bytes[0]) * 128 + Low7(Bytes[1]);
    return 0;
}

int Event::Duration() const
{
    if (Kind == EventKind::ShortNote || Kind == EventKind::ShortNote40)
        return Bytes[0] & 0x3F;
    // A long note's first byte (0xC0..0xFF) keeps five bits of duration below the bits that mark
    // its kind: C1 05 gives 1 * 128 + 5 = 133.
    if (Kind == EventKind::LongNote || Kind == EventKind::LongNote40)
        return (Bytes[0] & 0x1F) * 128 + Low7(Bytes[1]);
    return 0;
}

int Event::Note() const
{
    switch (Kind) {
    case EventKind::ShortNote:
    case EventKind::ShortNote40:
    case EventKind::PolyAfterTouch:
        return Low7(Bytes[1]);
    case EventKind::LongNote:
    case EventKind::LongNote40:
        return Low7(Bytes[2]);
    default:
        return 0;
    }
}

// A 0 here is also what a kind without velocity gives; HasVelocity tells the two apart.
int Event::Velocity() const
{
    switch (Kind) {
    case EventKind::ShortNote:
    case EventKind::PolyAfterTouch:
    case EventKind::ControlChange:
        return Low7(Bytes[2]);
    case EventKind::LongNote:
        return Low7(Bytes[3]);
    case EventKind::ChannelAfterTouch:
        return Low7(Bytes[1]);
    // Byte 1 is the high half: 0x40 0x00 gives 64 * 128 = 8192.
    case EventKind::WideControlChange:
        return Low7(Bytes[1]) * 128 + Low7(Bytes[2]);
    default:
        return 0;
    }
}

bool Event::HasVelocity() const
{
    switch (Kind) {
    case EventKind::ShortNote:
    case EventKind::LongNote:
    case EventKind::PolyAfterTouch:
    case EventKind::ControlChange:
    case EventKind::ChannelAfterTouch:
    case EventKind::WideControlChange:
        return true;
    default:
        return false;
    }
}

int Event::Control() const
{
    // Byte 0 is the 0xFB that marks the kind, so the controller is byte 1.
    return Kind == EventKind::ControlChange ? Low7(Bytes[1]) : 0;
}

int Event::Number() const
{
    return Kind == EventKind::ProgramChange ? Low7(Bytes[1]) : 0;
}

} // namespace seqfile
