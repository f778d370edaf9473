/*
 * Holds the roll's view: the track and its layout at the current scale, the viewport size, the
 * scroll offsets, the playback cursor and the highlighted listing lines. Each change that can move
 * the layout, the viewport or the song's end lays out again where needed and then calls Clamp. The
 * notes area lies right of the keys, between the ruler and the lane below. The queries convert
 * between window pixels and layout pixels through that area's origin and the scroll offsets.
 */
#include "RollModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

int Scaled(int pixels, double deviceScale)
{
    // Unlike the frame's rounding, a size never drops to 0: 1 pixel at scale 0.4 rounds to 0 and
    // is raised to 1.
    return std::max(1, int(std::lround(pixels * deviceScale)));
}

} // namespace

RollMetrics RollMetrics::At(double deviceScale)
{
    RollMetrics metrics;
    // At scale 1 the defaults are returned as they are, with no rounding.
    if (deviceScale == 1.0)
        return metrics;
    for (int *size : {&metrics.KeysWidth, &metrics.RulerHeight, &metrics.LaneHeight,
             &metrics.EndRoom, &metrics.MinRowHeight, &metrics.MaxRowHeight,
             &metrics.DefaultRowHeight, &metrics.TimeStep})
        *size = Scaled(*size, deviceScale);
    return metrics;
}

TRollModel::TRollModel(double deviceScale)
    : FMetrics(RollMetrics::At(deviceScale))
{
    FScale.RowHeight = FMetrics.DefaultRowHeight;
    LayOut();
}

void TRollModel::LayOut()
{
    FLayout = LayOutRoll(FTrack, FScale);
}

void TRollModel::SetTrack(seqfile::TrackTimeline track)
{
    FTrack = std::move(track);
    // The highlights are indexed by the old track's lines, so they are dropped before the new
    // layout is made.
    FHighlighted.clear();
    ++FTrackCount;
    LayOut();
    Clamp();
}

void TRollModel::SetViewportSize(int width, int height)
{
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    Clamp();
}

RollRect TRollModel::NotesArea() const
{
    return {FMetrics.KeysWidth, FMetrics.RulerHeight, std::max(0, FWidth - FMetrics.KeysWidth),
        std::max(0, FHeight - FMetrics.RulerHeight - FMetrics.LaneHeight)};
}

int TRollModel::MaxScrollX() const
{
    // The scrollable width runs to the later of the last event and the song's end, plus EndRoom
    // past it.
    const int width = std::max(FLayout.Width, TickX(FSongEnd, FScale));
    return std::max(0, width + FMetrics.EndRoom - NotesArea().Width);
}

int TRollModel::MaxScrollY() const
{
    return std::max(0, FLayout.Height - NotesArea().Height);
}

int TRollModel::PageX() const
{
    // The page is at least 1 pixel, even for a viewport of size 0.
    return std::max(NotesArea().Width, 1);
}

int TRollModel::PageY() const
{
    return std::max(NotesArea().Height, 1);
}

void TRollModel::ScrollTo(int x, int y)
{
    FScrollX = std::clamp(x, 0, MaxScrollX());
    FScrollY = std::clamp(y, 0, MaxScrollY());
}

void TRollModel::SetSongEnd(std::int64_t tick)
{
    FSongEnd = tick;
    Clamp();
}

void TRollModel::FitStart()
{
    const RollRect area = NotesArea();
    RollScale scale;
    // The measure length and the track's end do not depend on the scale: lay out at one pixel
    // per tick to find them.
    const RollLayout plain = LayOutRoll(FTrack, scale);
    const std::int32_t measure = plain.MeasureTicks > 0 ? plain.MeasureTicks : kMeasureIfNoMarks;
    // The time shown is the track's length, held between one measure and kFitMeasures measures; a
    // track with no marks uses kMeasureIfNoMarks as its measure.
    const std::int64_t shown
        = std::clamp<std::int64_t>(plain.Width, measure, std::int64_t(measure) * kFitMeasures);
    // With 760 pixels left after EndRoom and a track 1900 ticks long that the clamp leaves as it
    // is, this gives 0.4 pixels per tick before the tick-width limits apply.
    scale.TickWidth = std::clamp(double(std::max(area.Width - FMetrics.EndRoom, 1)) / double(shown),
        kMinTickWidth, kMaxTickWidth);
    // Two rows of room above and below the notes' pitch range.
    const int rows = plain.LowestNote < 0 ? 24 : plain.HighestNote - plain.LowestNote + 5;
    scale.RowHeight = std::clamp(area.Height / rows, FMetrics.MinRowHeight, FMetrics.MaxRowHeight);
    FScale = scale;
    LayOut();
    // Centres the middle of the pitch range, or note 60 when there are no notes; ScrollTo keeps
    // the result in range.
    const int middle = plain.LowestNote < 0 ? 60 : (plain.LowestNote + plain.HighestNote + 1) / 2;
    ScrollTo(0, NoteY(middle, FScale) - area.Height / 2);
}

