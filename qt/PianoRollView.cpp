#include "PianoRollView.h"

#include "RollAccessible.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double kMinTickWidth = 1.0 / 256;
constexpr double kMaxTickWidth = 64;
constexpr int kMinRowHeight = 6;
constexpr int kMaxRowHeight = 22;
constexpr int kFitMeasures = 4;
constexpr std::int32_t kMeasureIfNoMarks = 192; // four quarters of 48 ticks
constexpr int kEndRoom = 40; // pixels of room after the last event

bool IsBlackKey(int note)
{
    const int step = note % 12;
    return step == 1 || step == 3 || step == 6 || step == 8 || step == 10;
}

// Light for soft notes, deep for loud ones.
QColor VelocityShade(int velocity)
{
    const double loud = std::clamp(velocity, 1, 127) / 127.0;
    const auto mix = [loud](int soft, int full) { return int(soft + (full - soft) * loud); };
    return QColor(mix(170, 12), mix(200, 60), mix(240, 150));
}

QColor MarkColour(seqfile::TimedKind kind)
{
    switch (kind) {
    case seqfile::TimedKind::ProgramChange:
        return QColor(170, 60, 160);
    case seqfile::TimedKind::ControlChange:
        return QColor(30, 130, 60);
    case seqfile::TimedKind::PitchBend:
        return QColor(200, 110, 0);
    default:
        return QColor(90, 90, 90); // the after-touches
    }
}

} // namespace

TPianoRollView::TPianoRollView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName("PianoRoll");
    setAccessibleName("PianoRoll");
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(FScale.RowHeight);
}

void TPianoRollView::SetTrack(const seqfile::TrackTimeline &track, const QString &emptyText)
{
    AnnounceNotesGoing(*this);
    FTrack = track;
    FEmptyText = emptyText;
    FHighlighted.clear();
    ++FTrackCount;
    FFitPending = true;
    // The notes are the new track's at once, also for assistive technology; a hidden view fits
    // its scale to them once it is shown.
    if (isVisible())
        FitStart();
    else
        LayOut();
    const std::size_t notes = FLayout.Notes.size();
    setAccessibleDescription(notes == 0 ? emptyText
            : notes == 1                ? tr("1 note")
                                        : tr("%1 notes").arg(notes));
    AnnounceNotesReplaced(*this);
}

void TPianoRollView::SetHighlighted(std::vector<bool> lines)
{
    const std::vector<bool> before = std::exchange(FHighlighted, std::move(lines));
    AnnounceSelection(*this, before);
    viewport()->update();
}

bool TPianoRollView::Highlighted(int line) const
{
    return line >= 0 && std::size_t(line) < FHighlighted.size() && FHighlighted[std::size_t(line)];
}

QRect TPianoRollView::NotesArea() const
{
    const QRect all = viewport()->rect();
    return QRect(kKeysWidth, kRulerHeight, std::max(0, all.width() - kKeysWidth),
        std::max(0, all.height() - kRulerHeight - kLaneHeight));
}

QRect TPianoRollView::NoteRect(int note) const
{
    if (note < 0 || std::size_t(note) >= FLayout.Notes.size())
        return {};
    const RollRect &rect = FLayout.Notes[std::size_t(note)].Rect;
    const QRect area = NotesArea();
    const QRect shown(area.left() + rect.X - horizontalScrollBar()->value(),
        area.top() + rect.Y - verticalScrollBar()->value(), rect.Width, rect.Height);
    return shown.intersected(area);
}

QString TPianoRollView::NoteText(int note, bool withBytes) const
{
    if (note < 0 || std::size_t(note) >= FLayout.Notes.size() || !FNoteText)
        return {};
    return FNoteText(FLayout.Notes[std::size_t(note)].Line, withBytes);
}

int TPianoRollView::NoteAtViewport(QPoint point) const
{
    const QRect area = NotesArea();
    if (!area.contains(point))
        return -1;
    return NoteAt(FLayout, point.x() - area.left() + horizontalScrollBar()->value(),
        point.y() - area.top() + verticalScrollBar()->value());
}

