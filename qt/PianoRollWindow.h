// The piano roll: a second window that draws the track the form's TrackList lists now, follows
// every new listing, and shares the list's selection both ways.
#pragma once

#include "PianoRollView.h"
#include "ui/Forms.h"

#include <QWidget>

class QLabel;
class QPushButton;
class TListBoxView;

class TPianoRollWindow : public QWidget
{
    Q_OBJECT

public:
    // The form and its list view must outlive the window.
    TPianoRollWindow(TForm &form, TListBoxView &list, QWidget *parent);

    TPianoRollView &Roll() const { return *FRoll; }

    // Draws the list's lines as they are now, and names the track and the file in the title.
    void Refresh();

private:
    void RefreshLater();
    void ShowSelection();
    void SelectLine(int line);
    QString LineText(int line, bool withBytes) const;

    TForm &FForm;
    TListBoxView &FList;
    TPianoRollView *FRoll;
    QPushButton *FExport;
    QLabel *FFooter;
    bool FRefreshPending = false;
};
