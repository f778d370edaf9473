// The piano roll's window on Windows: a window of its own beside the form's, that draws the track
// the form lists now (RollPainter.h, into a memory bitmap: no flicker), follows every new listing
// and shares the list's selection both ways. Its parts stand where roll/RollFrame.h puts them: the
// tools (Export MIDI…, the transport, the zoom buttons) over the roll, the status line and the
// footer under it. It plays the loaded song through the form's transport (play/Transport.h), which
// holds every rule of it: the window shows its state and moves the cursor, the position and the
// list's sounding line at each frame while the sound plays. The roll's model
// decides zoom, scroll, what lies under the mouse and what a key does; the window hands it the
// wheel, the keys and its scroll bars, shows a note's text as its tooltip, and answers assistive
// technology with the notes as children (RollAccessibility.h).
#pragma once

#include "TrackListWindow.h"
#include "roll/RollModel.h"

#include <cstdint>
#include <optional>
#include <string>

#include <windows.h>

class TSongWindow;
class Transport;
class TRollAccessible;

class TRollWindow
{
public:
    // The song's window, the view of its listing and the transport must outlive the roll's window.
    TRollWindow(TSongWindow &song, TListBoxWindow &list, Transport &player, HWND owner);
    ~TRollWindow();
    TRollWindow(const TRollWindow &) = delete;
    TRollWindow &operator=(const TRollWindow &) = delete;

    // The window, null once closed; the drawing area with the scroll bars.
    HWND Handle() const { return FFrame; }
    HWND View() const { return FView; }
    bool Owns(HWND window) const;
    int Dpi() const { return FDpi; }

    void Show();
    // The roll's keys of a message for its window; true when handled.
    bool PreTranslate(MSG &message);

    // Draws the list's lines as they are now, and names the track and the file in the title.
    void Refresh();

    const TRollModel &Model() const { return FModel; }
    // The listing line the note under a point of the drawing area stands for, and its tooltip.
    const std::wstring &ShownTip() const { return FTipText; }
    // A note's name and description for assistive technology, its line selected as a click on it
    // selects it.
    std::string NoteName(int note) const;
    std::string NoteDescription(int note) const;
    void ClickNote(int note);
    // What assistive technology is told of the drawing area.
    std::string Description() const;

    // What Play/Stop, Space and the list's menu do.
    void Play();
    void Stop();
    void PlayOrStop();
    // Where the next Play starts, and the cursor while stopped: a click on the ruler.
    void SetStart(std::int64_t tick);
    std::int64_t Start() const;
    // Asks for a sound set for this run in the system's open dialog; ChooseSoundSet is what a
    // chosen file does.
    void ChooseSounds();
    void ChooseSoundSet(const std::string &path);
    // The transport's parts: the Play/Stop button, Solo, Sounds…, the position and the status line
    // (hidden while it has nothing to say).
    HWND PlayButton() const { return FPlay; }
    HWND SoloBox() const { return FSolo; }
    HWND SoundsButton() const { return FSounds; }
    HWND PositionText() const { return FPosition; }
    HWND StatusText() const { return FStatus; }

private:
    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ReceiveFrame(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ReceiveView(UINT message, WPARAM wParam, LPARAM lParam);

    void ApplyDpi(int dpi);
    void PlaceParts();
    void Measure();
    void FitIfPending();
    void ShowScroll();
    void Scrolled(int bar, WORD request);
    void Changed(); // the model moved or zoomed: the scroll bars and the picture follow
    void Paint();
    void ShowSelection();
    void RefreshLater();
    void TrackTip(POINT point);
    bool Key(WPARAM key);
    void Wheel(WPARAM wParam, LPARAM lParam, bool acrossOnly);
    void Closing();
    void FollowPlayer();
    void ShowTransport();
    void ShowStatus();
    void ShowStart();
    void ShowPosition(std::int64_t tick);
    void MarkCurrentLine(std::int64_t tick);
    void SetCursor(std::optional<std::int64_t> tick, bool follow = false);
    void SetSongEnd(std::int64_t tick);

    TSongWindow &FSong;
    TListBoxWindow &FList;
    Transport &FPlayer;
    HWND FFrame = nullptr;
    HWND FView = nullptr;
    HWND FExport = nullptr;
    HWND FZoomOut = nullptr;
    HWND FZoomIn = nullptr;
    HWND FFooter = nullptr;
    HWND FPlay = nullptr;
    HWND FSolo = nullptr;
    HWND FSounds = nullptr;
    HWND FPosition = nullptr;
    HWND FStatus = nullptr;
    HWND FTip = nullptr;
    HFONT FFont = nullptr;
    HFONT FKeyFont = nullptr;
    int FKeyFontHeight = 0;
    HDC FBufferDc = nullptr; // the picture in memory, kept while the size stays
    HBITMAP FBuffer = nullptr;
    HGDIOBJ FBufferWas = nullptr;
    SIZE FBufferSize {};
    SCROLLINFO FShownAcross {}; // what the scroll bars show
    SCROLLINFO FShownDown {};
    int FDpi = USER_DEFAULT_SCREEN_DPI;
    TRollModel FModel;
    std::wstring FEmptyText;
    std::wstring FTipText;
    int FTipNote = -1;
    bool FFitPending = false;
    bool FRefreshPending = false;
    bool FFrames = false; // the frame timer runs: the sound plays or loads
    int FCurrentLine = -1; // the line marked as sounding
    TRollAccessible *FAccessible = nullptr; // given out to assistive technology; told when we go
};