void TPianoRollView::LayOut()
{
    FLayout = LayOutRoll(FTrack, FScale);
}

void TPianoRollView::ClickNote(int note)
{
    if (note >= 0 && std::size_t(note) < FLayout.Notes.size())
        emit NoteClicked(FLayout.Notes[std::size_t(note)].Line);
}

void TPianoRollView::FitStart()
{
    FFitPending = false;
    const QRect area = NotesArea();
    RollScale scale;
    // The measure length and the track's end do not depend on the scale: lay out at one pixel
    // per tick to find them.
    const RollLayout plain = LayOutRoll(FTrack, scale);
    const std::int32_t measure = plain.MeasureTicks > 0 ? plain.MeasureTicks : kMeasureIfNoMarks;
    const std::int64_t shown
        = std::clamp<std::int64_t>(plain.Width, measure, std::int64_t(measure) * kFitMeasures);
    scale.TickWidth = std::clamp(
        double(std::max(area.width() - kEndRoom, 1)) / double(shown), kMinTickWidth, kMaxTickWidth);
    // Two rows of room above and below the notes' pitch range.
    const int rows = plain.LowestNote < 0 ? 24 : plain.HighestNote - plain.LowestNote + 5;
    scale.RowHeight = std::clamp(area.height() / rows, kMinRowHeight, kMaxRowHeight);
    FScale = scale;
    LayOut();
    verticalScrollBar()->setSingleStep(FScale.RowHeight);
    UpdateScrollBars();
    horizontalScrollBar()->setValue(0);
    const int middle = plain.LowestNote < 0 ? 60 : (plain.LowestNote + plain.HighestNote + 1) / 2;
    verticalScrollBar()->setValue(NoteY(middle, FScale) - area.height() / 2);
    viewport()->update();
}

void TPianoRollView::ZoomTime(double factor, int anchor)
{
    const QRect area = NotesArea();
    const int offset = std::clamp(anchor - area.left(), 0, std::max(area.width(), 0));
    const double tick = (offset + horizontalScrollBar()->value()) / FScale.TickWidth;
    const double width = std::clamp(FScale.TickWidth * factor, kMinTickWidth, kMaxTickWidth);
    if (width == FScale.TickWidth)
        return;
    FScale.TickWidth = width;
    LayOut();
    UpdateScrollBars();
    horizontalScrollBar()->setValue(int(std::lround(tick * width)) - offset);
    viewport()->update();
}

void TPianoRollView::GoToNote(int note)
{
    if (note < 0 || std::size_t(note) >= FLayout.Notes.size())
        return;
    const RollRect &rect = FLayout.Notes[std::size_t(note)].Rect;
    const QRect area = NotesArea();
    horizontalScrollBar()->setValue(rect.X - area.width() / 8);
    const int top = verticalScrollBar()->value();
    if (rect.Y < top || rect.Bottom() > top + area.height())
        verticalScrollBar()->setValue(rect.Y - area.height() / 2);
}

void TPianoRollView::GoToStart()
{
    horizontalScrollBar()->setValue(0);
}

void TPianoRollView::SetSongEnd(std::int64_t tick)
{
    if (tick == FSongEnd)
        return;
    FSongEnd = tick;
    UpdateScrollBars();
}

std::int64_t TPianoRollView::TickAtViewport(int x) const
{
    const double column = x - NotesArea().left() + horizontalScrollBar()->value();
    return std::max<std::int64_t>(0, std::int64_t(std::floor(column / FScale.TickWidth)));
}

QRect TPianoRollView::CursorRect(std::int64_t tick) const
{
    const int x = NotesArea().left() + TickX(tick, FScale) - horizontalScrollBar()->value();
    return QRect(x - 1, 0, 3, viewport()->height());
}

