// The piano roll as one view sees it, without a toolkit: a track laid out at a zoom, the viewport
// over it (a strip of keys on the left, a ruler of measures on top, a lane of the other events at
// the bottom, the notes between), where it is scrolled to and how far it may go, the opening view,
// which note lies under a point, the highlighted lines and the playback cursor. A view keeps its
// scroll bars, if it has any, equal to ScrollX/ScrollY and their limits, and draws what the model
// says is where; every position is in the view's own pixels, which are the device's pixels times
// `deviceScale` where the view draws at the device's resolution.
#pragma once

#include "roll/RollGeometry.h"

#include <cstdint>
#include <optional>
#include <vector>

// The fixed parts of the roll, in pixels at a device scale.
struct RollMetrics
{
    int KeysWidth = 44;
    int RulerHeight = 20;
    int LaneHeight = 18;
    int EndRoom = 40; // room after the last event
    int MinRowHeight = 6;
    int MaxRowHeight = 22;
    int DefaultRowHeight = 8;
    int TimeStep = 20; // one step of the time scroll bar

    static RollMetrics At(double deviceScale);
};

// A bar line's number on the ruler: where it is drawn in the viewport.
struct RollRulerLabel
{
    int X = 0; // the bar line's column
    int Number = 0;
    bool Labelled = false; // its number is written beside it (far enough from the last one)
};

struct RollLaneMark
{
    int X = 0; // the middle of the mark's three columns
    seqfile::TimedKind Kind = seqfile::TimedKind::ProgramChange;
};

// A note drawn in the viewport, unclipped.
struct RollShownNote
{
    RollRect Rect;
    std::int32_t Line = 0;
    std::uint16_t Velocity = 0;
};

class TRollModel
{
public:
    static constexpr double kZoomStep = 1.25;
    static constexpr double kMinTickWidth = 1.0 / 256;
    static constexpr double kMaxTickWidth = 64;
    static constexpr int kFitMeasures = 4;
    static constexpr std::int32_t kMeasureIfNoMarks = 192; // four quarters of 48 ticks

    explicit TRollModel(double deviceScale = 1.0);

    const RollMetrics &Metrics() const { return FMetrics; }

    // A new track, laid out at the zoom of the last; FitStart gives it its opening view. The
    // highlighted lines are cleared and the count of tracks shown goes up.
    void SetTrack(seqfile::TrackTimeline track);
    const seqfile::TrackTimeline &Track() const { return FTrack; }
    const RollLayout &Layout() const { return FLayout; }
    const RollScale &Scale() const { return FScale; }
    // Counts the tracks shown: what was said of the notes of an older track no longer holds.
    int TrackCount() const { return FTrackCount; }

    // The drawing area, the keys, ruler and lane included.
    void SetViewportSize(int width, int height);
    int ViewportWidth() const { return FWidth; }
    int ViewportHeight() const { return FHeight; }
    // Where the notes are drawn in the viewport.
    RollRect NotesArea() const;

    // The first column and row of the layout shown at the notes area's top left corner, and how
    // far each may go.
    int ScrollX() const { return FScrollX; }
    int ScrollY() const { return FScrollY; }
    int MaxScrollX() const;
    int MaxScrollY() const;
    int PageX() const;
    int PageY() const;
    int StepX() const { return FMetrics.TimeStep; }
    int StepY() const { return FScale.RowHeight; }
    // Each is kept within 0 .. its limit.
    void ScrollTo(int x, int y);
    void SetScrollX(int x) { ScrollTo(x, FScrollY); }

    // The song's end: the view scrolls that far in time even where the track ends earlier.
    void SetSongEnd(std::int64_t tick);

    // The opening view: the first measures (four, or the track if shorter) across the width and
    // the notes' pitch range, with two rows of room, in the middle; at tick 0.
    void FitStart();
    // Multiplies the width of a tick within its limits, keeping the tick under viewport column
    // `anchor` where it is; false when the width stays as it was.
    bool ZoomTime(double factor, int anchor);
    bool ZoomTime(double factor) { return ZoomTime(factor, NotesArea().X); }
    bool ZoomIn() { return ZoomTime(kZoomStep); }
    bool ZoomOut() { return ZoomTime(1 / kZoomStep); }
    // A wheel turned by `steps` eighths of a degree (120 a notch), with Ctrl at column `x`: zooms.
    bool ZoomByWheel(int steps, int x);
    // The same wheel with Shift: scrolls in time, away from the turn.
    void ScrollTimeByWheel(int steps);

    // Brings a note into view: near the left edge, and into the middle where its row is out of
    // view. Nothing for a note that is not there.
    void GoToNote(int note);
    // Back to tick 0, the rows as they are.
    void GoToStart();
    // Home: the first note's rows, at tick 0. End: the last note.
    void Home();
    void End();

    // The tick under a column of the viewport, never before 0.
    std::int64_t TickAt(int x) const;
    // The tick a click on the ruler at a point of the viewport chooses; none off the ruler.
    std::optional<std::int64_t> RulerTickAt(int x, int y) const;
    // The note drawn at a point of the viewport, the one on top where notes overlap; -1 where
    // there is none or the point is outside the notes area.
    int NoteAt(int x, int y) const;
    // Where a note stands in the viewport now, cut to the notes area; empty when scrolled out.
    RollRect NoteRect(int note) const;
    // The listing line of a note, -1 for none.
    int LineOf(int note) const;
    // The viewport columns of the bar lines across the notes area.
    std::vector<int> BarLines() const;
    // The notes whose rows and columns reach into the notes area, in stream order.
    std::vector<RollShownNote> ShownNotes() const;
    // The ruler's bar lines in view and which of them carry their number: a number is written
    // only `labelWidth` or more columns after the last written.
    std::vector<RollRulerLabel> RulerLabels(int labelWidth) const;
    // The lane's marks in view.
    std::vector<RollLaneMark> LaneMarks() const;

    // The listing lines that are selected, one flag per line; returns the flags before.
    std::vector<bool> SetHighlighted(std::vector<bool> lines);
    bool Highlighted(int line) const;
    bool NoteHighlighted(int note) const { return Highlighted(LineOf(note)); }
    // The notes whose highlight differs between `before` and now, in stream order.
    std::vector<int> HighlightChanges(const std::vector<bool> &before) const;

    // The playback cursor: a line across the notes and the ruler at a tick, none when empty.
    // With `follow`, a cursor that leaves the view pages it: it comes in again near the left
    // edge. False when the cursor stays where it was.
    bool SetCursor(std::optional<std::int64_t> tick, bool follow = false);
    std::optional<std::int64_t> Cursor() const { return FCursor; }
    // The columns where a cursor at `tick` is drawn, the whole height of the viewport.
    RollRect CursorRect(std::int64_t tick) const;
    // The column of the cursor's line, when there is a cursor within the notes area's columns.
    std::optional<int> CursorX() const;

private:
    void LayOut();
    void Clamp() { ScrollTo(FScrollX, FScrollY); }

    RollMetrics FMetrics;
    seqfile::TrackTimeline FTrack;
    RollScale FScale;
    RollLayout FLayout;
    std::vector<bool> FHighlighted;
    int FTrackCount = 0;
    int FWidth = 0;
    int FHeight = 0;
    int FScrollX = 0;
    int FScrollY = 0;
    std::int64_t FSongEnd = 0;
    std::optional<std::int64_t> FCursor;
};

// The selection of a list of `lineCount` lines as the roll highlights it: one flag per line, set
// for each of `selectedRows` within the list.
std::vector<bool> SelectedLines(int lineCount, const std::vector<int> &selectedRows);
