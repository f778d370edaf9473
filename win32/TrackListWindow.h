// The list box on screen: a list box of the Windows API that holds no lines of its own (no data,
// drawn here) and asks the control object for each line it shows, so that a listing of tens of
// thousands of lines costs one count and the screen converts only the lines it shows. Rows are one
// item height high. Its scroll bar stays, disabled while every line is in view: a scroll bar that
// comes and goes reshapes the control at each listing. Several lines can be selected and copied;
// the selection is the screen's alone, and a new listing clears it. A line's tooltip is what the
// window says of it; whoever asks the list for a line's text (LB_GETTEXT) is told it.
#pragma once

#include "ControlWindows.h"

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>

class TListBoxWindow : public TControlWindow
{
public:
    TListBoxWindow(TListBox &list, HWND parent, int id);
    ~TListBoxWindow() override;

    TListBox &List() const { return FList; }

    // Each line's tooltip, from whoever knows what its line was made from; none without.
    void SetToolTips(std::function<std::string(int line)> tip) { FToolTip = std::move(tip); }
    // The line under a point of the list's client area; -1 for none.
    int LineAt(POINT point) const;
    // The tooltip of the line the mouse last rested on, as the tooltip control shows it.
    const std::wstring &ShownTip() const { return FTipText; }

    // The selected lines, in list order.
    std::vector<int> SelectedLines() const;
    void SelectAll();
    // Puts the selected lines, or all of them, on the clipboard; nothing without a line.
    void CopySelection();
    void CopyAll();

    // Told of every change of the selection, and of every new or longer listing.
    void SetSelectionWatch(std::function<void()> watch) { FSelectionWatch = std::move(watch); }
    void SetListingWatch(std::function<void()> watch) { FListingWatch = std::move(watch); }
    // As a click on the line would: it alone is selected and has the caret, and is in view.
    void SelectOnly(int line);
    // The line that sounds now while the song plays, shaded apart from the selection and brought
    // into view with the caret; the selection stays the user's. -1 for none.
    void MarkLine(int line);
    int MarkedLine() const { return FMarked; }
    void Command(WORD code) override;

    // Asks for the right-click menu at `screen`; given by the window, which knows its entries.
    void SetMenuRequest(std::function<void(POINT screen)> request)
    {
        FMenuRequest = std::move(request);
    }

    void Place(int dpi, TFormFont &fonts) override;
    // What the list box asks of the window that holds it: its row height, a row drawn.
    void Measure(MEASUREITEMSTRUCT &measure) const;
    void Draw(const DRAWITEMSTRUCT &draw) const;

protected:
    void Follow(TChange change) override;

private:
    static LRESULT CALLBACK Subclass(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    void ShowFromTop();
    void SelectionChanged() const;
    void TrackTip(POINT point);
    std::wstring LineText(int line) const;

    TListBox &FList;
    int FDpi = USER_DEFAULT_SCREEN_DPI;
    int FRows = 0; // the lines the list box knows of
    std::function<std::string(int line)> FToolTip;
    std::function<void(POINT screen)> FMenuRequest;
    std::function<void()> FSelectionWatch;
    std::function<void()> FListingWatch;
    HWND FTip = nullptr;
    int FTipLine = -1;
    int FMarked = -1;
    std::wstring FTipText;
};
