// A form on screen: one widget per component, made from the form's control objects after the form
// has read its description, in the order of creation. A form that opens files by name
// (TForm::FileOpener) takes a file dropped anywhere on it, and the Open key clicks its open button.
// A form that offers a song (TSongWindow) gets the piano roll, the MIDI export and playback beside
// its listing.
#pragma once

#include "ui/FormKeys.h"
#include "ui/Forms.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class TListBoxView;
class TPianoRollWindow;
class TSongPlayer;
class TSongsWindow;
class TSongWindow;
class TRadioButtonView;
class TOpenDialog;

class TFormView : public QWidget
{
    Q_OBJECT

public:
    // The form must outlive the view.
    explicit TFormView(TForm &form, QWidget *parent = nullptr);
    ~TFormView() override;

    TForm &Form() const { return FForm; }

    // Opens the file once the event loop next runs, as a handler would: an error is shown and the
    // window goes on. Does nothing for a form that opens no files by name.
    void OpenFileLater(const std::string &name);

    // For a form that offers a song: opens the piano roll of the listed track, or raises it when
    // it is open already; and saves the loaded song as a Standard MIDI File, asking where.
    void ShowPianoRoll();
    void ExportMidi();
    TPianoRollWindow *PianoRoll() const; // null while it is closed
    // The Songs window of the loaded file's folder (or of the open dialog's last), opened or
    // raised; null until first opened.
    void ShowSongs();
    TSongsWindow *Songs() const;

    // Playback of the loaded song, through the roll (opened for it): Play and Stop as its button.
    void Play();
    void StopPlaying();
    // The sound set for this run (--soundfont); empty for the default.
    void SetSoundSet(const std::string &path);
    TSongPlayer *Player() const { return FPlayer; } // null for a form that offers no song

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Takes file drops from the controls that would take a drop themselves.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class TViewMaker;

    bool TakeFileDrop(QEvent *event);
    void Follow(TChange change);
    void LinkTabOrder();
    void KeepCaptionsApart();
    void OfferPianoRoll();

    struct TTabStop
    {
        const TWinControl *Control;
        QWidget *Widget;
    };

    TForm &FForm;
    TSongWindow *FSong; // null for a form that offers none
    TFormKeys FFormKeys;
    std::vector<TTabStop> FWinControls;
    std::vector<TRadioButtonView *> FRadios;
    std::vector<TOpenDialog *> FDialogs;
    TListBoxView *FListing = nullptr; // the view of the song's listing
    QPointer<TPianoRollWindow> FPianoRoll;
    QPointer<TSongsWindow> FSongs;
    TSongPlayer *FPlayer = nullptr; // a child of the view
};
