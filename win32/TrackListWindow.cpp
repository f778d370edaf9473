#include "TrackListWindow.h"

#include "Clipboard.h"
#include "app/ListCopy.h"
#include "format/Cp932.h"
#include "format/windows/WideText.h"

#include <windows.h>

#include <commctrl.h>

namespace {

constexpr UINT_PTR kTipTool = 1;
constexpr int kTextIndent = 2; // pixels at 96 dpi between a row's left edge and its text

HWND CreateList(HWND parent, int id)
{
    return CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | LVS_REPORT | LVS_OWNERDATA
            | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
        0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        GetModuleHandleW(nullptr), nullptr);
}

} // namespace

TListBoxWindow::TListBoxWindow(TListBox &list, HWND parent, int id)
    : TControlWindow(list, CreateList(parent, id))
    , FList(list)
{
    ListView_SetExtendedListViewStyle(Handle(), LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    LVCOLUMNW column {};
    column.mask = LVCF_WIDTH;
    column.cx = 0;
    ListView_InsertColumn(Handle(), 0, &column);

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
    SendMessageW(FTip, TTM_SETMAXTIPWIDTH, 0, 4096);

    SetWindowSubclass(Handle(), Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
    FRows = list.Items()->Count();
    ListView_SetItemCountEx(Handle(), FRows, 0);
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
    // A new font makes the list view measure its rows again.
    TControlWindow::Place(dpi, fonts);
    FitColumn();
}

void TListBoxWindow::FitColumn()
{
    RECT client {};
    GetClientRect(Handle(), &client);
    ListView_SetColumnWidth(Handle(), 0, client.right);
}

void TListBoxWindow::Measure(MEASUREITEMSTRUCT &measure) const
{
    measure.itemHeight = UINT(Scaled(FList.ItemHeight(), FDpi));
}

std::wstring TListBoxWindow::LineText(int line) const
{
    if (line < 0 || line >= FRows || line >= FList.Items()->Count())
        return {};
    return winapi::Wide(Cp932ToUtf8((*FList.Items())[line]));
}

void TListBoxWindow::Draw(const DRAWITEMSTRUCT &draw) const
{
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    const bool focused = GetFocus() == Handle();
    int background = COLOR_WINDOW;
    int foreground = COLOR_WINDOWTEXT;
    if (selected) {
        background = focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE;
        foreground = focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
    }
    FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(background));
    const std::wstring text = LineText(int(draw.itemID));
    SetBkMode(draw.hDC, TRANSPARENT);
    SetTextColor(draw.hDC, GetSysColor(foreground));
    RECT room = draw.rcItem;
    room.left += Scaled(kTextIndent, FDpi);
    DrawTextW(draw.hDC, text.c_str(), int(text.size()), &room,
        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    if ((draw.itemState & ODS_FOCUS) && focused)
        DrawFocusRect(draw.hDC, &draw.rcItem);
}

LRESULT TListBoxWindow::Notify(NMHDR &header)
{
    switch (header.code) {
    case LVN_GETDISPINFOW: {
        // The text of a line, for whoever asks the list view for it (assistive technology, say).
        auto &info = reinterpret_cast<NMLVDISPINFOW &>(header);
        if ((info.item.mask & LVIF_TEXT) && info.item.pszText && info.item.cchTextMax > 0) {
            const std::wstring text = LineText(info.item.iItem);
            lstrcpynW(info.item.pszText, text.c_str(), info.item.cchTextMax);
        }
        return 0;
    }
    case LVN_KEYDOWN: {
        const auto &key = reinterpret_cast<NMLVKEYDOWN &>(header);
        const bool control = GetKeyState(VK_CONTROL) < 0;
        if (control && key.wVKey == 'C')
            CopySelection();
        else if (control && key.wVKey == 'A')
            SelectAll();
        return 0;
    }
    case LVN_ODFINDITEMW:
        return -1; // no line is found by typing its first letters
    default:
        return 0;
    }
}

std::vector<int> TListBoxWindow::SelectedLines() const
{
    std::vector<int> lines;
    for (int line = ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); line >= 0;
         line = ListView_GetNextItem(Handle(), line, LVNI_SELECTED))
        lines.push_back(line);
    return lines;
}

void TListBoxWindow::SelectAll()
{
    ListView_SetItemState(Handle(), -1, LVIS_SELECTED, LVIS_SELECTED);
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
    LVHITTESTINFO hit {};
    hit.pt = point;
    const int line = ListView_HitTest(Handle(), &hit);
    return line >= 0 && (hit.flags & LVHT_ONITEM) ? line : -1;
}

// The tooltip covers the line under the mouse; over another line it is that line's.
void TListBoxWindow::TrackTip(POINT point)
{
    const int line = FToolTip ? LineAt(point) : -1;
    if (line == FTipLine)
        return;
    FTipLine = line;
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.hwnd = Handle();
    tool.uId = kTipTool;
    if (line >= 0)
        ListView_GetItemRect(Handle(), line, &tool.rect, LVIR_BOUNDS);
    // Off and on again: the tooltip forgets the line it showed and asks for the new one's text.
    SendMessageW(FTip, TTM_ACTIVATE, FALSE, 0);
    SendMessageW(FTip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(FTip, TTM_ACTIVATE, TRUE, 0);
}

// A list box that was cleared and filled shows its first line and has no selection.
void TListBoxWindow::ShowFromTop()
{
    ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (FRows > 0)
        ListView_EnsureVisible(Handle(), 0, FALSE);
    FTipLine = -1;
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TListBoxWindow::Follow(TChange change)
{
    const int count = FList.Items()->Count();
    if (change == TChange::Items) {
        FRows = count;
        ListView_SetItemCountEx(Handle(), FRows, 0);
        ShowFromTop();
        FitColumn();
    } else if (change == TChange::ItemAdded && count > FRows) {
        FRows = count;
        ListView_SetItemCountEx(Handle(), FRows, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
        FitColumn();
    } else if (change == TChange::ItemsRenewed) {
        ShowFromTop();
    } else {
        TControlWindow::Follow(change);
    }
}

LRESULT CALLBACK TListBoxWindow::Subclass(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    auto *list = reinterpret_cast<TListBoxWindow *>(self);
    switch (message) {
    case WM_MOUSEMOVE:
        list->TrackTip({short(LOWORD(lParam)), short(HIWORD(lParam))});
        break;
    case WM_NOTIFY: {
        auto *header = reinterpret_cast<NMHDR *>(lParam);
        if (header->hwndFrom == list->FTip && header->code == TTN_GETDISPINFOW) {
            auto *info = reinterpret_cast<NMTTDISPINFOW *>(lParam);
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
            // From the keyboard (Shift+F10, the menu key): at the focused line, or the corner.
            if (lParam == -1) {
                RECT place {};
                const int line = ListView_GetNextItem(window, -1, LVNI_FOCUSED);
                if (line < 0 || !ListView_GetItemRect(window, line, &place, LVIR_BOUNDS))
                    place = {};
                screen = {place.left, place.bottom};
                ClientToScreen(window, &screen);
            }
            list->FMenuRequest(screen);
            return 0;
        }
        break;
    case WM_SIZE:
        list->FitColumn();
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, Subclass, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
