/*
 * Draws a TRollModel in a Qt scroll area and feeds it the viewport size, the scroll bars, the
 * wheel and the mouse. The model owns every position. Each action calls Measure so the model knows
 * the viewport size, changes the model, and then ShowScroll copies the model's ranges and offsets
 * to the scroll bars, with FShowingScroll set so scrollContentsBy does not feed them back. Fitting
 * a new track waits, through FFitPending, until the view is visible. paintEvent draws the notes
 * clipped to the notes area, then the keyboard strip, the ruler, the lane and the playback cursor
 * around it.
 */
#include "PianoRollView.h"

#include "RollAccessible.h"
#include "roll/RollPaint.h"
#include "roll/RollTexts.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Model colours become opaque QColors.
QColor Shown(const RollColour &colour)
{
    return QColor(colour.Red, colour.Green, colour.Blue);
}

} // namespace

TPianoRollView::TPianoRollView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName("PianoRoll");
    setAccessibleName("PianoRoll");
    setFocusPolicy(Qt::StrongFocus);
    // No hover tracking: the viewport gets mouse moves only while a button is held.
    viewport()->setMouseTracking(false);
    // The vertical step is set again in each ShowScroll; the horizontal step is set only here.
    horizontalScrollBar()->setSingleStep(FModel.StepX());
    verticalScrollBar()->setSingleStep(FModel.StepY());
}

void TPianoRollView::Measure()
{
    FModel.SetViewportSize(viewport()->width(), viewport()->height());
}

void TPianoRollView::ShowScroll()
{
    // Read first: a scroll bar given a new range moves its value before it is set.
    const int x = FModel.ScrollX();
    const int y = FModel.ScrollY();
    // While this is set, scrollContentsBy only repaints, so the bar moves below do not write back
    // into the model.
    FShowingScroll = true;
    QScrollBar *across = horizontalScrollBar();
    QScrollBar *down = verticalScrollBar();
    across->setRange(0, FModel.MaxScrollX());
    across->setPageStep(FModel.PageX());
    down->setRange(0, FModel.MaxScrollY());
    down->setPageStep(FModel.PageY());
    down->setSingleStep(FModel.StepY());
    // Values are set after both ranges, so each value lands within its new range.
    across->setValue(x);
    down->setValue(y);
    FShowingScroll = false;
}

void TPianoRollView::SetTrack(const seqfile::TrackTimeline &track, const QString &emptyText)
{
    // Called before the model drops the old notes; the new notes are announced only after the
    // description is set.
    AnnounceNotesGoing(*this);
    FEmptyText = emptyText;
    Measure();
    FModel.SetTrack(track);
    // Stays set for a hidden view until showEvent or a visible resize does the fit.
    FFitPending = true;
    // The notes are the new track's at once, also for assistive technology; a hidden view fits
    // its scale to them once it is shown.
    if (isVisible())
        FitStart();
    setAccessibleDescription(
        QString::fromStdString(RollDescription(Layout().Notes.size(), emptyText.toStdString())));
    AnnounceNotesReplaced(*this);
}

void TPianoRollView::SetHighlighted(std::vector<bool> lines)
{
    // The model hands back the previous flags, so AnnounceSelection gets both the old and the new
    // state.
    const std::vector<bool> before = FModel.SetHighlighted(std::move(lines));
    AnnounceSelection(*this, before);
    viewport()->update();
}

QRect TPianoRollView::NotesArea() const
{
    const RollRect area = FModel.NotesArea();
    return QRect(area.X, area.Y, area.Width, area.Height);
}

QRect TPianoRollView::NoteRect(int note) const
{
    const RollRect rect = FModel.NoteRect(note);
    // A zero width from the model means out of view, returned as an empty QRect.
    return rect.Width > 0 ? QRect(rect.X, rect.Y, rect.Width, rect.Height) : QRect();
}

QString TPianoRollView::NoteText(int note, bool withBytes) const
{
    const int line = FModel.LineOf(note);
    // A note with no listing line, or a view with no song set, gives empty text.
    if (line < 0 || !FSong)
        return {};
    return QString::fromStdString(RollNoteText(*FSong, line, withBytes));
}

QString TPianoRollView::NoteDescription(int note) const
{
    const int line = FModel.LineOf(note);
    if (line < 0 || !FSong)
        return {};
    return QString::fromStdString(RollNoteDescription(*FSong, line));
}

int TPianoRollView::NoteAtViewport(QPoint point) const
{
    return FModel.NoteAt(point.x(), point.y());
}

void TPianoRollView::ClickNote(int note)
{
    const int line = FModel.LineOf(note);
    // Only notes that map to a listing line emit NoteClicked.
    if (line >= 0)
        emit NoteClicked(line);
}

void TPianoRollView::FitStart()
{
    // Cleared first, so a resize or show after this does not fit again.
    FFitPending = false;
    Measure();
    FModel.FitStart();
    ShowScroll();
    viewport()->update();
}

