// The line of each event: masks, labels and number formats, the marker lines, and the offset and
// byte columns beside a line.
#include "format/EventLines.h"

#include "DemoListing.h"
#include "TestFiles.h"
#include "format/EventWalk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

namespace {

using seqfile::LineText;

// Copies the line's view into a std::string, so it can be compared with the expected literals and
// its size can be taken.
std::string Text(const LineText &line)
{
    return std::string(line.View());
}

// One case for CheckLines: the name SCOPED_TRACE shows on failure, the formatted line, and the
// exact text it must equal.
struct LineRow
{
    const char *name;
    LineText line;
    const char *expected;
};

// Each row runs under its own SCOPED_TRACE, and EXPECT_EQ carries on after a mismatch, so one run
// names every failing row.
void CheckLines(const std::vector<LineRow> &rows)
{
    for (const LineRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Text(row.line), row.expected);
    }
}

TEST(EventLines, WorkedExamples)
{
    const struct
    {
        const char *name;
        LineText line;
        const char *expected;
        // Expected character count of the line, so the width each format produces is written out,
        // e.g. 64 for both note lines that carry a velocity.
        std::size_t length;
    } rows[] = {
        {"short time 8C", seqfile::ShortTimeLine(0x8C), " Short Time: 012", 16},
        {"long time 03 10", seqfile::LongTimeLine(0x03, 0x10), " Long Time: 0400", 16},
        {"long time 7F 7F: five digits", seqfile::LongTimeLine(0x7F, 0x7F), " Long Time: 16383",
            17},
        {"short note C5 3C 64", seqfile::ShortNoteLine(0xC5, 0x3C, 0x64),
            " ShortNote Duration(HEX): 05   NoteNumber(HEX):3C   Velocity:100", 64},
        {"short note 40 1E 40", seqfile::ShortNote40Line(0x1E, 0x40),
            " ShortNote40 Duration(HEX): 1E   NoteNumber(HEX):40", 51},
        {"long note 02 05 45 50", seqfile::LongNoteLine(0x02, 0x05, 0x45, 0x50),
            " LongNote Duration(HEX): 105   NoteNumber(HEX):45   Velocity:080", 64},
        {"long note 40 21 7F 30", seqfile::LongNote40Line(0x21, 0x7F, 0x30),
            " LongNote40 Duration(HEX): 0FF   NoteNumber:30", 46},
        {"poly after-touch FA 3C 20", seqfile::PolyAfterTouchLine(0xFA, 0x3C, 0x20),
            " PolyphonicAfterTouch(HEX): FA   NoteNumber(HEX):3C   Velocity(HEX):20", 70},
        {"control change FB 07 64", seqfile::ControlChangeLine(0xFB, 0x07, 0x64),
            " ControlChange(HEX): FB   Control(HEX):07   Velocity(HEX):64", 60},
        {"program change FC 0A", seqfile::ProgramChangeLine(0xFC, 0x0A),
            " ProgramChange(HEX): FC   Number(HEX):0A", 40},
        {"channel after-touch FD 33", seqfile::ChannelAfterTouchLine(0xFD, 0x33),
            " ChannelAfterTouch(HEX): FD   Velocity(HEX):33", 46},
        {"wide control change FE 40 00", seqfile::WideControlChangeLine(0xFE, 0x40, 0x00),
            " ControlChange(HEX): FE   Velocity(HEX):2000", 44},
        {"wide control change FE 00 05", seqfile::WideControlChangeLine(0xFE, 0x00, 0x05),
            " ControlChange(HEX): FE   Velocity(HEX):05", 42},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Text(row.line), row.expected);
        EXPECT_EQ(Text(row.line).size(), row.length);
    }
}

// Each marker is its label padded with dashes to 29 characters: 8+13+8 for TRACK START, 9+11+9 for
// TRACK END and 11+6+12 for MEAS.
TEST(EventLines, MarkerLinesAre29Characters)
{
    const struct
    {
        const char *name;
        std::string_view line;
        const char *expected;
    } rows[] = {
        {"track start", seqfile::kTrackStartLine, "--------(TRACK START)--------"},
        {"track end", seqfile::kTrackEndLine, "---------(TRACK END)---------"},
        {"measure", seqfile::kMeasureLine, "-----------(MEAS)------------"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.line, row.expected);
        // 29u is unsigned to match the size_t from size().
        EXPECT_EQ(row.line.size(), 29u);
    }
}