void TPianoRollView::SetCursor(std::optional<std::int64_t> tick, bool follow)
{
    if (tick == FCursor)
        return;
    if (FCursor)
        viewport()->update(CursorRect(*FCursor));
    FCursor = tick;
    if (!tick)
        return;
    const QRect area = NotesArea();
    const int x = TickX(*tick, FScale);
    QScrollBar *bar = horizontalScrollBar();
    // A page on: the cursor comes in again near the left edge.
    if (follow && (x < bar->value() || x >= bar->value() + area.width()))
        bar->setValue(x - area.width() / 16);
    viewport()->update(CursorRect(*tick));
}

void TPianoRollView::UpdateScrollBars()
{
    const QRect area = NotesArea();
    const int width = std::max(FLayout.Width, TickX(FSongEnd, FScale));
    horizontalScrollBar()->setRange(0, std::max(0, width + kEndRoom - area.width()));
    horizontalScrollBar()->setPageStep(std::max(area.width(), 1));
    verticalScrollBar()->setRange(0, std::max(0, FLayout.Height - area.height()));
    verticalScrollBar()->setPageStep(std::max(area.height(), 1));
}

void TPianoRollView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (FFitPending && isVisible())
        FitStart();
    else
        UpdateScrollBars();
}

void TPianoRollView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    if (FFitPending)
        FitStart();
}

void TPianoRollView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TPianoRollView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QRect area = NotesArea();
    const int left = horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    painter.fillRect(viewport()->rect(), palette().window());

    // The rows, darker for the black keys, a line above each C.
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, QColor(250, 250, 250));
    const int firstRow = std::max(0, top / FScale.RowHeight);
    const int lastRow = std::min(kRollNoteCount - 1, (top + area.height()) / FScale.RowHeight);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int note = kRollNoteCount - 1 - row;
        const int y = area.top() + row * FScale.RowHeight - top;
        if (IsBlackKey(note))
            painter.fillRect(area.left(), y, area.width(), FScale.RowHeight, QColor(236, 236, 240));
        if (note % 12 == 0) {
            painter.setPen(QColor(205, 205, 210));
            painter.drawLine(
                area.left(), y + FScale.RowHeight - 1, area.right(), y + FScale.RowHeight - 1);
        }
    }
    painter.setPen(QColor(150, 150, 160));
    for (const RollBar &bar : FLayout.Bars) {
        const int x = area.left() + bar.X - left;
        if (x >= area.left() && x <= area.right())
            painter.drawLine(x, area.top(), x, area.bottom());
    }

    // Only the notes in view are drawn: they come in order of X.
    const int firstX = left;
    const int lastX = left + area.width();
    const QColor highlight = palette().color(QPalette::Highlight);
    for (const RollNote &note : FLayout.Notes) {
        if (note.Rect.X > lastX)
            break;
        if (note.Rect.Right() < firstX || note.Rect.Bottom() < top
            || note.Rect.Y > top + area.height())
            continue;
        const QRect rect(area.left() + note.Rect.X - left, area.top() + note.Rect.Y - top,
            note.Rect.Width, note.Rect.Height);
        const bool lit = Highlighted(note.Line);
        painter.fillRect(rect, lit ? highlight : VelocityShade(note.Velocity));
        if (rect.width() > 2 && rect.height() > 2) {
            painter.setPen(lit ? QColor(200, 30, 30) : QColor(20, 30, 70));
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }
    painter.restore();

    PaintKeys(painter, area);
    PaintRuler(painter, area);
    PaintLane(painter, area);
    PaintCursor(painter, area);

    if (FLayout.Notes.empty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(area, Qt::AlignCenter, FEmptyText);
    }
}

