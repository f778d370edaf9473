// The piano roll: a second window that draws the track the window lists now, follows every new
// listing, and shares the list's selection both ways. What it shows it asks the window for: the
// loaded file, the listed track and the event of each listed line.
#pragma once

#include "PianoRollView.h"

#include <QWidget>

class QLabel;
class QPushButton;
class TListBoxView;
class TSongWindow;

class TPianoRollWindow : public QWidget
{
    Q_OBJECT

public:
    // The song's window and the view of its listing must outlive the roll.
    TPianoRollWindow(TSongWindow &song, TListBoxView &list, QWidget *parent);

    TPianoRollView &Roll() const { return *FRoll; }

    // Draws the list's lines as they are now, and names the track and the file in the title.
    void Refresh();

private:
    void RefreshLater();
    void ShowSelection();
    void SelectLine(int line);
    QString LineText(int line, bool withBytes) const;

    TSongWindow &FSong;
    TListBoxView &FList;
    TPianoRollView *FRoll;
    QPushButton *FExport;
    QLabel *FFooter;
    bool FRefreshPending = false;
};
