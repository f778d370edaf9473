/*
 * Builds the text a track listing shows for an event. The event's kind picks the line's formatter,
 * which gets the event's stored bytes. The offset and the raw bytes form fixed-width columns to
 * the left of that line.
 */
#include "EventLines.h"

namespace seqfile {

namespace {

LineText Marker(std::string_view text)
{
    LineText line;
    line << text;
    return line;
}

} // namespace

LineText EventLine(const Event &event)
{
    // The formatters take plain integers and mask each one themselves.
    auto b = [&event](int n) { return int(event.Bytes[std::size_t(n)]); };
    switch (event.Kind) {
    case EventKind::TrackStart:
        return Marker(kTrackStartLine);
    case EventKind::TrackEnd:
        return Marker(kTrackEndLine);
    case EventKind::Measure:
        return Marker(kMeasureLine);
    // The skipped byte has no line, so the listing shows nothing for it.
    case EventKind::Skip:
        return {};
    case EventKind::ShortTime:
        return ShortTimeLine(b(0));
    case EventKind::LongTime:
        return LongTimeLine(b(0), b(1));
    case EventKind::ShortNote:
        return ShortNoteLine(b(0), b(1), b(2));
    case EventKind::ShortNote40:
        return ShortNote40Line(b(0), b(1));
    case EventKind::LongNote:
        return LongNoteLine(b(0), b(1), b(2), b(3));
    case EventKind::LongNote40:
        return LongNote40Line(b(0), b(1), b(2));
    case EventKind::PolyAfterTouch:
        return PolyAfterTouchLine(b(0), b(1), b(2));
    case EventKind::ControlChange:
        return ControlChangeLine(b(0), b(1), b(2));
    case EventKind::ProgramChange:
        return ProgramChangeLine(b(0), b(1));
    case EventKind::ChannelAfterTouch:
        return ChannelAfterTouchLine(b(0), b(1));
    case EventKind::WideControlChange:
        return WideControlChangeLine(b(0), b(1), b(2));
    }
    return {};
}

LineText OffsetText(const Event &event)
{
    LineText text;
    text.Hex(unsigned(event.Offset), 4);
    return text;
}

LineText BytesText(const Event &event)
{
    LineText text;
    // Only the event's own Length bytes are shown, never the zeros that fill the rest of Bytes.
    for (int i = 0; i < event.Length; ++i) {
        if (i > 0)
            text << " ";
        text.Hex(event.Bytes[std::size_t(i)], 2);
    }
    return text;
}

LineText ByteColumns(const Event &event)
{
    // 4 offset digits, 2 spaces, and 11 for four byte pairs with three spaces. A two-byte event
    // "000C  FC 05" is 11 characters, so it is padded by 6 to 17. The two spaces after that start
    // every line's text at column 19.
    constexpr int kBytesEnd = 4 + 2 + 11; // four bytes take eleven characters
    LineText columns = OffsetText(event);
    columns << "  " << BytesText(event).View();
    while (columns.Length() < kBytesEnd)
        columns << " ";
    columns << "  ";
    return columns;
}

} // namespace seqfile