// Data bytes keep their low seven bits: 0x80 gives 0, 0xFF gives 127, and long time 81 82 gives
// 1*128+2 = 130. Durations keep six bits in a short note and five high bits in a long one, so 1F
// 7F gives 31*128+127 = 4095 = FFF. The first parameter keeps eight bits, so 0x1B0 prints as B0.
// The wide value takes as many hex digits as it needs, at least two: 255 is FF, 4095 is FFF and
// 16383 is 3FFF.
TEST(EventLines, MasksAndDigitCounts)
{
    CheckLines({
        {"short time drops bit 7", seqfile::ShortTimeLine(0x80), " Short Time: 000"},
        {"short time at most 127", seqfile::ShortTimeLine(0xFF), " Short Time: 127"},
        {"long time low part only", seqfile::LongTimeLine(0, 0x7F), " Long Time: 0127"},
        {"long time masks both", seqfile::LongTimeLine(0x81, 0x82), " Long Time: 0130"},
        {"short duration keeps 6 bits", seqfile::ShortNoteLine(0x40, 0x80, 0xFF),
            " ShortNote Duration(HEX): 00   NoteNumber(HEX):00   Velocity:127"},
        {"long duration bit 5 dropped", seqfile::LongNoteLine(0x20, 0, 0, 0),
            " LongNote Duration(HEX): 000   NoteNumber(HEX):00   Velocity:000"},
        {"long duration largest", seqfile::LongNoteLine(0x1F, 0x7F, 0x7F, 0x7F),
            " LongNote Duration(HEX): FFF   NoteNumber(HEX):7F   Velocity:127"},
        {"long note 40 bit 5 dropped", seqfile::LongNote40Line(0x20, 0, 0xBC),
            " LongNote40 Duration(HEX): 000   NoteNumber:3C"},
        {"long note 40 largest", seqfile::LongNote40Line(0x1F, 0x7F, 0x7F),
            " LongNote40 Duration(HEX): FFF   NoteNumber:7F"},
        {"p1 above a byte shows its low 8 bits", seqfile::ProgramChangeLine(0x1B0, 0x8A),
            " ProgramChange(HEX): B0   Number(HEX):0A"},
        {"after-touch p1 low 8 bits", seqfile::PolyAfterTouchLine(0x1B0, 0x13C, 0xA0),
            " PolyphonicAfterTouch(HEX): B0   NoteNumber(HEX):3C   Velocity(HEX):20"},
        {"control p1 low 8 bits", seqfile::ControlChangeLine(0x1B0, 0xFF, 0x80),
            " ControlChange(HEX): B0   Control(HEX):7F   Velocity(HEX):00"},
        {"channel after-touch masks velocity", seqfile::ChannelAfterTouchLine(0xFD, 0xC0),
            " ChannelAfterTouch(HEX): FD   Velocity(HEX):40"},
        {"wide value of three digits", seqfile::WideControlChangeLine(0xFE, 0x1F, 0x7F),
            " ControlChange(HEX): FE   Velocity(HEX):FFF"},
        {"wide value of four digits", seqfile::WideControlChangeLine(0xFE, 0xFF, 0xFF),
            " ControlChange(HEX): FE   Velocity(HEX):3FFF"},
        {"wide value just below three digits", seqfile::WideControlChangeLine(0xFE, 0x01, 0x7F),
            " ControlChange(HEX): FE   Velocity(HEX):FF"},
    });
}

