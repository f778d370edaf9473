// The piano roll: a second window that draws the track the window lists now, follows every new
// listing, and shares the list's selection both ways. What it shows it asks the window for: the
// loaded file, the listed track and the event of each listed line. It plays the loaded song:
// Play/Stop, Solo, Sounds…, the position, a cursor that moves with the sound, and the list's
// current line at the listed track's last sounded event.
#pragma once

#include "PianoRollView.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class TListBoxView;
class TSongPlayer;
class TSongWindow;

class TPianoRollWindow : public QWidget
{
    Q_OBJECT

public:
    // The song's window, the view of its listing and the player must outlive the roll.
    TPianoRollWindow(TSongWindow &song, TListBoxView &list, TSongPlayer &player, QWidget *parent);
    ~TPianoRollWindow() override; // the sound stops

    TPianoRollView &Roll() const { return *FRoll; }

    // Draws the list's lines as they are now, and names the track and the file in the title. A
    // new load stops the sound.
    void Refresh();

    // What the Play/Stop button does.
    void Play();
    void Stop();
    void PlayOrStop();
    // Where the next Play starts, and the cursor while stopped.
    void SetStart(std::int64_t tick);
    std::int64_t Start() const;

    // Asks for a sound set for this run, in Qt's own dialog.
    void ChooseSounds();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void RefreshLater();
    void ShowSelection();
    void SelectLine(int line);
    void FollowPlayer();
    void ShowTransport();
    void ShowStart();
    void ShowPosition(std::int64_t tick);
    void MarkCurrentLine(std::int64_t tick);
    void ShowStatus();

    TSongWindow &FSong;
    TListBoxView &FList;
    TSongPlayer &FPlayer;
    TPianoRollView *FRoll;
    QPushButton *FExport;
    QPushButton *FPlay;
    QCheckBox *FSolo;
    QPushButton *FSounds;
    QLabel *FPosition;
    QLabel *FStatus;
    QLabel *FFooter;
    QTimer *FFrames; // at the screen's pace while the sound plays or loads
    int FCurrentLine = -1; // the line marked as current
    bool FRefreshPending = false;
};
