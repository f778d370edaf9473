// The window's fourteen line members: each appends its line at the end of the list. The lines'
// masks, labels and number formats are the format's own tests.
#include "ListingLines.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh window, so its list starts empty and Window.Lines() holds only the lines
// that test added.
class EventLines : public ::testing::Test
{
protected:
    TestWindow Window;
    // F refers into Window, which is declared first and so is built before this reference is
    // bound.
    TForm1 &F = Window.Form();
};

TEST_F(EventLines, WorkedExamplesInOrder)
{
    // 0x8C is 140, and the line shows 12 (140 less 128) with three digits.
    F.AddShortTimeLine(0x8C);
    // The two bytes give 3 * 128 + 16 = 400 in four digits; the 0x7F pair gives 127 * 128 + 127 =
    // 16383, which takes five.
    F.AddLongTimeLine(0x03, 0x10);
    F.AddLongTimeLine(0x7F, 0x7F);
    F.AddShortNoteLine(0xC5, 0x3C, 0x64);
    F.AddShortNote40Line(0x1E, 0x40);
    // Duration 0x105 is 0x02 shifted left by 7 plus 0x05 (256 + 5 = 261); velocity 0x50 prints in
    // decimal as 080.
    F.AddLongNoteLine(0x02, 0x05, 0x45, 0x50);
    F.AddLongNote40Line(0x21, 0x7F, 0x30);
    F.AddPolyAfterTouchLine(0xFA, 0x3C, 0x20);
    F.AddControlChangeLine(0xFB, 0x07, 0x64);
    F.AddProgramChangeLine(0xFC, 0x0A);
    F.AddChannelAfterTouchLine(0xFD, 0x33);
    // 0x40 shifted left by 7 is 0x2000; with a zero first byte only the second shows, as 05.
    F.AddWideControlChangeLine(0xFE, 0x40, 0x00);
    F.AddWideControlChangeLine(0xFE, 0x00, 0x05);
    const std::vector<std::string> expected = {
        " Short Time: 012",
        " Long Time: 0400",
        " Long Time: 16383",
        " ShortNote Duration(HEX): 05   NoteNumber(HEX):3C   Velocity:100",
        " ShortNote40 Duration(HEX): 1E   NoteNumber(HEX):40",
        " LongNote Duration(HEX): 105   NoteNumber(HEX):45   Velocity:080",
        " LongNote40 Duration(HEX): 0FF   NoteNumber:30",
        " PolyphonicAfterTouch(HEX): FA   NoteNumber(HEX):3C   Velocity(HEX):20",
        " ControlChange(HEX): FB   Control(HEX):07   Velocity(HEX):64",
        " ProgramChange(HEX): FC   Number(HEX):0A",
        " ChannelAfterTouch(HEX): FD   Velocity(HEX):33",
        " ControlChange(HEX): FE   Velocity(HEX):2000",
        " ControlChange(HEX): FE   Velocity(HEX):05",
    };
    EXPECT_EQ(Window.Lines(), expected);
    // Exact lengths pin the spacing: " Short Time: 012" is 16 characters, and on a mismatch the
    // line itself is printed.
    const std::size_t lengths[] = {16, 16, 17, 64, 51, 64, 46, 70, 60, 40, 46, 44, 42};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i].size(), lengths[i]) << expected[i];
}

TEST_F(EventLines, MarkerLines)
{
    F.AddTrackStartLine();
    F.AddTrackEndLine();
    F.AddMeasureLine();
    EXPECT_EQ(Window.Lines(), (std::vector<std::string> {kStart, kEnd, kMeasure}));
}

// A marker, an event line and another marker, checked in call order, show that appending never
// reorders or drops what came before.
TEST_F(EventLines, EachCallAppendsAtTheEndAndKeepsEarlierLines)
{
    F.AddMeasureLine();
    F.AddShortTimeLine(1);
    F.AddTrackEndLine();
    EXPECT_EQ(Window.Lines(), (std::vector<std::string> {kMeasure, " Short Time: 001", kEnd}));
}

} // namespace
