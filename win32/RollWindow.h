// The piano roll's window on Windows: a window of its own beside the form's, that draws the track
// the form lists now (RollPainter.h, into a memory bitmap: no flicker), follows every new listing
// and shares the list's selection both ways. Its parts stand where roll/RollFrame.h puts them: the
// tools (Export MIDI…, the zoom buttons) over the roll, the footer under it. The roll's model
// decides zoom, scroll, what lies under the mouse and what a key does; the window hands it the
// wheel, the keys and its scroll bars, shows a note's text as its tooltip, and answers assistive
// technology with the notes as children (RollAccessibility.h).
#pragma once

#include "TrackListWindow.h"
#include "roll/RollModel.h"

#include <string>

#include <windows.h>

class TSongWindow;
class TRollAccessible;

class TRollWindow
{
public:
    // The song's window and the view of its listing must outlive the roll's window.
    TRollWindow(TSongWindow &song, TListBoxWindow &list, HWND owner);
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

    TSongWindow &FSong;
    TListBoxWindow &FList;
    HWND FFrame = nullptr;
    HWND FView = nullptr;
    HWND FExport = nullptr;
    HWND FZoomOut = nullptr;
    HWND FZoomIn = nullptr;
    HWND FFooter = nullptr;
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
    TRollAccessible *FAccessible = nullptr; // given out to assistive technology; told when we go
};
