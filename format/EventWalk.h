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
    ByteView FTrack;
    int FIndex;
    int FPosition = -1; // -1: before the head
    WalkEnd FEnd = WalkEnd::Walking;
};

} // namespace seqfile