void TPianoRollView::ZoomTime(double factor, int anchor)
{
    Measure();
    // When the model's ZoomTime returns false, the bars and the drawing stay as they are.
    if (!FModel.ZoomTime(factor, anchor))
        return;
    ShowScroll();
    viewport()->update();
}

// No explicit repaint here: a changed bar value reaches scrollContentsBy, which repaints.
void TPianoRollView::GoToNote(int note)
{
    Measure();
    FModel.GoToNote(note);
    ShowScroll();
}

void TPianoRollView::Home()
{
    Measure();
    FModel.Home();
    ShowScroll();
}

void TPianoRollView::End()
{
    Measure();
    FModel.End();
    ShowScroll();
}

void TPianoRollView::GoToStart()
{
    FModel.GoToStart();
    ShowScroll();
}

void TPianoRollView::SetSongEnd(std::int64_t tick)
{
    Measure();
    FModel.SetSongEnd(tick);
    ShowScroll();
}

std::int64_t TPianoRollView::TickAtViewport(int x) const
{
    return FModel.TickAt(x);
}

// Repaints only the old and new cursor strips, plus a scroll when following moved the view. For
// example, moving from tick 480 to 960 updates the strip at 480 before the model changes, then the
// strip at 960.
void TPianoRollView::SetCursor(std::optional<std::int64_t> tick, bool follow)
{
    // An unchanged tick, including empty to empty, does nothing.
    if (tick == FModel.Cursor())
        return;
    const auto shown
        = [](const RollRect &rect) { return QRect(rect.X, rect.Y, rect.Width, rect.Height); };
    if (const std::optional<std::int64_t> before = FModel.Cursor())
        viewport()->update(shown(FModel.CursorRect(*before)));
    Measure();
    const int left = FModel.ScrollX();
    FModel.SetCursor(tick, follow);
    // The bars are updated only when following changed the horizontal offset.
    if (FModel.ScrollX() != left)
        ShowScroll();
    if (tick)
        viewport()->update(shown(FModel.CursorRect(*tick)));
}

void TPianoRollView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    Measure();
    // A resize with a pending fit on a visible view does the fit; otherwise the bars take the
    // model's ranges for the new size.
    if (FFitPending && isVisible())
        FitStart();
    else
        ShowScroll();
}

void TPianoRollView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // The first show after a hidden SetTrack does the pending fit.
    if (FFitPending)
        FitStart();
}

void TPianoRollView::scrollContentsBy(int, int)
{
    // The deltas are ignored: the model takes the bars' absolute values, unless ShowScroll is the
    // one moving them.
    if (!FShowingScroll)
        FModel.ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->update();
}

void TPianoRollView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QRect area = NotesArea();
    const int rowHeight = Scale().RowHeight;
    // The whole viewport first, so the corners outside the notes area, strip, ruler and lane get
    // the window colour.
    painter.fillRect(viewport()->rect(), palette().window());

    // The rows, darker for the black keys, a line under each C.
    painter.save();
    // Rows, bar lines and notes are clipped so they never spill into the keyboard strip, ruler or
    // lane.
    painter.setClipRect(area);
    painter.fillRect(area, Shown(rollpaint::kNotesBackground));
    for (const RollRow &row : ShownRows(FModel)) {
        if (row.BlackKey)
            painter.fillRect(
                area.left(), row.Y, area.width(), rowHeight, Shown(rollpaint::kBlackKeyRow));
        if (row.OctaveLine) {
            painter.setPen(Shown(rollpaint::kOctaveLine));
            painter.drawLine(
                area.left(), row.Y + rowHeight - 1, area.right(), row.Y + rowHeight - 1);
        }
    }
    painter.setPen(Shown(rollpaint::kBarLine));
    for (int x : FModel.BarLines())
        painter.drawLine(x, area.top(), x, area.bottom());

    const QColor highlight = palette().color(QPalette::Highlight);
    for (const RollShownNote &note : FModel.ShownNotes()) {
        const QRect rect(note.Rect.X, note.Rect.Y, note.Rect.Width, note.Rect.Height);
        const bool lit = Highlighted(note.Line);
        // A highlighted note takes the palette's selection colour instead of its velocity shade.
        painter.fillRect(rect, lit ? highlight : Shown(VelocityShade(note.Velocity)));
        if (NoteOutlined(note.Rect)) {
            painter.setPen(Shown(lit ? rollpaint::kHighlightedOutline : rollpaint::kOutline));
            // Shrunk by one pixel because drawRect with a one-pixel pen reaches one pixel past the
            // filled rectangle.
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }
    painter.restore();

    PaintKeys(painter, area);
    PaintRuler(painter, area);
    PaintLane(painter, area);
    PaintCursor(painter);

    // The empty text is drawn over the notes area after everything else.
    if (Layout().Notes.empty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(area, Qt::AlignCenter, FEmptyText);
    }
}

