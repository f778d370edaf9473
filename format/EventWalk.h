// Walking one track's event stream, event by event.
//
// A track holds 0xF0, the track's own index, the events, and the end mark 0xF2. The walk yields
// the head as a TrackStart event, then every event in stream order (the skipped byte 0xF8
// included), and the end mark as a TrackEnd event. It stops early, and says why, where the head is
// wrong or the data ends: an event whose bytes, the one that picks its form included, do not all
// lie within the data is not yielded.
#pragma once

#include "ByteView.h"
#include "Event.h"

#include <array>
#include <bit>
#include <cstring>

namespace seqfile {

enum class WalkEnd : std::uint8_t {
    Walking, // not at its end yet
    NoTrack, // byte 0 is not the track start mark 0xF0: nothing was yielded
    OtherTrack, // the track number byte is not the index asked for: the head alone
    EndMark, // the track end mark, yielded last
    Cut, // the data ended before an end mark
};

class EventWalk
{
public:
    // Walks `track` as the track of index `index` (0..7).
    EventWalk(ByteView track, int index);

    // The next event; false when the walk is over.
    bool Next(Event &event);
    WalkEnd End() const { return FEnd; }

private:
    std::array<std::uint8_t, 4> EventBytes(int position, int length) const;

    ByteView FTrack;
    int FIndex;
    int FPosition = -1; // -1: before the head
    WalkEnd FEnd = WalkEnd::Walking;
};

// Inline: a listing calls Next once per event.

// The event's bytes and zeros after them, read and written as one word where the track holds four
// bytes from `position`: byte by byte, a later read of the whole event would wait for each store.
inline std::array<std::uint8_t, 4> EventWalk::EventBytes(int position, int length) const
{
    std::array<std::uint8_t, 4> bytes {};
    if (!FTrack.Holds(position, 4)) {
        for (int i = 0; i < length; ++i)
            bytes[std::size_t(i)] = FTrack[position + i];
        return bytes;
    }
    std::uint32_t word;
    std::memcpy(&word, FTrack.Data + position, 4);
    // Keeps the bytes of the event, wherever this machine puts the first byte of a word.
    if (length < 4) {
        const unsigned bits = 8 * unsigned(length);
        word &= std::endian::native == std::endian::little ? (1u << bits) - 1 : ~(~0u >> bits);
    }
    std::memcpy(bytes.data(), &word, 4);
    return bytes;
}

inline EventWalk::EventWalk(ByteView track, int index)
    : FTrack(track)
    , FIndex(index)
{ }

inline bool EventWalk::Next(Event &event)
{
    if (FEnd != WalkEnd::Walking) [[unlikely]]
        return false;

    if (FPosition < 0) [[unlikely]] {
        if (!FTrack.Holds(0) || FTrack[0] != 0xF0) {
            FEnd = WalkEnd::NoTrack;
            return false;
        }
        event = {0, {0xF0}, EventKind::TrackStart, std::uint8_t(FTrack.Holds(1) ? 2 : 1)};
        if (FTrack.Holds(1))
            event.Bytes[1] = FTrack[1];
        if (!FTrack.Holds(1) || FTrack[1] != FIndex)
            FEnd = WalkEnd::OtherTrack;
        FPosition = 2;
        return true;
    }

    const EventForm form = FormAt(FTrack, FPosition);
    if (form.Length == 0) {
        FEnd = WalkEnd::Cut;
        return false;
    }
    event = {FPosition, EventBytes(FPosition, form.Length), form.Kind, std::uint8_t(form.Length)};
    FPosition += form.Length;
    if (form.Kind == EventKind::TrackEnd)
        FEnd = WalkEnd::EndMark;
    return true;
}

} // namespace seqfile