void TPianoRollView::PaintKeys(QPainter &painter, const QRect &area) const
{
    const int top = verticalScrollBar()->value();
    const QRect strip(0, area.top(), kKeysWidth, area.height());
    painter.save();
    painter.setClipRect(strip);
    QFont font = painter.font();
    font.setPixelSize(std::clamp(FScale.RowHeight - 1, 7, 11));
    painter.setFont(font);
    const bool everyName = FScale.RowHeight >= 11;
    for (int row = top / FScale.RowHeight; row < kRollNoteCount; ++row) {
        const int y = area.top() + row * FScale.RowHeight - top;
        if (y > area.bottom())
            break;
        const int note = kRollNoteCount - 1 - row;
        const QRect key(0, y, kKeysWidth - 1, FScale.RowHeight);
        painter.fillRect(key, IsBlackKey(note) ? QColor(40, 40, 40) : QColor(255, 255, 255));
        painter.setPen(QColor(180, 180, 180));
        painter.drawLine(key.left(), key.bottom(), key.right(), key.bottom());
        if (everyName || note % 12 == 0) {
            painter.setPen(IsBlackKey(note) ? Qt::white : Qt::black);
            painter.drawText(key.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                QString::fromStdString(NoteName(note)));
        }
    }
    painter.setPen(QColor(120, 120, 120));
    painter.drawLine(kKeysWidth - 1, area.top(), kKeysWidth - 1, area.bottom());
    painter.restore();
}

void TPianoRollView::PaintRuler(QPainter &painter, const QRect &area) const
{
    const int left = horizontalScrollBar()->value();
    const QRect ruler(area.left(), 0, area.width(), kRulerHeight);
    painter.save();
    painter.setClipRect(ruler);
    painter.fillRect(ruler, QColor(228, 228, 232));
    painter.setPen(QColor(90, 90, 100));
    int lastLabel = std::numeric_limits<int>::min() / 2;
    const int labelWidth = painter.fontMetrics().horizontalAdvance("0000") + 4;
    for (const RollBar &bar : FLayout.Bars) {
        const int x = area.left() + bar.X - left;
        if (x > ruler.right())
            break;
        if (x < ruler.left() - labelWidth)
            continue;
        painter.drawLine(x, kRulerHeight / 2, x, kRulerHeight - 1);
        if (x - lastLabel >= labelWidth) {
            painter.drawText(QRect(x + 2, 0, labelWidth, kRulerHeight),
                Qt::AlignLeft | Qt::AlignVCenter, QString::number(bar.Number));
            lastLabel = x;
        }
    }
    painter.drawLine(ruler.left(), ruler.bottom(), ruler.right(), ruler.bottom());
    painter.restore();
}

void TPianoRollView::PaintLane(QPainter &painter, const QRect &area) const
{
    const int left = horizontalScrollBar()->value();
    const QRect lane(area.left(), area.bottom() + 1, area.width(), kLaneHeight);
    painter.save();
    painter.setClipRect(lane);
    painter.fillRect(lane, QColor(238, 238, 230));
    painter.setPen(QColor(160, 160, 150));
    painter.drawLine(lane.left(), lane.top(), lane.right(), lane.top());
    for (const RollMark &mark : FLayout.Marks) {
        const int x = lane.left() + mark.X - left;
        if (x > lane.right())
            break;
        if (x < lane.left() - 3)
            continue;
        painter.fillRect(x - 1, lane.top() + 4, 3, lane.height() - 8, MarkColour(mark.Kind));
    }
    painter.restore();
}

void TPianoRollView::PaintCursor(QPainter &painter, const QRect &area) const
{
    if (!FCursor)
        return;
    const int x = area.left() + TickX(*FCursor, FScale) - horizontalScrollBar()->value();
    if (x < area.left() || x > area.right())
        return;
    painter.save();
    painter.setPen(QPen(QColor(220, 40, 30), 2));
    painter.drawLine(x, 0, x, area.bottom() + kLaneHeight);
    painter.restore();
}

void TPianoRollView::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && point.y() < kRulerHeight
        && point.x() >= NotesArea().left()) {
        emit RulerClicked(TickAtViewport(point.x()));
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const int note = NoteAtViewport(event->position().toPoint());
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
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    if (event->modifiers() & Qt::ControlModifier) {
        if (steps != 0)
            ZoomTime(std::pow(kZoomStep, steps / 120.0), int(event->position().x()));
        event->accept();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        QScrollBar *bar = horizontalScrollBar();
        bar->setValue(bar->value() - steps * bar->singleStep() / 40);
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
