// The piano roll's drawing area: the notes of one track over a keyboard strip on the left, a ruler
// of measures on top and a lane of the other events at the bottom. It draws what its model
// (roll/RollModel.h) says is where and routes the mouse, the wheel and its scroll bars to it; what
// it shows, and what is highlighted, the window gives it.
#pragma once

#include "roll/RollModel.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <optional>
#include <vector>

class TSongWindow;

class TPianoRollView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Qt's pixels are already the screen's scaled ones: the model's sizes are those of scale 1.
    static constexpr int kKeysWidth = RollMetrics {}.KeysWidth;
    static constexpr int kRulerHeight = RollMetrics {}.RulerHeight;
    static constexpr int kLaneHeight = RollMetrics {}.LaneHeight;

    explicit TPianoRollView(QWidget *parent = nullptr);

    // The song whose listing lines name the notes; it must outlive the view.
    void SetSong(const TSongWindow *song) { FSong = song; }
    // A new track to show; `emptyText` is shown over it when it has no notes.
    void SetTrack(const seqfile::TrackTimeline &track, const QString &emptyText);
    // The listing lines to highlight, one flag per line.
    void SetHighlighted(std::vector<bool> lines);

    const TRollModel &Model() const { return FModel; }
    const RollLayout &Layout() const { return FModel.Layout(); }
    // What the roll says over the track instead of notes; empty when it has notes.
    QString Message() const { return Layout().Notes.empty() ? FEmptyText : QString(); }
    const RollScale &Scale() const { return FModel.Scale(); }
    bool Highlighted(int line) const { return FModel.Highlighted(line); }
    // Where a note of the layout stands in the viewport now; empty when it is scrolled out of view.
    QRect NoteRect(int note) const;
    // A note's listing line, and with `withBytes` the list's tooltip under it.
    QString NoteText(int note, bool withBytes) const;
    // The list's tooltip of a note's line: its offset and bytes.
    QString NoteDescription(int note) const;
    // The note of the layout drawn at a point of the viewport, or -1.
    int NoteAtViewport(QPoint point) const;
    // What a mouse click on a note of the layout does.
    void ClickNote(int note);
    // Counts the tracks shown: what was said of the notes of an older track is dropped.
    int TrackCount() const { return FModel.TrackCount(); }

    // The first measures across the width, the notes' pitch range in the middle.
    void FitStart();
    // Multiplies the width of a tick, keeping the tick under viewport x `anchor` in place.
    void ZoomTime(double factor, int anchor = kKeysWidth);
    void GoToNote(int note);
    // Back to tick 0, the notes' rows where they are.
    void GoToStart();
    // The first note's rows at tick 0; the last note.
    void Home();
    void End();

    // The playback cursor: a line across the notes and the ruler at `tick`, none when empty. With
    // `follow` the view pages along to keep it in view.
    void SetCursor(std::optional<std::int64_t> tick, bool follow = false);
    std::optional<std::int64_t> Cursor() const { return FModel.Cursor(); }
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
    void ZoomIn() { ZoomTime(TRollModel::kZoomStep); }
    void ZoomOut() { ZoomTime(1 / TRollModel::kZoomStep); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Where the notes area begins in the viewport, and its size.
    QRect NotesArea() const;
    // The model's size from the viewport's.
    void Measure();
    // The scroll bars as the model has them.
    void ShowScroll();
    void PaintKeys(class QPainter &painter, const QRect &area) const;
    void PaintRuler(QPainter &painter, const QRect &area) const;
    void PaintLane(QPainter &painter, const QRect &area) const;
    void PaintCursor(QPainter &painter) const;

    TRollModel FModel;
    const TSongWindow *FSong = nullptr;
    QString FEmptyText;
    bool FFitPending = false; // a track came while the view had no size of its own yet
    bool FShowingScroll = false; // the scroll bars move to the model's place, not the user
};
