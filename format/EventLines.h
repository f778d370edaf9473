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

} // namespace seqfile
