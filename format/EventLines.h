// The line of text of each event, as a track listing shows it.
//
// Each formatter takes the event's bytes as integers, masks each to the bits it shows and puts the
// numbers behind their labels; the marker lines are fixed texts of 29 characters.
#pragma once

#include "Event.h"
#include "LineText.h"

#include <string_view>

namespace seqfile {

inline constexpr std::string_view kTrackStartLine = "--------(TRACK START)--------";
inline constexpr std::string_view kTrackEndLine = "---------(TRACK END)---------";
inline constexpr std::string_view kMeasureLine = "-----------(MEAS)------------";

LineText ShortTimeLine(int p1);
LineText LongTimeLine(int p1, int p2);
LineText ShortNoteLine(int p1, int p2, int p3);
LineText ShortNote40Line(int p1, int p2);
LineText LongNoteLine(int p1, int p2, int p3, int p4);
LineText LongNote40Line(int p1, int p2, int p3);
LineText PolyAfterTouchLine(int p1, int p2, int p3);
LineText ControlChangeLine(int p1, int p2, int p3);
LineText ProgramChangeLine(int p1, int p2);
LineText ChannelAfterTouchLine(int p1, int p2);
LineText WideControlChangeLine(int p1, int p2, int p3);

// The line of any event; empty for the skipped byte, which has none.
LineText EventLine(const Event &event);

// "000C": where the event starts, four upper-case hexadecimal digits.
LineText OffsetText(const Event &event);
// "C1 05 3C 64": the event's bytes, upper-case hexadecimal pairs separated by one space.
LineText BytesText(const Event &event);
// "000C  C1 05 3C 64  ": offset, two spaces, the bytes padded to the width of four, two spaces.
LineText ByteColumns(const Event &event);

// Inline: the window formats a line per event, and a call per line would cost a tenth of a listing.

inline LineText ShortTimeLine(int p1)
{
    LineText line;
    line << " Short Time: ";
    line.Decimal(p1 & 0x7F, 3);
    return line;
}

// Times of 10000 and more take five digits.
inline LineText LongTimeLine(int p1, int p2)
{
    LineText line;
    line << " Long Time: ";
    line.Decimal((p1 & 0x7F) * 128 + (p2 & 0x7F), 4);
    return line;
}

inline LineText ShortNoteLine(int p1, int p2, int p3)
{
    LineText line;
    line << " ShortNote Duration(HEX): ";
    line.Hex(p1 & 0x3F, 2) << "   NoteNumber(HEX):";
    line.Hex(p2 & 0x7F, 2) << "   Velocity:";
    line.Decimal(p3 & 0x7F, 3);
    return line;
}

inline LineText ShortNote40Line(int p1, int p2)
{
    LineText line;
    line << " ShortNote40 Duration(HEX): ";
    line.Hex(p1 & 0x3F, 2) << "   NoteNumber(HEX):";
    line.Hex(p2 & 0x7F, 2);
    return line;
}

inline LineText LongNoteLine(int p1, int p2, int p3, int p4)
{
    LineText line;
    line << " LongNote Duration(HEX): ";
    line.Hex((p1 & 0x1F) * 128 + (p2 & 0x7F), 3) << "   NoteNumber(HEX):";
    line.Hex(p3 & 0x7F, 2) << "   Velocity:";
    line.Decimal(p4 & 0x7F, 3);
    return line;
}

// Its note number is labelled without "(HEX)", though written in hexadecimal like the others.
inline LineText LongNote40Line(int p1, int p2, int p3)
{
    LineText line;
    line << " LongNote40 Duration(HEX): ";
    line.Hex((p1 & 0x1F) * 128 + (p2 & 0x7F), 3) << "   NoteNumber:";
    line.Hex(p3 & 0x7F, 2);
    return line;
}

inline LineText PolyAfterTouchLine(int p1, int p2, int p3)
{
    LineText line;
    line << " PolyphonicAfterTouch(HEX): ";
    line.Hex(p1 & 0xFF, 2) << "   NoteNumber(HEX):";
    line.Hex(p2 & 0x7F, 2) << "   Velocity(HEX):";
    line.Hex(p3 & 0x7F, 2);
    return line;
}

inline LineText ControlChangeLine(int p1, int p2, int p3)
{
    LineText line;
    line << " ControlChange(HEX): ";
    line.Hex(p1 & 0xFF, 2) << "   Control(HEX):";
    line.Hex(p2 & 0x7F, 2) << "   Velocity(HEX):";
    line.Hex(p3 & 0x7F, 2);
    return line;
}

inline LineText ProgramChangeLine(int p1, int p2)
{
    LineText line;
    line << " ProgramChange(HEX): ";
    line.Hex(p1 & 0xFF, 2) << "   Number(HEX):";
    line.Hex(p2 & 0x7F, 2);
    return line;
}

inline LineText ChannelAfterTouchLine(int p1, int p2)
{
    LineText line;
    line << " ChannelAfterTouch(HEX): ";
    line.Hex(p1 & 0xFF, 2) << "   Velocity(HEX):";
    line.Hex(p2 & 0x7F, 2);
    return line;
}

// The 14-bit value takes two to four hexadecimal digits, so the line is 42 to 44 characters long.
inline LineText WideControlChangeLine(int p1, int p2, int p3)
{
    LineText line;
    line << " ControlChange(HEX): ";
    line.Hex(p1 & 0xFF, 2) << "   Velocity(HEX):";
    line.Hex((p2 & 0x7F) * 128 + (p3 & 0x7F), 2);
    return line;
}

} // namespace seqfile
