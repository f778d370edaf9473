/*
 * Steps through one track's data event by event. It first checks the head, then lets FormAt tell
 * each event's kind and length and copies that event's bytes. FEnd records why the walk stopped,
 * and once it is set every later Next returns false.
 */
#include "EventWalk.h"

namespace seqfile {

EventWalk::EventWalk(ByteView track, int index)
    : FTrack(track)
    , FIndex(index)
{ }

bool EventWalk::Next(Event &event)
{
    if (FEnd != WalkEnd::Walking)
        return false;

    // A head with the wrong index is still yielded as TrackStart, but OtherTrack then ends the
    // walk.
    if (FPosition < 0) {
        if (!FTrack.Holds(0) || FTrack[0] != 0xF0) {
            FEnd = WalkEnd::NoTrack;
            return false;
        }
        event = {0, EventKind::TrackStart, std::uint8_t(FTrack.Holds(1) ? 2 : 1), {0xF0}};
        if (FTrack.Holds(1))
            event.Bytes[1] = FTrack[1];
        if (!FTrack.Holds(1) || FTrack[1] != FIndex)
            FEnd = WalkEnd::OtherTrack;
        FPosition = 2;
        return true;
    }

    const EventForm form = FormAt(FTrack, FPosition);
    // FormAt gives length 0 when the event or its form-choosing byte runs past the data, so
    // nothing is yielded.
    if (form.Length == 0) {
        FEnd = WalkEnd::Cut;
        return false;
    }
    event = {FPosition, form.Kind, std::uint8_t(form.Length), {}};
    for (int i = 0; i < form.Length; ++i)
        event.Bytes[std::size_t(i)] = FTrack[FPosition + i];
    FPosition += form.Length;
    // The end mark is yielded last, and no byte after it is read.
    if (form.Kind == EventKind::TrackEnd)
        FEnd = WalkEnd::EndMark;
    return true;
}

} // namespace seqfile
