// A form on screen with the Windows API's own controls: one native control per component, made
// from the form's control objects after the form has read its description, at the places of the
// design scaled to the screen's dots per inch. A form that opens files by name
// (TForm::FileOpener) takes a file dropped on it from Explorer, and Ctrl+O clicks its open button.
// A form that offers a song (TSongWindow) gets the tooltips of its listing and Export MIDI… beside
// the copy entries of the listing's menu.
#pragma once

#include "ControlWindows.h"
#include "TrackListWindow.h"
#include "WindowFont.h"
#include "app/ListMenu.h"
#include "ui/FormKeys.h"
#include "ui/Forms.h"

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

class TOpenDialog;
class Transport;
class TRollWindow;
class TSongWindow;
class TSongsListWindow;

class TFormWindow
{
public:
    // The form must outlive the window.
    explicit TFormWindow(TForm &form);
    ~TFormWindow();
    TFormWindow(const TFormWindow &) = delete;
    TFormWindow &operator=(const TFormWindow &) = delete;

    HWND Handle() const { return FWindow; }
    TForm &Form() const { return FForm; }
    int Dpi() const { return FDpi; }
    const std::wstring &FontFace() const { return FFont.Face(); }

    void Show(int how = SW_SHOWNORMAL);
    // What the message loop asks first of every message: the window's keys (Ctrl+O, Tab and the
    // arrows between its controls). True when the message was one and has been handled.
    bool PreTranslate(MSG &message);

    // Opens the file once the message loop next runs, as a handler would: an error is shown and
    // the window goes on. Does nothing for a form that opens no files by name.
    void OpenFileLater(const std::string &name);

    // Makes the system's open-file dialog the chooser of the form's open dialogs, as the window
    // does when it is made (a test may have installed a script since).
    void InstallOpenDialog();

    // The native control of a component; null for one that has none (the open dialog).
    HWND ControlHandle(const TComponent &component) const;
    TListBoxWindow *Listing() const { return FListing; }

    // The listing's right-click menu as it would open now (the caller destroys it), and what its
    // entries do.
    HMENU ListMenuNow() const;
    void Run(TListCommand command);

    // Opens the piano roll's window, or brings it to the front (Ctrl+R, the listing's menu);
    // nothing for a form that offers no song. The roll's window while it is open, else null.
    void ShowPianoRoll();
    TRollWindow *PianoRoll() const;
    // The song's playback, shared by the roll and the listing's menu; null for a form that offers
    // no song. The sound set of `--soundfont`, for this run.
    Transport *Player() const { return FPlayer.get(); }
    void SetSoundSet(const std::string &path);

    // The window as it is on a screen of `dpi` dots per inch, as when it is moved to one.
    void ApplyDpi(int dpi);

    // The Songs window of the loaded file's folder (or of the open dialog's last), opened or
    // brought up (Ctrl+L); null before it was first opened.
    void ShowSongs();
    TSongsListWindow *Songs() const { return FSongs.get(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
    class TControlMaker;

    void CreateControls();
    void OrderTabs();
    void KeepOnScreen();
    void ShowListMenu(POINT screen);
    void ExportMidi();
    void Play();
    void StopPlaying();
    void Follow(TChange change);
    TControlWindow *ViewOf(int id) const;

    TForm &FForm;
    TSongWindow *FSong; // null for a form that offers none
    HWND FWindow = nullptr;
    HACCEL FKeys = nullptr;
    int FDpi = USER_DEFAULT_SCREEN_DPI;
    TFormFont FFont;
    std::vector<std::unique_ptr<TControlWindow>> FViews; // in the order of creation
    std::vector<TOpenDialog *> FDialogs;
    TFormKeys FFormKeys;
    TListBoxWindow *FListing = nullptr; // the view of the song's listing
    HWND FFocus = nullptr; // the control that had the focus when the window was left
    std::unique_ptr<Transport> FPlayer; // made before the roll, gone after it
    std::unique_ptr<TRollWindow> FRoll;
    std::unique_ptr<TSongsListWindow> FSongs;
};
