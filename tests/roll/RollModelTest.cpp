// The piano roll's rules without a screen: the opening view, the zoom and its limits, what lies
// under a point, the ruler and the lane, the selection both ways, the cursor and its paging, Home
// and End, and what the roll says.
#include "roll/RollModel.h"

#include "DemoListing.h"
#include "RollTracks.h"
#include "TestWindow.h"
#include "roll/RollTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using seqfile::TimedEvent;
using seqfile::TimedKind;

namespace {

// A viewport of 444 x 258 leaves a notes area of 400 x 220 at (44, 20): keys 44 wide, a ruler of
// 20 above, a lane of 18 below.
constexpr int kWidth = 444;
constexpr int kHeight = 258;

// Eight measures of 96 ticks (marks at 0, 96, .. 768) and two notes: C4 (60) at tick 0 and B4
// (71) at tick 48, each 48 ticks long.
seqfile::TrackTimeline EightMeasures()
{
    std::vector<TimedEvent> events {Mark(0, 0), Note(1, 0, 60, 100, 48), Note(2, 48, 71, 100, 48)};
    for (int measure = 1; measure <= 8; ++measure)
        events.push_back(Mark(2 + measure, 96 * measure));
    return Track(events);
}

TRollModel Fitted(const seqfile::TrackTimeline &track, double deviceScale = 1.0, int width = kWidth,
    int height = kHeight)
{
    TRollModel model(deviceScale);
    model.SetViewportSize(width, height);
    model.SetTrack(track);
    model.FitStart();
    return model;
}

struct OpeningCase
{
    const char *Name;
    seqfile::TrackTimeline Track;
    double DeviceScale;
    int Width, Height;
    double TickWidth;
    int RowHeight;
    int ScrollY;
};

TEST(RollModel, OpeningViewShowsFourMeasuresAndThePitchRangeInTheMiddle)
{
    const OpeningCase cases[] = {
        // 4 x 96 ticks over 400 - 40 pixels of room; 60..71 and two rows each side: 16 rows of
        // 220 / 16 = 13; the middle note 66 at y 61 x 13 = 793, less half the area's 110.
        {"FourMeasuresOfAnEightMeasureTrack", EightMeasures(), 1.0, kWidth, kHeight, 360.0 / 384,
            13, 683},
        // No marks: a measure of 192 ticks; a track shorter than it shows one measure. One note:
        // 5 rows of 44 pixels, no more than 22.
        {"WithoutMarksOneMeasureOf192Ticks", Track({Note(0, 0, 60, 100, 24)}), 1.0, kWidth, kHeight,
            360.0 / 192, 22, 67 * 22 - 110},
        // No note: 24 rows around C4.
        {"NoNotesShowTwoOctavesAroundC4", Track({Other(0, 0, TimedKind::ProgramChange)}), 1.0,
            kWidth, kHeight, 360.0 / 192, 9, 67 * 9 - 110},
        // Every pitch: 132 rows do not fit; rows are never lower than 6.
        {"EveryPitchAtTheLowestRows", Track({Note(0, 0, 0, 100, 24), Note(1, 0, 127, 100, 24)}),
            1.0, kWidth, kHeight, 360.0 / 192, 6, 63 * 6 - 110},
        // The top note's middle is above the view's top: the view starts at the top.
        {"TopNoteStopsAtTheTop", Track({Note(0, 0, 127, 100, 24)}), 1.0, kWidth, kHeight,
            360.0 / 192, 22, 0},
        // One long measure: the track, shorter than four of them, is shown whole.
        {"ATrackShorterThanFourMeasures", Track({Mark(0, 0), Mark(1, 10000)}), 1.0, kWidth, kHeight,
            360.0 / 10001, 9, 67 * 9 - 110},
        // No room at all: the narrowest tick, 1/256 of a pixel.
        {"NarrowViewportStopsAtTheNarrowestTick", EightMeasures(), 1.0, 60, kHeight, 1.0 / 256, 13,
            683},
        // At 150 %: keys 66, ruler 30, lane 27, room 60: an area of 600 x 300 in 666 x 357;
        // 540 / 384 a tick, rows of 300 / 16 = 18, 61 x 18 - 150.
        {"AtOneAndAHalfTheFixedPartsGrow", EightMeasures(), 1.5, 666, 357, 540.0 / 384, 18, 948},
    };
    for (const OpeningCase &row : cases) {
        SCOPED_TRACE(row.Name);
        const TRollModel model = Fitted(row.Track, row.DeviceScale, row.Width, row.Height);
        EXPECT_DOUBLE_EQ(model.Scale().TickWidth, row.TickWidth);
        EXPECT_EQ(model.Scale().RowHeight, row.RowHeight);
        EXPECT_EQ(model.ScrollX(), 0);
        EXPECT_EQ(model.ScrollY(), row.ScrollY);
        EXPECT_EQ(model.StepY(), row.RowHeight);
    }
}

TEST(RollModel, FixedPartsAtADeviceScale)
{
    const RollMetrics plain = RollMetrics::At(1.0);
    EXPECT_EQ(plain.KeysWidth, 44);
    EXPECT_EQ(plain.RulerHeight, 20);
    EXPECT_EQ(plain.LaneHeight, 18);
    const RollMetrics doubled = RollMetrics::At(2.0);
    EXPECT_EQ(doubled.KeysWidth, 88);
    EXPECT_EQ(doubled.RulerHeight, 40);
    EXPECT_EQ(doubled.LaneHeight, 36);
    EXPECT_EQ(doubled.EndRoom, 80);
    EXPECT_EQ(doubled.TimeStep, 40);
    TRollModel model(2.0);
    model.SetViewportSize(500, 300);
    EXPECT_EQ(model.NotesArea(), (RollRect {88, 40, 412, 224}));
    EXPECT_EQ(model.Scale().RowHeight, 16);
}

TEST(RollModel, ZoomStopsAtItsLimits)
{
    TRollModel model = Fitted(EightMeasures());
    for (int step = 0; step < 40; ++step)
        model.ZoomIn();
    EXPECT_EQ(model.Scale().TickWidth, 64);
    EXPECT_FALSE(model.ZoomIn());
    EXPECT_TRUE(model.ZoomOut());
    EXPECT_DOUBLE_EQ(model.Scale().TickWidth, 64 / 1.25);
    for (int step = 0; step < 80; ++step)
        model.ZoomOut();
    EXPECT_EQ(model.Scale().TickWidth, 1.0 / 256);
    EXPECT_FALSE(model.ZoomOut());
    EXPECT_FALSE(model.ZoomByWheel(0, 100)) << "a turn of nothing zooms nothing";
    EXPECT_TRUE(model.ZoomByWheel(120, 100));
    EXPECT_DOUBLE_EQ(model.Scale().TickWidth, 1.25 / 256);
}

TEST(RollModel, ZoomKeepsTheTickUnderTheAnchor)
{
    TRollModel model = Fitted(EightMeasures());
    // 100 columns into the area at 0.9375 a tick: tick 106.67 stays under column 144.
    ASSERT_EQ(model.TickAt(144), 106);
    EXPECT_TRUE(model.ZoomTime(2.0, 144));
    EXPECT_DOUBLE_EQ(model.Scale().TickWidth, 1.875);
    EXPECT_EQ(model.ScrollX(), 100);
    EXPECT_EQ(model.TickAt(144), 106);
    // Left of the notes the anchor is their first column.
    EXPECT_TRUE(model.ZoomTime(0.5, 0));
    EXPECT_EQ(model.ScrollX(), 50);
    EXPECT_EQ(model.TickAt(44), 53);
}

TEST(RollModel, ScrollLimitsReachTheSongsEnd)
{
    TRollModel model = Fitted(EightMeasures());
    // The last mark at 768 ticks: 720 pixels and one, 40 of room, less the area's 400.
    EXPECT_EQ(model.MaxScrollX(), 361);
    EXPECT_EQ(model.MaxScrollY(), 128 * 13 - 220);
    EXPECT_EQ(model.PageX(), 400);
    EXPECT_EQ(model.PageY(), 220);
    model.ScrollTo(5000, -3);
    EXPECT_EQ(model.ScrollX(), 361);
    EXPECT_EQ(model.ScrollY(), 0);
    // A song longer than the track: 1536 ticks are 1440 pixels.
    model.SetSongEnd(1536);
    EXPECT_EQ(model.MaxScrollX(), 1080);
    model.SetScrollX(1000);
    EXPECT_EQ(model.ScrollX(), 1000);
    model.SetSongEnd(0);
    EXPECT_EQ(model.ScrollX(), 361) << "a shorter song takes the view back within it";
    // Shift and the wheel: a notch away scrolls 120 x 20 / 40 = 60 columns back.
    model.ScrollTimeByWheel(120);
    EXPECT_EQ(model.ScrollX(), 301);
    // A smaller viewport goes further.
    model.SetViewportSize(244, kHeight);
    EXPECT_EQ(model.MaxScrollX(), 561);
}

TEST(RollModel, WhatLiesUnderAPoint)
{
    TRollModel model = Fitted(EightMeasures());
    // C4 at layout (0, 871) 45 x 13 shows at (44, 871 + 20 - 683); B4 at (45, 728) at (89, 65).
    struct Probe
    {
        const char *Name;
        int X, Y, Note;
    };
    const Probe probes[] = {
        {"C4", 50, 210, 0},
        {"C4LastColumnAndRow", 88, 220, 0},
        {"RowAboveC4", 50, 207, -1},
        {"B4", 89, 70, 1},
        {"LeftOfB4", 88, 70, -1},
        {"KeysStrip", 30, 210, -1},
        {"Ruler", 50, 10, -1},
        {"Lane", 50, 245, -1},
    };
    for (const Probe &probe : probes) {
        SCOPED_TRACE(probe.Name);
        EXPECT_EQ(model.NoteAt(probe.X, probe.Y), probe.Note);
    }
    EXPECT_EQ(model.NoteRect(0), (RollRect {44, 208, 45, 13}));
    EXPECT_EQ(model.NoteRect(2), RollRect {}) << "no such note";
    model.ScrollTo(20, 683);
    EXPECT_EQ(model.NoteRect(0), (RollRect {44, 208, 25, 13})) << "cut at the keys";
    model.ScrollTo(200, 683);
    EXPECT_EQ(model.NoteRect(0), RollRect {}) << "scrolled out";
    EXPECT_EQ(model.NoteAt(50, 210), -1);
}

TEST(RollModel, RulerClicksChooseTheTickBelow)
{
    const TRollModel model = Fitted(EightMeasures());
    EXPECT_EQ(model.RulerTickAt(144, 5), std::optional<std::int64_t>(106));
    EXPECT_EQ(model.RulerTickAt(44, 19), std::optional<std::int64_t>(0));
    EXPECT_EQ(model.RulerTickAt(144, 20), std::nullopt) << "below the ruler";
    EXPECT_EQ(model.RulerTickAt(43, 5), std::nullopt) << "above the keys";
}

TEST(RollModel, RulerNumbersKeepTheirDistance)
{
    TRollModel model = Fitted(EightMeasures());
    // Bars every 90 columns from 44; labels need 100 columns: every other bar carries its number.
    const auto labels = [&model] {
        std::vector<std::tuple<int, int, bool>> out;
        for (const RollRulerLabel &label : model.RulerLabels(100))
            out.emplace_back(label.X, label.Number, label.Labelled);
        return out;
    };
    using L = std::tuple<int, int, bool>;
    EXPECT_EQ(labels(),
        (std::vector<L> {L {44, 1, true}, L {134, 2, false}, L {224, 3, true}, L {314, 4, false},
            L {404, 5, true}}));
    EXPECT_EQ(model.BarLines(), (std::vector<int> {44, 134, 224, 314, 404}));
    // Scrolled by 100: the first bar's number, a label width left of the area, still shows.
    model.SetScrollX(100);
    EXPECT_EQ(labels(),
        (std::vector<L> {L {-56, 1, true}, L {34, 2, false}, L {124, 3, true}, L {214, 4, false},
            L {304, 5, true}, L {394, 6, false}}));
    EXPECT_EQ(model.BarLines(), (std::vector<int> {124, 214, 304, 394}));
}

TEST(RollModel, LaneMarksInView)
{
    // A program change at 0, a control change at 96, a pitch bend at 768: columns 0, 90, 720.
    TRollModel model = Fitted(Track({Mark(0, 0), Other(1, 0, TimedKind::ProgramChange),
        Other(2, 96, TimedKind::ControlChange), Mark(3, 96), Other(4, 768, TimedKind::PitchBend)}));
    ASSERT_DOUBLE_EQ(model.Scale().TickWidth, 360.0 / 384);
    const auto marks = [&model] {
        std::vector<std::pair<int, TimedKind>> out;
        for (const RollLaneMark &mark : model.LaneMarks())
            out.emplace_back(mark.X, mark.Kind);
        return out;
    };
    using M = std::pair<int, TimedKind>;
    EXPECT_EQ(marks(),
        (std::vector<M> {M {44, TimedKind::ProgramChange}, M {134, TimedKind::ControlChange}}));
    model.SetScrollX(45);
    EXPECT_EQ(marks(), (std::vector<M> {M {89, TimedKind::ControlChange}}));
    model.SetScrollX(361);
    EXPECT_EQ(marks(), (std::vector<M> {M {403, TimedKind::PitchBend}}));
}

TEST(RollModel, ShownNotesAreThoseInView)
{
    TRollModel model = Fitted(EightMeasures());
    std::vector<int> lines;
    for (const RollShownNote &note : model.ShownNotes())
        lines.push_back(note.Line);
    EXPECT_EQ(lines, (std::vector<int> {1, 2}));
    EXPECT_EQ(model.ShownNotes().front().Rect, (RollRect {44, 208, 45, 13}));
    model.SetScrollX(100);
    lines.clear();
    for (const RollShownNote &note : model.ShownNotes())
        lines.push_back(note.Line);
    EXPECT_TRUE(lines.empty());
}

TEST(RollModel, SelectionBothWays)
{
    // Notes on lines 2, 7 and 8 of 13, as in track 1 of the demo.
    TRollModel model;
    model.SetViewportSize(kWidth, kHeight);
    model.SetTrack(Track({Note(2, 5, 60, 64, 3), Other(5, 21, TimedKind::ProgramChange),
        Note(7, 197, 60, 100, 133), Note(8, 197, 60, 64, 133)}));
    // From the roll to the list: a note clicked selects its line.
    EXPECT_EQ(model.LineOf(0), 2);
    EXPECT_EQ(model.LineOf(2), 8);
    EXPECT_EQ(model.LineOf(3), -1);
    EXPECT_EQ(model.LineOf(-1), -1);
    // From the list to the roll: the selected rows, those outside the list ignored.
    const std::vector<bool> lines = SelectedLines(13, {7, 5, 40, -1});
    EXPECT_EQ(lines,
        (std::vector<bool> {false, false, false, false, false, true, false, true, false, false,
            false, false, false}));
    EXPECT_TRUE(model.SetHighlighted(lines).empty());
    EXPECT_FALSE(model.NoteHighlighted(0));
    EXPECT_TRUE(model.NoteHighlighted(1));
    EXPECT_TRUE(model.Highlighted(5));
    EXPECT_FALSE(model.Highlighted(13));
    EXPECT_EQ(model.HighlightChanges({}), std::vector<int> {1});
    const std::vector<bool> before = model.SetHighlighted(SelectedLines(13, {2, 8}));
    EXPECT_EQ(before, lines);
    EXPECT_EQ(model.HighlightChanges(before), (std::vector<int> {0, 1, 2}));
    // Another track starts with nothing highlighted and counts as a new one.
    const int tracks = model.TrackCount();
    model.SetTrack(EightMeasures());
    EXPECT_EQ(model.TrackCount(), tracks + 1);
    EXPECT_FALSE(model.Highlighted(2));
}

TEST(RollModel, CursorPagesTheViewOnlyWhenFollowing)
{
    TRollModel model = Fitted(EightMeasures());
    model.SetSongEnd(3072); // 2880 pixels: the view may go to 2520
    // Tick 100 at 93.75: column 44 + 94; three columns around it.
    EXPECT_TRUE(model.SetCursor(100));
    EXPECT_FALSE(model.SetCursor(100));
    EXPECT_EQ(model.CursorX(), std::optional(138));
    EXPECT_EQ(model.CursorRect(100), (RollRect {137, 0, 3, kHeight}));
    // Out of view: without following nothing moves and no line is drawn.
    model.SetCursor(500);
    EXPECT_EQ(model.ScrollX(), 0);
    EXPECT_EQ(model.CursorX(), std::nullopt);
    // Following, it comes in again a sixteenth of the width from the left: 470 - 25.
    model.SetCursor(501, true);
    EXPECT_EQ(model.ScrollX(), 445);
    EXPECT_EQ(model.CursorX(), std::optional(69));
    model.SetCursor(510, true); // still in view
    EXPECT_EQ(model.ScrollX(), 445);
    model.SetCursor(0, true); // back before the view
    EXPECT_EQ(model.ScrollX(), 0);
    model.SetCursor(3000, true); // near the end the page stops at the limit
    EXPECT_EQ(model.ScrollX(), 2520);
    EXPECT_TRUE(model.SetCursor(std::nullopt));
    EXPECT_EQ(model.Cursor(), std::nullopt);
    EXPECT_EQ(model.CursorX(), std::nullopt);
}

TEST(RollModel, HomeAndEnd)
{
    // 40 notes a measure apart, C4 but the last, E7 (100), far above the others.
    std::vector<TimedEvent> events;
    for (int i = 0; i < 40; ++i) {
        events.push_back(Mark(2 * i, 96 * i));
        events.push_back(Note(2 * i + 1, 96 * i, i == 39 ? 100 : 60, 100, 48));
    }
    TRollModel model = Fitted(Track(events));
    // 60..100: 45 rows of at least 6; the middle, 80, at 47 x 6 - 110.
    ASSERT_EQ(model.Scale().RowHeight, 6);
    ASSERT_EQ(model.ScrollY(), 172);
    model.End();
    // The last note at 3510 less an eighth of the width, but no further than 3555 + 40 - 400; its
    // row (162) above the view: in the middle.
    EXPECT_EQ(model.ScrollX(), 3195);
    EXPECT_EQ(model.ScrollY(), 162 - 110);
    EXPECT_NE(model.NoteRect(39), RollRect {});
    model.Home();
    EXPECT_EQ(model.ScrollX(), 0);
    EXPECT_EQ(model.ScrollY(), 402 - 110);
    EXPECT_NE(model.NoteRect(0), RollRect {});
    model.GoToNote(40); // none: nothing moves
    EXPECT_EQ(model.ScrollY(), 292);
}

TEST(RollTexts, TitleEmptyTextAndDescription)
{
    EXPECT_EQ(RollTitle(2, "/home/someone/my songs/demo.seq"),
        "Piano Roll \u2014 Track 2 \u2014 demo.seq");
    EXPECT_EQ(RollTitle(1, "demo.seq"), "Piano Roll \u2014 Track 1 \u2014 demo.seq");
    EXPECT_EQ(RollTitle(0, ""), "Piano Roll");
    EXPECT_EQ(RollEmptyText(4), "No notes in track 4");
    EXPECT_EQ(RollEmptyText(0), "No track is listed");
    EXPECT_EQ(RollDescription(0, "No notes in track 4"), "No notes in track 4");
    EXPECT_EQ(RollDescription(1, "No notes in track 4"), "1 note");
    EXPECT_EQ(RollDescription(16, ""), "16 notes");
}

// The notes of the demo's track 1 are named by their listing lines, and their description is the
// list's tooltip.
TEST(RollTexts, NotesAreNamedByTheirLines)
{
    TestWindow window;
    window.Load(KESTRO_EXAMPLES "/demo.seq");
    const TForm1 &form = window.Form();
    TRollModel model;
    model.SetTrack(ListedTimeline(form));
    ASSERT_EQ(model.Layout().Notes.size(), 3u);
    const int lines[] = {2, 7, 8};
    for (int note = 0; note < 3; ++note) {
        SCOPED_TRACE(note);
        const int line = model.LineOf(note);
        EXPECT_EQ(line, lines[note]);
        EXPECT_EQ(RollNoteName(form, line), kDemoTrack1[line].text);
        EXPECT_EQ(RollNoteDescription(form, line), kDemoTrack1[line].tip);
        EXPECT_EQ(RollNoteText(form, line, true),
            std::string(kDemoTrack1[line].text) + "\n" + kDemoTrack1[line].tip);
        EXPECT_EQ(RollNoteText(form, line, false), kDemoTrack1[line].text);
    }
    EXPECT_EQ(RollNoteName(form, 13), "");
    EXPECT_EQ(RollNoteName(form, -1), "");
}

} // namespace
