// The listing as the window offers it to the views beside it: the list, its track, and the event
// of each line.
#include "app/Unit1.h"
#include "format/EventLines.h"

namespace {

const seqfile::Event kNoEvent {};

} // namespace

TListBox &TForm1::Listing() const
{
    return *TrackList;
}

int TForm1::ListedTrackNumber() const
{
    return ListedTrack >= 0 && ListedTrack < kTrackCount ? ListedTrack + 1 : 0;
}

const seqfile::Event &TForm1::ListedEvent(int line) const
{
    return line >= 0 && std::size_t(line) < ListedEvents.size() ? ListedEvents[std::size_t(line)]
                                                                : kNoEvent;
}

std::string TForm1::LineTip(int line) const
{
    const seqfile::Event &event = ListedEvent(line);
    seqfile::LineText text = seqfile::OffsetText(event);
    if (event.Length > 0)
        text << "  " << seqfile::BytesText(event).View();
    return std::string(text.View());
}
