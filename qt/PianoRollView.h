// The piano roll's drawing area: the notes of one track over a keyboard strip on the left, a ruler
// of measures on top and a lane of the other events at the bottom. It scrolls and zooms in time;
// what it shows, and what is highlighted, the window gives it.
#pragma once

#include "RollGeometry.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TPianoRollView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kKeysWidth = 44;
    static constexpr int kRulerHeight = 20;
    static constexpr int kLaneHeight = 18;

    explicit TPianoRollView(QWidget *parent = nullptr);

    // A new track to show; `emptyText` is shown over it when it has no notes.
    void SetTrack(const seqfile::TrackTimeline &track, const QString &emptyText);
    // The listing lines to highlight, one flag per line.
    void SetHighlighted(std::vector<bool> lines);
    // A note's text for its tooltip and for assistive technology, by its listing line.
    void SetNoteText(std::function<QString(int line, bool withBytes)> text)
    {
        FNoteText = std::move(text);
    }

    const RollLayout &Layout() const { return FLayout; }
    // What the roll says over the track instead of notes; empty when it has notes.
    QString Message() const { return FLayout.Notes.empty() ? FEmptyText : QString(); }
    const RollScale &Scale() const { return FScale; }
    bool Highlighted(int line) const;
    // Where a note of the layout stands in the viewport now; empty when it is scrolled out of view.
    QRect NoteRect(int note) const;
    QString NoteText(int note, bool withBytes) const;
    // The note of the layout drawn at a point of the viewport, or -1.
    int NoteAtViewport(QPoint point) const;
    // What a mouse click on a note of the layout does.
    void ClickNote(int note);
    // Counts the tracks shown: what was said of the notes of an older track is dropped.
    int TrackCount() const { return FTrackCount; }

    // The first measures across the width, the notes' pitch range in the middle.
    void FitStart();
    // Multiplies the width of a tick, keeping the tick under viewport x `anchor` in place.
    void ZoomTime(double factor, int anchor = kKeysWidth);
    void GoToNote(int note);
    // Back to tick 0, the notes' rows where they are.
    void GoToStart();

    // The playback cursor: a line across the notes and the ruler at `tick`, none when empty. With
    // `follow` the view pages along to keep it in view.
    void SetCursor(std::optional<std::int64_t> tick, bool follow = false);
    std::optional<std::int64_t> Cursor() const { return FCursor; }
    // The song's end: the view scrolls that far in time even where the track ends earlier.
    void SetSongEnd(std::int64_t tick);
    // The tick under a column of the viewport.
    std::int64_t TickAtViewport(int x) const;

signals:
    // A note was clicked, by the mouse or through assistive technology.
    void NoteClicked(int line);
    // The ruler was clicked above `tick`.
    void RulerClicked(std::int64_t tick);

public slots:
    void ZoomIn() { ZoomTime(kZoomStep); }
    void ZoomOut() { ZoomTime(1 / kZoomStep); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    static constexpr double kZoomStep = 1.25;

    // Where the notes area begins in the viewport, and its size.
    QRect NotesArea() const;
    void LayOut();
    void UpdateScrollBars();
    void PaintKeys(class QPainter &painter, const QRect &area) const;
    void PaintRuler(QPainter &painter, const QRect &area) const;
    void PaintLane(QPainter &painter, const QRect &area) const;
    void PaintCursor(QPainter &painter, const QRect &area) const;
    // The viewport's columns where the cursor at `tick` is drawn.
    QRect CursorRect(std::int64_t tick) const;

    seqfile::TrackTimeline FTrack;
    RollScale FScale;
    RollLayout FLayout;
    std::vector<bool> FHighlighted;
    QString FEmptyText;
    int FTrackCount = 0;
    bool FFitPending = false; // a track came while the view had no size of its own yet
    std::function<QString(int, bool)> FNoteText;
    std::optional<std::int64_t> FCursor;
    std::int64_t FSongEnd = 0;
};