// Every value a formatter can be given once masked, against printf's own output.
TEST(EventLines, NumbersMatchPrintfForEveryByte)
{
    // Large enough for the longest expected line here, about 70 characters.
    char expected[100];
    for (int high = 0; high < 256; ++high) {
        // Low steps by five to keep the run short; 0 and 255 = 5*51 are both reached, so each of
        // the 256 high bytes meets 52 low bytes.
        for (int low = 0; low < 256; low += 5) {
            // Reference value built from the masks, e.g. high 0x81 with low 0x85 gives 1*128+5 =
            // 133, expected as 0133.
            std::snprintf(
                expected, sizeof expected, " Long Time: %04d", (high & 0x7F) * 128 + (low & 0x7F));
            // ASSERT ends the test at the first mismatch instead of reporting thousands of
            // failures from one fault.
            ASSERT_EQ(Text(seqfile::LongTimeLine(high, low)), expected);
            std::snprintf(expected, sizeof expected, " ControlChange(HEX): FE   Velocity(HEX):%02X",
                (high & 0x7F) * 128 + (low & 0x7F));
            ASSERT_EQ(Text(seqfile::WideControlChangeLine(0xFE, high, low)), expected);
            // High serves as both the first byte and the note byte: the duration takes its low
            // five bits times 128, and the note takes its low seven.
            std::snprintf(expected, sizeof expected,
                " LongNote40 Duration(HEX): %03X   NoteNumber:%02X",
                (high & 0x1F) * 128 + (low & 0x7F), high & 0x7F);
            ASSERT_EQ(Text(seqfile::LongNote40Line(high, low, high)), expected);
        }
        // Each short note field comes from one byte, so the outer loop alone covers every value.
        std::snprintf(expected, sizeof expected,
            " ShortNote Duration(HEX): %02X   NoteNumber(HEX):%02X   Velocity:%03d", high & 0x3F,
            high & 0x7F, high & 0x7F);
        ASSERT_EQ(Text(seqfile::ShortNoteLine(high, high, high)), expected);
    }
}

// A track with every kind of event, listed as the dump shows it: columns, then the line.
TEST(EventLines, EveryKindOfEventWithItsColumns)
{
    // F0 00 | 05 | 10 20 | 83 3C 40 | 9E C0 | C1 05 3C 64 | C1 05 BC | F5 | F8 (skipped) |
    // FA 3C 10 | FB 07 64 | FC 12 | FD 40 | FE 01 02 | 30 (short: F2 follows) | F2
    const Bytes track = {0xF0, 0x00, 0x05, 0x10, 0x20, 0x83, 0x3C, 0x40, 0x9E, 0xC0, 0xC1, 0x05,
        0x3C, 0x64, 0xC1, 0x05, 0xBC, 0xF5, 0xF8, 0xFA, 0x3C, 0x10, 0xFB, 0x07, 0x64, 0xFC, 0x12,
        0xFD, 0x40, 0xFE, 0x01, 0x02, 0x30, 0xF2};
    // Numbered lines start with a space after the 19-character columns and markers do not, so
    // markers stand one column further left. 05 10 is 5*128+16 = 656, C1 05 gives 1*128+5 = 0x085,
    // FE 01 02 gives 1*128+2 = 0x82, and the lone 0x30 is 48.
    const std::vector<std::string> expected = {
        "0000  F0 00        --------(TRACK START)--------",
        "0002  05 10         Long Time: 0656",
        "0004  20            Short Time: 032",
        "0005  83 3C 40      ShortNote Duration(HEX): 03   NoteNumber(HEX):3C   Velocity:064",
        "0008  9E C0         ShortNote40 Duration(HEX): 1E   NoteNumber(HEX):40",
        "000A  C1 05 3C 64   LongNote Duration(HEX): 085   NoteNumber(HEX):3C   Velocity:100",
        "000E  C1 05 BC      LongNote40 Duration(HEX): 085   NoteNumber:3C",
        "0011  F5           -----------(MEAS)------------",
        // 0x12 is the skipped byte: no line, and the next offset moves past it
        "0013  FA 3C 10      PolyphonicAfterTouch(HEX): FA   NoteNumber(HEX):3C   Velocity(HEX):10",
        "0016  FB 07 64      ControlChange(HEX): FB   Control(HEX):07   Velocity(HEX):64",
        "0019  FC 12         ProgramChange(HEX): FC   Number(HEX):12",
        "001B  FD 40         ChannelAfterTouch(HEX): FD   Velocity(HEX):40",
        "001D  FE 01 02      ControlChange(HEX): FE   Velocity(HEX):82",
        "0020  30            Short Time: 048",
        "0021  F2           ---------(TRACK END)---------",
    };
    std::vector<std::string> lines;
    // Index 0 matches the track number 00 in the head F0 00.
    seqfile::EventWalk walk(seqfile::ByteView(track), 0);
    seqfile::Event event;
    while (walk.Next(event)) {
        // A Skip has no line, so it is left out of the listing instead of adding an empty one.
        if (event.Kind != seqfile::EventKind::Skip)
            lines.push_back(Text(seqfile::ByteColumns(event)) + Text(seqfile::EventLine(event)));
    }
    EXPECT_EQ(lines, expected);
}