void TPianoRollView::PaintKeys(QPainter &painter, const QRect &area) const
{
    const int rowHeight = Scale().RowHeight;
    const int keysWidth = FModel.Metrics().KeysWidth;
    const QRect strip(0, area.top(), keysWidth, area.height());
    painter.save();
    painter.setClipRect(strip);
    QFont font = painter.font();
    font.setPixelSize(KeyNameHeight(FModel));
    painter.setFont(font);
    for (const RollRow &row : ShownRows(FModel)) {
        // One pixel narrower than the strip, leaving the last column for the edge line drawn after
        // the loop.
        const QRect key(0, row.Y, keysWidth - 1, rowHeight);
        painter.fillRect(key, Shown(row.BlackKey ? rollpaint::kBlackKey : rollpaint::kWhiteKey));
        painter.setPen(Shown(rollpaint::kKeyLine));
        painter.drawLine(key.left(), key.bottom(), key.right(), key.bottom());
        if (row.Named) {
            painter.setPen(
                Shown(row.BlackKey ? rollpaint::kBlackKeyName : rollpaint::kWhiteKeyName));
            painter.drawText(key.adjusted(rollpaint::kKeyNameIndent, 0, 0, 0),
                Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(NoteName(row.Note)));
        }
    }
    painter.setPen(Shown(rollpaint::kKeysEdge));
    painter.drawLine(keysWidth - 1, area.top(), keysWidth - 1, area.bottom());
    painter.restore();
}

void TPianoRollView::PaintRuler(QPainter &painter, const QRect &area) const
{
    const int height = FModel.Metrics().RulerHeight;
    const QRect ruler(area.left(), 0, area.width(), height);
    painter.save();
    painter.setClipRect(ruler);
    painter.fillRect(ruler, Shown(rollpaint::kRulerBackground));
    painter.setPen(Shown(rollpaint::kRulerText));
    // Label width is derived from the width of four digits in the current font.
    const int labelWidth = RulerLabelWidth(painter.fontMetrics().horizontalAdvance("0000"));
    for (const RollRulerLabel &label : FModel.RulerLabels(labelWidth)) {
        // Each tick mark runs from the middle of the ruler to its bottom.
        painter.drawLine(label.X, height / 2, label.X, height - 1);
        if (label.Labelled) {
            painter.drawText(QRect(label.X + rollpaint::kRulerNumberIndent, 0, labelWidth, height),
                Qt::AlignLeft | Qt::AlignVCenter, QString::number(label.Number));
        }
    }
    painter.drawLine(ruler.left(), ruler.bottom(), ruler.right(), ruler.bottom());
    painter.restore();
}

void TPianoRollView::PaintLane(QPainter &painter, const QRect &area) const
{
    // The lane starts on the row just below the notes area.
    const QRect lane(area.left(), area.bottom() + 1, area.width(), FModel.Metrics().LaneHeight);
    painter.save();
    painter.setClipRect(lane);
    painter.fillRect(lane, Shown(rollpaint::kLaneBackground));
    painter.setPen(Shown(rollpaint::kLaneLine));
    painter.drawLine(lane.left(), lane.top(), lane.right(), lane.top());
    for (const RollLaneMark &mark : FModel.LaneMarks())
        painter.fillRect(mark.X - 1, lane.top() + rollpaint::kMarkInset, 3,
            lane.height() - 2 * rollpaint::kMarkInset, Shown(MarkColour(mark.Kind)));
    painter.restore();
}

void TPianoRollView::PaintCursor(QPainter &painter) const
{
    const std::optional<int> x = FModel.CursorX();
    if (!x)
        return;
    painter.save();
    painter.setPen(QPen(Shown(rollpaint::kCursor), rollpaint::kCursorWidth));
    // Runs from the top of the viewport through the ruler down to the bottom of the lane.
    painter.drawLine(*x, 0, *x, NotesArea().bottom() + FModel.Metrics().LaneHeight);
    painter.restore();
}

void TPianoRollView::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // The ruler is tried before the notes; other buttons, and left clicks on neither, go to the
    // base class.
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<std::int64_t> tick = FModel.RulerTickAt(point.x(), point.y())) {
            emit RulerClicked(*tick);
            event->accept();
            return;
        }
        const int note = NoteAtViewport(point);
        if (note >= 0) {
            ClickNote(note);
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

// Ctrl zooms in time at the mouse, Shift scrolls in time, the plain wheel scrolls the notes.
void TPianoRollView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Vertical wheel movement is preferred; a purely horizontal wheel uses its x delta.
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    if (event->modifiers() & Qt::ControlModifier) {
        Measure();
        // The tick under the mouse column stays in place while zooming.
        if (FModel.ZoomByWheel(steps, int(event->position().x()))) {
            ShowScroll();
            viewport()->update();
        }
        event->accept();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        Measure();
        FModel.ScrollTimeByWheel(steps);
        ShowScroll();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

bool TPianoRollView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int note = NoteAtViewport(help->pos());
        if (note >= 0)
            QToolTip::showText(help->globalPos(), NoteText(note, true), viewport(), NoteRect(note));
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
