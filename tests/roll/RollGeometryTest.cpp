// Where the piano roll draws a track: note bars, bar lines and lane marks for a small track at a
// known zoom, the note under a point, and the keyboard's note names.
#include "roll/RollGeometry.h"

#include "RollTracks.h"

#include <gtest/gtest.h>

#include <vector>

using seqfile::TimedEvent;
using seqfile::TimedKind;

namespace {

struct NoteOut
{
    RollRect Rect;
    int Line;
};

struct GeometryCase
{
    const char *Name;
    RollScale Scale;
    std::vector<TimedEvent> Events;
    std::vector<NoteOut> Notes;
    std::vector<int> BarXs; // numbered 1, 2, ... in this order
    std::vector<int> MarkXs;
    int Lowest;
    int Highest;
    int MeasureTicks;
};

// 96 ticks a measure at 4 pixels a tick: a measure is 384 pixels wide, a quarter 96. Rows of 10
// pixels from note 127 at the top: note 60 (C4) has its row at y 670, note 72 at 550.
TEST(RollGeometry, NotesBarsAndMarksAtAKnownZoom)
{
    const RollScale fourPixels {4.0, 10};
    const std::vector<GeometryCase> cases = {
        {"QuarterNoteAtTheStartOfTheFirstMeasure", fourPixels,
            {Mark(1, 0), Note(2, 0, 60, 100, 24), Mark(4, 96)}, {{{0, 670, 96, 10}, 2}}, {0, 384},
            {}, 60, 60, 96},
        {"NotesOfTheSecondMeasureAtTheirPitch", fourPixels,
            {Mark(1, 0), Mark(3, 96), Note(4, 120, 72, 64, 48), Note(5, 120, 59, 1, 96),
                Mark(7, 192)},
            {{{480, 550, 192, 10}, 4}, {{480, 680, 384, 10}, 5}}, {0, 384, 768}, {}, 59, 72, 96},
        {"OtherEventsAreLaneMarks", fourPixels,
            {Other(1, 0, TimedKind::ProgramChange), Other(3, 48, TimedKind::ControlChange),
                Other(4, 48, TimedKind::PitchBend), Other(6, 72, TimedKind::KeyPressure),
                Other(7, 72, TimedKind::ChannelPressure)},
            {}, {}, {0, 192, 192, 288, 288}, -1, -1, 0},
        // At a quarter pixel a tick the same measure is 24 pixels; a one-tick note keeps one pixel.
        {"ZoomedOutANoteStaysVisible", {0.25, 6},
            {Mark(1, 0), Note(2, 0, 127, 50, 1), Note(3, 96, 0, 50, 24), Mark(4, 192)},
            {{{0, 0, 1, 6}, 2}, {{24, 762, 6, 6}, 3}}, {0, 48}, {}, 0, 127, 192},
        // Two marks at one tick are two bar lines; the measure length is the first distance > 0.
        {"MarksAtOneTick", fourPixels, {Mark(1, 0), Mark(2, 0), Mark(4, 48), Mark(6, 144)}, {},
            {0, 0, 192, 576}, {}, -1, -1, 48},
    };
    for (const GeometryCase &row : cases) {
        SCOPED_TRACE(row.Name);
        const RollLayout layout = LayOutRoll(Track(row.Events), row.Scale);
        ASSERT_EQ(layout.Notes.size(), row.Notes.size());
        for (std::size_t i = 0; i < row.Notes.size(); ++i) {
            EXPECT_EQ(layout.Notes[i].Rect, row.Notes[i].Rect) << "note " << i;
            EXPECT_EQ(layout.Notes[i].Line, row.Notes[i].Line) << "note " << i;
        }
        std::vector<int> bars, numbers, expectedNumbers, marks;
        for (const RollBar &bar : layout.Bars) {
            bars.push_back(bar.X);
            numbers.push_back(bar.Number);
            expectedNumbers.push_back(int(expectedNumbers.size()) + 1);
        }
        for (const RollMark &mark : layout.Marks)
            marks.push_back(mark.X);
        EXPECT_EQ(bars, row.BarXs);
        EXPECT_EQ(numbers, expectedNumbers);
        EXPECT_EQ(marks, row.MarkXs);
        EXPECT_EQ(layout.LowestNote, row.Lowest);
        EXPECT_EQ(layout.HighestNote, row.Highest);
        EXPECT_EQ(layout.MeasureTicks, row.MeasureTicks);
        EXPECT_EQ(layout.Height, 128 * row.Scale.RowHeight);
    }
}

TEST(RollGeometry, WidthReachesTheEndOfTheLastNote)
{
    // A long note begun early ends after a later short one: 4 px a tick, 0..400 and 40..80.
    const RollLayout layout
        = LayOutRoll(Track({Note(1, 0, 60, 100, 100), Note(2, 10, 62, 100, 10)}), {4.0, 10});
    EXPECT_EQ(layout.Width, 400);
}

TEST(RollGeometry, NoteAtAPoint)
{
    // Two notes on the C4 row (y 670..679): 0..96 and 48..144 overlapping; one on D4 (y 650).
    const RollLayout layout = LayOutRoll(
        Track({Note(1, 0, 60, 100, 24), Note(2, 12, 60, 100, 24), Note(3, 12, 62, 100, 24)}),
        {4.0, 10});
    struct Probe
    {
        const char *Name;
        int X, Y, Note;
    };
    const Probe probes[] = {
        {"FirstNoteAlone", 10, 675, 0},
        {"OverlapGivesTheOneDrawnLast", 60, 675, 1},
        {"PastBothEnds", 144, 675, -1},
        {"LastColumnOfTheSecond", 143, 679, 1},
        {"OtherRow", 60, 655, 2},
        {"RowBetween", 60, 665, -1},
        {"LeftOfEverything", -1, 675, -1},
    };
    for (const Probe &probe : probes) {
        SCOPED_TRACE(probe.Name);
        EXPECT_EQ(NoteAt(layout, probe.X, probe.Y), probe.Note);
    }
}

TEST(RollGeometry, NoteNamesWithC4At60)
{
    const std::pair<int, const char *> names[] = {{60, "C4"}, {61, "C#4"}, {69, "A4"}, {71, "B4"},
        {72, "C5"}, {0, "C-1"}, {11, "B-1"}, {12, "C0"}, {127, "G9"}};
    for (const auto &[note, name] : names)
        EXPECT_EQ(NoteName(note), name) << note;
}

} // namespace
