// One line of text per event: each formatter appends its event's line at the end of the track
// list.
#include "app/Unit1.h"
#include "format/EventLines.h"

namespace {

void Append(TListBox *list, const seqfile::LineText &line)
{
    list->Items()->Add(line.View());
}

} // namespace

void TForm1::AddTrackStartLine()
{
    TrackList->Items()->Add(seqfile::kTrackStartLine);
}

void TForm1::AddTrackEndLine()
{
    TrackList->Items()->Add(seqfile::kTrackEndLine);
}

void TForm1::AddMeasureLine()
{
    TrackList->Items()->Add(seqfile::kMeasureLine);
}

void TForm1::AddShortTimeLine(int p1)
{
    Append(TrackList, seqfile::ShortTimeLine(p1));
}

void TForm1::AddLongTimeLine(int p1, int p2)
{
    Append(TrackList, seqfile::LongTimeLine(p1, p2));
}

void TForm1::AddShortNoteLine(int p1, int p2, int p3)
{
    Append(TrackList, seqfile::ShortNoteLine(p1, p2, p3));
}

void TForm1::AddShortNote40Line(int p1, int p2)
{
    Append(TrackList, seqfile::ShortNote40Line(p1, p2));
}

void TForm1::AddLongNoteLine(int p1, int p2, int p3, int p4)
{
    Append(TrackList, seqfile::LongNoteLine(p1, p2, p3, p4));
}

void TForm1::AddLongNote40Line(int p1, int p2, int p3)
{
    Append(TrackList, seqfile::LongNote40Line(p1, p2, p3));
}

void TForm1::AddPolyAfterTouchLine(int p1, int p2, int p3)
{
    Append(TrackList, seqfile::PolyAfterTouchLine(p1, p2, p3));
}

void TForm1::AddControlChangeLine(int p1, int p2, int p3)
{
    Append(TrackList, seqfile::ControlChangeLine(p1, p2, p3));
}

void TForm1::AddProgramChangeLine(int p1, int p2)
{
    Append(TrackList, seqfile::ProgramChangeLine(p1, p2));
}

void TForm1::AddChannelAfterTouchLine(int p1, int p2)
{
    Append(TrackList, seqfile::ChannelAfterTouchLine(p1, p2));
}

void TForm1::AddWideControlChangeLine(int p1, int p2, int p3)
{
    Append(TrackList, seqfile::WideControlChangeLine(p1, p2, p3));
}
