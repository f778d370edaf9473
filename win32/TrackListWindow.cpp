/*
 * Shows a TListBox's lines in a virtual, owner-drawn Windows list box: LB_SETCOUNT gives only a
 * count, and Draw fetches each line from the list's items, converted from CP932 to wide text. One
 * tooltip follows the mouse from line to line and asks FToolTip for its text. Follow keeps FRows,
 * the selection and the scroll position in step with changes to the items. The subclass procedure
 * answers text requests, Ctrl+C, Ctrl+A, mouse moves, tooltip text and context menus, and changes
 * are reported through FSelectionWatch and FListingWatch.
 */
#include "TrackListWindow.h"

#include "Clipboard.h"
#include "app/ListCopy.h"
#include "format/Cp932.h"
#include "system/windows/WideText.h"

#include <algorithm>
#include <utility>

#include <windows.h>

#include <commctrl.h>

namespace {

constexpr UINT_PTR kTipTool = 1;
constexpr int kTextIndent = 2; // pixels at 96 dpi between a row's left edge and its text

HWND CreateList(HWND parent, int id)
{
    // With LBS_NODATA and LBS_OWNERDRAWFIXED the list box stores no strings, only a count, and
    // Draw paints every row at one height. LBS_EXTENDEDSEL allows selection with Shift and Ctrl.
    return CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | LBS_NODATA | LBS_OWNERDRAWFIXED
            | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL | LBS_NOTIFY,
        0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        GetModuleHandleW(nullptr), nullptr);
}

} // namespace