bool TRollModel::ZoomTime(double factor, int anchor)
{
    const RollRect area = NotesArea();
    // Keeps the tick under the anchor at the same place on screen. At offset 100, scroll 300 and 2
    // pixels per tick, the tick is 200; at 4 pixels per tick the scroll becomes 800 - 100 = 700.
    const int offset = std::clamp(anchor - area.X, 0, std::max(area.Width, 0));
    const double tick = (offset + FScrollX) / FScale.TickWidth;
    const double width = std::clamp(FScale.TickWidth * factor, kMinTickWidth, kMaxTickWidth);
    // Returns false, and lays out nothing, when the limits leave the width unchanged.
    if (width == FScale.TickWidth)
        return false;
    FScale.TickWidth = width;
    LayOut();
    SetScrollX(int(std::lround(tick * width)) - offset);
    return true;
}

bool TRollModel::ZoomByWheel(int steps, int x)
{
    // A delta of 120 zooms by kZoomStep once; a delta of 60 zooms by its square root. A delta of 0
    // does nothing and returns false.
    return steps != 0 && ZoomTime(std::pow(kZoomStep, steps / 120.0), x);
}

void TRollModel::ScrollTimeByWheel(int steps)
{
    // A delta of 120 scrolls three StepX to the left.
    SetScrollX(FScrollX - steps * StepX() / 40);
}

void TRollModel::GoToNote(int note)
{
    if (note < 0 || std::size_t(note) >= FLayout.Notes.size())
        return;
    const RollRect &rect = FLayout.Notes[std::size_t(note)].Rect;
    const RollRect area = NotesArea();
    // Puts the note an eighth of the way into the view, and scrolls vertically only when its row
    // is not fully shown, centring it in that case.
    SetScrollX(rect.X - area.Width / 8);
    if (rect.Y < FScrollY || rect.Bottom() > FScrollY + area.Height)
        ScrollTo(FScrollX, rect.Y - area.Height / 2);
}

void TRollModel::GoToStart()
{
    SetScrollX(0);
}

void TRollModel::Home()
{
    // The order matters: GoToNote sets the vertical scroll to the first note, then GoToStart
    // overrides its horizontal scroll with 0.
    GoToNote(0);
    GoToStart();
}

void TRollModel::End()
{
    GoToNote(int(FLayout.Notes.size()) - 1);
}

std::int64_t TRollModel::TickAt(int x) const
{
    const double column = x - NotesArea().X + FScrollX;
    // Points left of the notes area come out as tick 0.
    return std::max<std::int64_t>(0, std::int64_t(std::floor(column / FScale.TickWidth)));
}

std::optional<std::int64_t> TRollModel::RulerTickAt(int x, int y) const
{
    // Only the ruler band above the notes area counts; the keys' corner gives no tick.
    if (y >= FMetrics.RulerHeight || x < NotesArea().X)
        return std::nullopt;
    return TickAt(x);
}

int TRollModel::NoteAt(int x, int y) const
{
    const RollRect area = NotesArea();
    if (!area.Contains(x, y))
        return -1;
    return ::NoteAt(FLayout, x - area.X + FScrollX, y - area.Y + FScrollY);
}

