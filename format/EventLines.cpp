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

LineText ShortTimeLine(int p1)
{
    LineText line;
    line << " Short Time: ";
    line.Decimal(p1 & 0x7F, 3);
    return line;
}

// Times of 10000 and more take five digits.
LineText LongTimeLine(int p1, int p2)
{
    LineText line;
    line << " Long Time: ";
    line.Decimal((p1 & 0x7F) * 128 + (p2 & 0x7F), 4);
    return line;
}

LineText ShortNoteLine(int p1, int p2, int p3)
{
    LineText line;
    line << " ShortNote Duration(HEX): ";
    line.Hex(p1 & 0x3F, 2) << "   NoteNumber(HEX):";
    line.Hex(p2 & 0x7F, 2) << "   Velocity:";
    line.Decimal(p3 & 0x7F, 3);
    return line;
}

LineText ShortNote40Line(int p1, int p2)
{
    LineText line;
    line << " ShortNote40 Duration(HEX): ";
    line.Hex(p1 & 0x3F, 2) << "   NoteNumber(HEX):";
    line.Hex(p2 & 0x7F, 2);
    return line;
}

LineText LongNoteLine(int p1, int p2, int p3, int p4)
{
    LineText line;
    line << " LongNote Duration(HEX): ";
    line.Hex((p1 & 0x1F) * 128 + (p2 & 0x7F), 3) << "   NoteNumber(HEX):";
    line.Hex(p3 & 0x7F, 2) << "   Velocity:";
    line.Decimal(p4 & 0x7F, 3);
    return line;
}

// Its note number is labelled without "(HEX)", though written in hexadecimal like the others.
LineText LongNote40Line(int p1, int p2, int p3)
{
    LineText line;
    line << " LongNote40 Duration(HEX): ";
    line.Hex((p1 & 0x1F) * 128 + (p2 & 0x7F), 3) << "   NoteNumber:";
    line.Hex(p3 & 0x7F, 2);
    return line;
}

LineText PolyAfterTouchLine(int p1, int p2, int p3)
{
    LineText line;
    line << " PolyphonicAfterTouch(HEX): ";
    line.Hex(p1 & 0xFF, 2) << "   NoteNumber(HEX):";
    line.Hex(p2 & 0x7F, 2) << "   Velocity(HEX):";
    line.Hex(p3 & 0x7F, 2);
    return line;
}

LineText ControlChangeLine(int p1, int p2, int p3)
{
    LineText line;
    line << " ControlChange(HEX): ";
    line.Hex(p1 & 0xFF, 2) << "   Control(HEX):";
    line.Hex(p2 & 0x7F, 2) << "   Velocity(HEX):";
    line.Hex(p3 & 0x7F, 2);
    return line;
}

LineText ProgramChangeLine(int p1, int p2)
{
    LineText line;
    line << " ProgramChange(HEX): ";
    line.Hex(p1 & 0xFF, 2) << "   Number(HEX):";
    line.Hex(p2 & 0x7F, 2);
    return line;
}

LineText ChannelAfterTouchLine(int p1, int p2)
{
    LineText line;
    line << " ChannelAfterTouch(HEX): ";
    line.Hex(p1 & 0xFF, 2) << "   Velocity(HEX):";
    line.Hex(p2 & 0x7F, 2);
    return line;
}

// The 14-bit value takes two to four hexadecimal digits, so the line is 42 to 44 characters long.
LineText WideControlChangeLine(int p1, int p2, int p3)
{
    LineText line;
    line << " ControlChange(HEX): ";
    line.Hex(p1 & 0xFF, 2) << "   Velocity(HEX):";
    line.Hex((p2 & 0x7F) * 128 + (p3 & 0x7F), 2);
    return line;
}

LineText EventLine(const Event &event)
{
    auto b = [&event](int n) { return int(event.Bytes[std::size_t(n)]); };
    switch (event.Kind) {
    case EventKind::TrackStart:
        return Marker(kTrackStartLine);
    case EventKind::TrackEnd:
        return Marker(kTrackEndLine);
    case EventKind::Measure:
        return Marker(kMeasureLine);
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
    for (int i = 0; i < event.Length; ++i) {
        if (i > 0)
            text << " ";
        text.Hex(event.Bytes[std::size_t(i)], 2);
    }
    return text;
}

LineText ByteColumns(const Event &event)
{
    constexpr int kBytesEnd = 4 + 2 + 11; // four bytes take eleven characters
    LineText columns = OffsetText(event);
    columns << "  " << BytesText(event).View();
    while (columns.Length() < kBytesEnd)
        columns << " ";
    columns << "  ";
    return columns;
}

} // namespace seqfile