TListBoxWindow::TListBoxWindow(TListBox &list, HWND parent, int id)
    : TControlWindow(list, CreateList(parent, id))
    , FList(list)
{
    // One tooltip serves the whole list. TTF_SUBCLASS lets it see the list's mouse messages
    // itself, and LPSTR_TEXTCALLBACKW makes it ask for text through TTN_GETDISPINFOW.
    FTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = kTipTool;
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(FTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Setting a maximum width makes the tooltip wrap long text into several lines.
    SendMessageW(FTip, TTM_SETMAXTIPWIDTH, 0, 4096);

    SetWindowSubclass(Handle(), Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
    // FRows is the count the list box was told. The methods check against it rather than the
    // items, which can already hold more.
    FRows = list.Items()->Count();
    SendMessageW(Handle(), LB_SETCOUNT, WPARAM(FRows), 0);
}

TListBoxWindow::~TListBoxWindow()
{
    // Owned by the form's window, it goes with it when that closes first.
    if (FTip && IsWindow(FTip))
        DestroyWindow(FTip);
}

void TListBoxWindow::Place(int dpi, TFormFont &fonts)
{
    FDpi = dpi;
    TControlWindow::Place(dpi, fonts);
    // The item height is set again at each dpi, and Measure answers WM_MEASUREITEM with the same
    // scaled height.
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Scaled(FList.ItemHeight(), dpi));
}

void TListBoxWindow::Measure(MEASUREITEMSTRUCT &measure) const
{
    measure.itemHeight = UINT(Scaled(FList.ItemHeight(), FDpi));
}

std::wstring TListBoxWindow::LineText(int line) const
{
    // Returns an empty string for a line outside either the list box's count or the items.
    if (line < 0 || line >= FRows || line >= FList.Items()->Count())
        return {};
    return winapi::Wide(Cp932ToUtf8((*FList.Items())[line]));
}

void TListBoxWindow::Draw(const DRAWITEMSTRUCT &draw) const
{
    const bool focused = GetFocus() == Handle();
    // Nothing is painted for itemID −1. Only whole draws and selection changes repaint a row; a
    // change of focus alone draws only the focus rectangle.
    if (int(draw.itemID) >= 0 && (draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        const bool selected = (draw.itemState & ODS_SELECTED) != 0;
        int background = COLOR_WINDOW;
        int foreground = COLOR_WINDOWTEXT;
        if (selected) {
            // A selection in an unfocused list is drawn in button colours, so only the focused
            // list shows the highlight.
            background = focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE;
            foreground = focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
        }
        // The marked line shows its amber only when it is not selected; the selection colours win.
        if (!selected && int(draw.itemID) == FMarked) {
            // A light amber, apart from the selection's colour.
            const HBRUSH marked = CreateSolidBrush(RGB(255, 236, 160));
            FillRect(draw.hDC, &draw.rcItem, marked);
            DeleteObject(marked);
        } else {
            FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(background));
        }
        const std::wstring text = LineText(int(draw.itemID));
        SetBkMode(draw.hDC, TRANSPARENT);
        SetTextColor(draw.hDC, GetSysColor(foreground));
        RECT room = draw.rcItem;
        // The text starts 2 pixels in at 96 dpi and 4 at 192.
        room.left += Scaled(kTextIndent, FDpi);
        DrawTextW(draw.hDC, text.c_str(), int(text.size()), &room,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    }
    // DrawFocusRect inverts what is under it, so it is drawn only when the focus state itself is
    // being painted.
    if ((draw.itemState & ODS_FOCUS) && (draw.itemAction & (ODA_DRAWENTIRE | ODA_FOCUS)))
        DrawFocusRect(draw.hDC, &draw.rcItem);
}

std::vector<int> TListBoxWindow::SelectedLines() const
{
    // The count sizes the buffer. LB_GETSELITEMS can return fewer lines or LB_ERR, and resize
    // keeps only what it filled, or nothing on error.
    const LRESULT count = SendMessageW(Handle(), LB_GETSELCOUNT, 0, 0);
    if (count <= 0)
        return {};
    std::vector<int> lines(static_cast<std::size_t>(count));
    const LRESULT got = SendMessageW(
        Handle(), LB_GETSELITEMS, WPARAM(count), reinterpret_cast<LPARAM>(lines.data()));
    lines.resize(got > 0 ? std::size_t(got) : 0);
    return lines;
}

void TListBoxWindow::SelectAll()
{
    // A range from 0 to FRows − 1 selects every line. SelectionChanged is called here because the
    // list box sends LBN_SELCHANGE only for the user's changes.
    if (FRows > 0)
        SendMessageW(Handle(), LB_SELITEMRANGEEX, 0, FRows - 1);
    SelectionChanged();
}

void TListBoxWindow::SelectOnly(int line)
{
    if (line < 0 || line >= FRows)
        return;
    // Index −1 with FALSE clears every selection; then only `line` is selected and given the
    // caret.
    SendMessageW(Handle(), LB_SETSEL, FALSE, -1);
    SendMessageW(Handle(), LB_SETSEL, TRUE, line);
    SendMessageW(Handle(), LB_SETCARETINDEX, WPARAM(line), FALSE);
    SelectionChanged();
}

void TListBoxWindow::MarkLine(int line)
{
    // Lines beyond the rows clear the mark; −1 means no line is marked.
    if (line >= FRows)
        line = -1;
    if (line == FMarked)
        return;
    const int before = std::exchange(FMarked, line);
    // Only the old and new marked rows are repainted. −1, or a line whose rectangle the list box
    // cannot give, is skipped.
    for (const int changed : {before, line}) {
        RECT item {};
        if (changed >= 0
            && SendMessageW(
                   Handle(), LB_GETITEMRECT, WPARAM(changed), reinterpret_cast<LPARAM>(&item))
                != LB_ERR)
            InvalidateRect(Handle(), &item, FALSE);
    }
    if (line >= 0)
        SendMessageW(Handle(), LB_SETCARETINDEX, WPARAM(line), FALSE);
}

// The list box tells of the user's changes alone (LBN_SELCHANGE); the program's own are told
// where they are made.
void TListBoxWindow::Command(WORD code)
{
    if (code == LBN_SELCHANGE)
        SelectionChanged();
}

void TListBoxWindow::SelectionChanged() const
{
    if (FSelectionWatch)
        FSelectionWatch();
}

void TListBoxWindow::CopySelection()
{
    if (const std::string text = CopiedText(FList, SelectedLines()); !text.empty())
        PutOnClipboard(GetParent(Handle()), text);
}

void TListBoxWindow::CopyAll()
{
    if (const std::string text = CopiedAllText(FList); !text.empty())
        PutOnClipboard(GetParent(Handle()), text);
}

int TListBoxWindow::LineAt(POINT point) const
{
    const LRESULT hit = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // The low word is the nearest line, and the high word is nonzero when the point lies outside
    // the client area. In that case, or past FRows, the result is −1.
    const int line = LOWORD(hit);
    return HIWORD(hit) == 0 && line < FRows ? line : -1;
}

// The tooltip covers the line under the mouse; over another line it is that line's.
void TListBoxWindow::TrackTip(POINT point)
{
    // Without a tooltip provider every point counts as no line.
    const int line = FToolTip ? LineAt(point) : -1;
    if (line == FTipLine)
        return;
    FTipLine = line;
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.hwnd = Handle();
    tool.uId = kTipTool;
    // For −1 the rectangle stays empty, so the tooltip covers no area.
    if (line >= 0)
        SendMessageW(Handle(), LB_GETITEMRECT, WPARAM(line), reinterpret_cast<LPARAM>(&tool.rect));
    // Off and on again: the tooltip forgets the line it showed and asks for the new one's text.
    SendMessageW(FTip, TTM_ACTIVATE, FALSE, 0);
    SendMessageW(FTip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(FTip, TTM_ACTIVATE, TRUE, 0);
}

// A list box that was cleared and filled shows its first line and has no selection.
void TListBoxWindow::ShowFromTop()
{
    SendMessageW(Handle(), LB_SETSEL, FALSE, -1);
    SendMessageW(Handle(), LB_SETTOPINDEX, 0, 0);
    if (FRows > 0)
        SendMessageW(Handle(), LB_SETCARETINDEX, 0, FALSE);
    // FTipLine is reset, so the next mouse move points the tooltip at a line again.
    FTipLine = -1;
    InvalidateRect(Handle(), nullptr, TRUE);
    SelectionChanged();
}

void TListBoxWindow::Follow(TChange change)
{
    const int count = FList.Items()->Count();
    // Items means the list was replaced, so the count, the mark and the view all start over.
    if (change == TChange::Items) {
        FRows = count;
        FMarked = -1;
        SendMessageW(Handle(), LB_SETCOUNT, WPARAM(FRows), 0);
        ShowFromTop();
    } else if (change == TChange::ItemAdded && count > FRows) {
        // The lines before stay as they are: where the list shows them, and selected or not.
        const int top = int(SendMessageW(Handle(), LB_GETTOPINDEX, 0, 0));
        // The top line and the selection are saved before the count is set, and both are put back
        // afterwards.
        const std::vector<int> selected = SelectedLines();
        FRows = count;
        SendMessageW(Handle(), LB_SETCOUNT, WPARAM(FRows), 0);
        for (const int line : selected)
            SendMessageW(Handle(), LB_SETSEL, TRUE, line);
        SendMessageW(Handle(), LB_SETTOPINDEX, WPARAM(top), 0);
    } else if (change == TChange::ItemsRenewed) {
        ShowFromTop();
    } else {
        // Other changes go to the base control window, and the listing watch is not called for
        // them.
        TControlWindow::Follow(change);
        return;
    }
    if (FListingWatch)
        FListingWatch();
}

LRESULT CALLBACK TListBoxWindow::Subclass(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    auto *list = reinterpret_cast<TListBoxWindow *>(self);
    switch (message) {
    case LB_GETTEXTLEN:
        // LB_GETTEXTLEN and LB_GETTEXT are answered from the items, so callers of these messages
        // get the real lines.
        return LRESULT(list->LineText(int(wParam)).size());
    case LB_GETTEXT: {
        // A list box of no data has no text to give; this one has its lines.
        if (int(wParam) < 0 || int(wParam) >= list->FRows)
            return LB_ERR;
        const std::wstring text = list->LineText(int(wParam));
        auto *into = reinterpret_cast<wchar_t *>(lParam);
        std::copy(text.begin(), text.end(), into);
        into[text.size()] = L'\0';
        return LRESULT(text.size());
    }
    case WM_KEYDOWN:
        if (GetKeyState(VK_CONTROL) < 0 && wParam == 'C') {
            list->CopySelection();
            return 0;
        }
        if (GetKeyState(VK_CONTROL) < 0 && wParam == 'A') {
            list->SelectAll();
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        // The coordinates are cast to signed shorts, so positions left of or above the client area
        // stay negative.
        list->TrackTip({short(LOWORD(lParam)), short(HIWORD(lParam))});
        break;
    case WM_NOTIFY: {
        auto *header = reinterpret_cast<NMHDR *>(lParam);
        if (header->hwndFrom == list->FTip && header->code == TTN_GETDISPINFOW) {
            auto *info = reinterpret_cast<NMTTDISPINFOW *>(lParam);
            // The text is kept in FTipText because the tooltip reads it through this pointer after
            // the handler returns.
            list->FTipText = list->FTipLine >= 0 && list->FToolTip
                ? winapi::Wide(list->FToolTip(list->FTipLine))
                : std::wstring();
            info->lpszText = list->FTipText.data();
            return 0;
        }
        break;
    }
    case WM_CONTEXTMENU:
        if (list->FMenuRequest) {
            POINT screen {short(LOWORD(lParam)), short(HIWORD(lParam))};
            // From the keyboard (Shift+F10, the menu key): at the line with the caret.
            if (lParam == -1) {
                RECT place {};
                const LRESULT caret = SendMessageW(window, LB_GETCARETINDEX, 0, 0);
                if (caret < 0
                    || SendMessageW(
                           window, LB_GETITEMRECT, WPARAM(caret), reinterpret_cast<LPARAM>(&place))
                        == LB_ERR)
                    place = {};
                screen = {place.left, place.bottom};
                ClientToScreen(window, &screen);
            }
            list->FMenuRequest(screen);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, Subclass, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