// The demo's first track, line by line with each event's offset and bytes.
TEST(EventLines, DemoTrack)
{
    // Unlike the previous test, no event is filtered out here, so every event the walk yields
    // needs its own entry in kDemoTrack1, both text and tip.
    std::vector<std::string> lines, tips;
    seqfile::EventWalk walk(
        seqfile::ByteView(kDemoTrack1Bytes, int(std::size(kDemoTrack1Bytes))), 0);
    seqfile::Event event;
    while (walk.Next(event)) {
        lines.push_back(Text(seqfile::EventLine(event)));
        // The tip joins the unpadded offset and bytes with two spaces, unlike the fixed-width
        // ByteColumns.
        tips.push_back(Text(seqfile::OffsetText(event)) + "  " + Text(seqfile::BytesText(event)));
    }
    std::vector<std::string> expectedLines, expectedTips;
    for (const DemoLine &line : kDemoTrack1) {
        expectedLines.push_back(line.text);
        expectedTips.push_back(line.tip);
    }
    EXPECT_EQ(lines, expectedLines);
    EXPECT_EQ(tips, expectedTips);
}

// The offset in four hexadecimal digits, the bytes in pairs, and both padded to a fixed width.
TEST(EventLines, OffsetAndByteColumns)
{
    // Each event is built as {offset, bytes, kind, length}. The column is the four-digit offset
    // and two spaces, then the bytes padded with spaces to 19 in all; four bytes take 11
    // characters, so 4+2+11+2 = 19.
    const struct
    {
        const char *name;
        seqfile::Event event;
        const char *offset, *bytes, *columns;
    } rows[] = {
        {"one byte at the start", {0, {0xF2}, seqfile::EventKind::TrackEnd, 1}, "0000", "F2",
            "0000  F2           "},
        {"two bytes", {0x1A, {0x01, 0x30}, seqfile::EventKind::LongTime, 2}, "001A", "01 30",
            "001A  01 30        "},
        {"three bytes", {0xABC, {0xFB, 0x07, 0x64}, seqfile::EventKind::ControlChange, 3}, "0ABC",
            "FB 07 64", "0ABC  FB 07 64     "},
        {"four bytes fill the column",
            {0xFFFB, {0xC1, 0x05, 0x3C, 0x64}, seqfile::EventKind::LongNote, 4}, "FFFB",
            "C1 05 3C 64", "FFFB  C1 05 3C 64  "},
        {"only the event's own bytes",
            {0x10, {0x05, 0x80, 0x80, 0x80}, seqfile::EventKind::ShortTime, 1}, "0010", "05",
            "0010  05           "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Text(seqfile::OffsetText(row.event)), row.offset);
        EXPECT_EQ(Text(seqfile::BytesText(row.event)), row.bytes);
        EXPECT_EQ(Text(seqfile::ByteColumns(row.event)), row.columns);
        // The width stays 19 whatever the event's length, so the line text always starts at the
        // same column.
        EXPECT_EQ(Text(seqfile::ByteColumns(row.event)).size(), 19u);
    }
}

// The skipped byte has no line; the markers have theirs.
TEST(EventLines, LinesOfEventsWithoutNumbers)
{
    // A Skip gives an empty line, and the markers give their fixed text whatever their offset.
    CheckLines({
        {"skipped byte", seqfile::EventLine({5, {0xF8}, seqfile::EventKind::Skip, 1}), ""},
        {"track start", seqfile::EventLine({0, {0xF0, 0x00}, seqfile::EventKind::TrackStart, 2}),
            "--------(TRACK START)--------"},
        {"track end", seqfile::EventLine({9, {0xF2}, seqfile::EventKind::TrackEnd, 1}),
            "---------(TRACK END)---------"},
        {"measure", seqfile::EventLine({3, {0xF5}, seqfile::EventKind::Measure, 1}),
            "-----------(MEAS)------------"},
    });
}

} // namespace