RollRect TRollModel::NoteRect(int note) const
{
    if (note < 0 || std::size_t(note) >= FLayout.Notes.size())
        return {};
    const RollRect &rect = FLayout.Notes[std::size_t(note)].Rect;
    const RollRect area = NotesArea();
    // The note is clipped to the notes area; a note wholly out of view gives an empty rectangle.
    const int left = std::max(area.X + rect.X - FScrollX, area.X);
    const int top = std::max(area.Y + rect.Y - FScrollY, area.Y);
    const int right = std::min(area.X + rect.Right() - FScrollX, area.Right());
    const int bottom = std::min(area.Y + rect.Bottom() - FScrollY, area.Bottom());
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

int TRollModel::LineOf(int note) const
{
    if (note < 0 || std::size_t(note) >= FLayout.Notes.size())
        return -1;
    return FLayout.Notes[std::size_t(note)].Line;
}

std::vector<int> TRollModel::BarLines() const
{
    const RollRect area = NotesArea();
    std::vector<int> lines;
    for (const RollBar &bar : FLayout.Bars) {
        const int x = area.X + bar.X - FScrollX;
        // A bar exactly at the area's right edge is left out.
        if (x >= area.X && x < area.Right())
            lines.push_back(x);
    }
    return lines;
}

std::vector<RollShownNote> TRollModel::ShownNotes() const
{
    const RollRect area = NotesArea();
    // The notes come in order of X: none after the first that starts right of the view.
    const int firstX = FScrollX;
    const int lastX = FScrollX + area.Width;
    std::vector<RollShownNote> shown;
    for (const RollNote &note : FLayout.Notes) {
        // Notes are sorted by x, so the first note that starts past the view ends the loop. Notes
        // just touching an edge are still listed.
        if (note.Rect.X > lastX)
            break;
        if (note.Rect.Right() < firstX || note.Rect.Bottom() < FScrollY
            || note.Rect.Y > FScrollY + area.Height)
            continue;
        shown.push_back({{area.X + note.Rect.X - FScrollX, area.Y + note.Rect.Y - FScrollY,
                             note.Rect.Width, note.Rect.Height},
            note.Line, note.Velocity});
    }
    return shown;
}

std::vector<RollRulerLabel> TRollModel::RulerLabels(int labelWidth) const
{
    const RollRect area = NotesArea();
    std::vector<RollRulerLabel> labels;
    // Half of the minimum keeps x - lastLabel from overflowing, so the first bar is always
    // labelled.
    int lastLabel = std::numeric_limits<int>::min() / 2;
    for (const RollBar &bar : FLayout.Bars) {
        const int x = area.X + bar.X - FScrollX;
        if (x >= area.Right())
            break;
        // Bars up to one label width left of the area are kept, since their labels can still reach
        // into it.
        if (x < area.X - labelWidth)
            continue;
        // With labelWidth 40 and bars at 100, 120 and 150, the first and last are labelled and 120
        // is listed without a label.
        const bool labelled = x - lastLabel >= labelWidth;
        if (labelled)
            lastLabel = x;
        labels.push_back({x, bar.Number, labelled});
    }
    return labels;
}

std::vector<RollLaneMark> TRollModel::LaneMarks() const
{
    const RollRect area = NotesArea();
    std::vector<RollLaneMark> marks;
    for (const RollMark &mark : FLayout.Marks) {
        const int x = area.X + mark.X - FScrollX;
        if (x >= area.Right())
            break;
        // Marks up to 3 pixels left of the area are kept, as they are still partly shown.
        if (x < area.X - 3)
            continue;
        marks.push_back({x, mark.Kind});
    }
    return marks;
}

std::vector<bool> TRollModel::SetHighlighted(std::vector<bool> lines)
{
    // The old lines are returned for HighlightChanges to compare against.
    return std::exchange(FHighlighted, std::move(lines));
}

bool TRollModel::Highlighted(int line) const
{
    return line >= 0 && std::size_t(line) < FHighlighted.size() && FHighlighted[std::size_t(line)];
}

std::vector<int> TRollModel::HighlightChanges(const std::vector<bool> &before) const
{
    std::vector<int> changed;
    // Lists the indices of the notes whose line's highlight differs between before and now.
    for (std::size_t note = 0; note < FLayout.Notes.size(); ++note) {
        const int line = FLayout.Notes[note].Line;
        const bool was
            = line >= 0 && std::size_t(line) < before.size() && before[std::size_t(line)];
        if (was != Highlighted(line))
            changed.push_back(int(note));
    }
    return changed;
}

bool TRollModel::SetCursor(std::optional<std::int64_t> tick, bool follow)
{
    // A tick equal to the current one changes nothing; clearing the cursor returns true without
    // scrolling.
    if (tick == FCursor)
        return false;
    FCursor = tick;
    if (!tick)
        return true;
    const int x = TickX(*tick, FScale);
    const int width = NotesArea().Width;
    // When following and the cursor leaves the view, it is brought back a sixteenth of the width
    // in from the left.
    if (follow && (x < FScrollX || x >= FScrollX + width))
        SetScrollX(x - width / 16);
    return true;
}

RollRect TRollModel::CursorRect(std::int64_t tick) const
{
    const int x = NotesArea().X + TickX(tick, FScale) - FScrollX;
    // Three pixels wide, centred on the tick and spanning the whole viewport height, ruler
    // included.
    return {x - 1, 0, 3, FHeight};
}

std::optional<int> TRollModel::CursorX() const
{
    if (!FCursor)
        return std::nullopt;
    const RollRect area = NotesArea();
    const int x = area.X + TickX(*FCursor, FScale) - FScrollX;
    if (x < area.X || x >= area.Right())
        return std::nullopt;
    return x;
}

std::vector<bool> SelectedLines(int lineCount, const std::vector<int> &selectedRows)
{
    // Rows outside 0 to lineCount - 1 are ignored, and a negative count gives an empty vector.
    std::vector<bool> lines(std::size_t(std::max(lineCount, 0)), false);
    for (int row : selectedRows) {
        if (row >= 0 && std::size_t(row) < lines.size())
            lines[std::size_t(row)] = true;
    }
    return lines;
}
