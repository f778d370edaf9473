// Listing one track: one line per event of the track's walk, the event kept beside its line.
#include "app/Unit1.h"
#include "format/EventWalk.h"

namespace {

// Keeps the list's announcements for the end of the listing, also when a line is refused.
class ListUpdate
{
public:
    explicit ListUpdate(TStrings *items)
        : FItems(items)
    {
        FItems->BeginUpdate();
    }
    ~ListUpdate() { FItems->EndUpdate(); }
    ListUpdate(const ListUpdate &) = delete;
    ListUpdate &operator=(const ListUpdate &) = delete;

private:
    TStrings *FItems;
};

// Field by field, as the walk wrote them: a copy of the whole event at once would wait for each of
// its fields' stores.
void Keep(std::vector<seqfile::Event> &events, const seqfile::Event &event)
{
    seqfile::Event &kept = events.emplace_back();
    kept.Offset = event.Offset;
    kept.Bytes = event.Bytes;
    kept.Kind = event.Kind;
    kept.Length = event.Length;
}

} // namespace

// Lists the events of track slot p1 (0..7); any other index lists nothing. The listing stops at the
// end of the track's data: an event whose bytes, the one that picks its form included, do not all
// lie within the data is not listed, and no TRACK END line follows.
void TForm1::ListTrack(int p1)
{
    TStrings *items = TrackList->Items();
    if (p1 == ListedTrack && ListedSplit == SplitCount && ListedChange == items->ChangeCount())
        return items->Renew(); // the list holds exactly these lines already

    ListUpdate update(items);
    items->Clear();
    ListedEvents.clear();
    ListedTrack = p1;
    if (p1 >= 0 && p1 < kTrackCount) {
        // Every line takes at least one byte of the track.
        items->SetCapacity(TrackLength[p1]);
        ListedEvents.reserve(std::size_t(TrackLength[p1]));
    }
    ListTrackEvents(p1);
    ListedSplit = SplitCount;
    ListedChange = items->ChangeCount();
}

void TForm1::ListTrackEvents(int p1)
{
    if (p1 < 0 || p1 >= kTrackCount)
        return;

    using seqfile::EventKind;
    seqfile::EventWalk walk(ByteView(TrackData[p1], TrackLength[p1]), p1);
    seqfile::Event event;
    while (walk.Next(event)) {
        auto b = [&event](int n) { return int(event.Bytes[std::size_t(n)]); };
        switch (event.Kind) {
        case EventKind::Skip:
            continue; // takes its byte, adds no line
        case EventKind::TrackStart:
            AddTrackStartLine();
            break;
        case EventKind::TrackEnd:
            AddTrackEndLine();
            break;
        case EventKind::Measure:
            AddMeasureLine();
            break;
        case EventKind::ShortTime:
            AddShortTimeLine(b(0));
            break;
        case EventKind::LongTime:
            AddLongTimeLine(b(0), b(1));
            break;
        case EventKind::ShortNote:
            AddShortNoteLine(b(0), b(1), b(2));
            break;
        case EventKind::ShortNote40:
            AddShortNote40Line(b(0), b(1));
            break;
        case EventKind::LongNote:
            AddLongNoteLine(b(0), b(1), b(2), b(3));
            break;
        case EventKind::LongNote40:
            AddLongNote40Line(b(0), b(1), b(2));
            break;
        case EventKind::PolyAfterTouch:
            AddPolyAfterTouchLine(b(0), b(1), b(2));
            break;
        case EventKind::ControlChange:
            AddControlChangeLine(b(0), b(1), b(2));
            break;
        case EventKind::ProgramChange:
            AddProgramChangeLine(b(0), b(1));
            break;
        case EventKind::ChannelAfterTouch:
            AddChannelAfterTouchLine(b(0), b(1));
            break;
        case EventKind::WideControlChange:
            AddWideControlChangeLine(b(0), b(1), b(2));
            break;
        }
        Keep(ListedEvents, event);
    }
}
