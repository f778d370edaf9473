/*
 * Runs the Songs window: a top-level window whose virtual list view asks the song table for each
 * cell, with a filter edit, a folder button, a status line and two batch buttons. Folder reading
 * and batch jobs reach the window through Poster, which posts heap-held callbacks that Receive
 * runs and frees. A timer compares the main song window's load count so that the loaded row is
 * drawn bold. Selection moves both ways: ShowRows pushes the table's state into the list view,
 * guarded by FRestoring, and TakeSelection pulls the user's changes back.
 */
#include "SongsListWindow.h"

#include "AccessibleName.h"
#include "ControlWindows.h"
#include "FolderChooser.h"
#include "WindowClass.h"
#include "app/SongWindow.h"
#include "songs/RenderWork.h"
#include "songs/SongsTexts.h"
#include "system/windows/WideText.h"
#include "ui/Forms.h"
#include "ui/HandlerGuard.h"

#include <numeric>

#include <windows.h>

#include <commctrl.h>

namespace {

constexpr wchar_t kClassName[] = L"KestroReadSongs";
constexpr UINT kRunPosted = WM_APP + 10; // lParam: a std::function<void()>, taken by the window
constexpr UINT_PTR kLoadTimer = 1;
constexpr UINT kLoadCheck = 200; // milliseconds between looks at the main window's loads

// Control ids count up from 10, so kFolderId is 11 and kRenderId is 15. WM_COMMAND tells the
// buttons and the filter apart by these ids.
enum : int { kFilterId = 10, kFolderId, kListId, kStatusId, kExportId, kRenderId };

// The window's parts in dots at 96 dpi.
constexpr int kMargin = 8;
constexpr int kEditHeight = 24;
constexpr int kButtonHeight = 26;
constexpr int kFolderWidth = 96;
constexpr int kExportWidth = 120;
constexpr int kColumnPadding = 12;
constexpr int kArrowRoom = 16; // the sort arrow beside a column's head
constexpr int kHeight = 480;

// Every child is created at zero size, and Layout places them. The id travels in the HMENU slot,
// which is where Windows takes a child's id.
HWND Child(HWND parent, const wchar_t *windowClass, std::string_view text, DWORD style, int id,
    DWORD exStyle = 0)
{
    return CreateWindowExW(exStyle, windowClass, winapi::Wide(text).c_str(),
        WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// Returns the font's average character width in pixels, read through a DC of the window. The old
// font is put back before the DC is released.
int AverageCharWidth(HWND window, HFONT font)
{
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return metrics.tmAveCharWidth;
}

// Printable characters typed on the table go to the filter; Space is the table's own.
bool Typed(WPARAM character)
{
    // Passes characters above Space other than DEL, and only while neither Ctrl nor Alt is held; a
    // negative GetKeyState means the key is down. Control characters such as Tab, Backspace and
    // Return stay with the table.
    return character > L' ' && character != 0x7F && GetKeyState(VK_CONTROL) >= 0
        && GetKeyState(VK_MENU) >= 0;
}

} // namespace

TSongsListWindow::TSongsListWindow(TForm &form, TSongWindow &song, std::wstring face)
    : FForm(form)
    , FSong(song)
    , FFace(std::move(face))
    , FReading(std::make_unique<TFolderReading>(Poster()))
    , FJob(std::make_unique<TBatchJob>(Poster()))
{
    // The load count is taken now, so FollowLoad reacts only to loads made after this window was
    // made.
    FTable.SetLoaded(song.LoadedFile());
    FLoadCount = song.LoadCount();
    RegisterWindowClass(kClassName, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS);
    FWindow = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"",
        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    // The pointer goes into GWLP_USERDATA before WindowProc replaces the procedure, so WindowProc
    // finds this object from its first message. Messages sent before this point go to the
    // procedure the class was registered with.
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(FWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
    CreateControls();
    // ApplyDpi sizes the window from its columns, replacing the 0×0 size given at creation.
    ApplyDpi(int(GetDpiForWindow(FWindow)));
    // Every kLoadCheck milliseconds a WM_TIMER calls FollowLoad; the timer is killed in
    // WM_DESTROY.
    SetTimer(FWindow, kLoadTimer, kLoadCheck, nullptr);
}

TSongsListWindow::~TSongsListWindow()
{
    // The progress window goes first, because its cancel callback calls FJob and must not outlive
    // the job.
    FProgress.reset();
    // The files being read and written are finished; what their threads posted is dropped.
    FJob.reset();
    FReading.reset();
    if (FWindow) {
        MSG posted {};
        // Each pending kRunPosted message owns a std::function that Poster put on the heap. These
        // are removed and deleted here, because once the user data is cleared below they would
        // never run.
        while (PeekMessageW(&posted, FWindow, kRunPosted, kRunPosted, PM_REMOVE))
            delete reinterpret_cast<std::function<void()> *>(posted.lParam);
        // With the user data cleared, WindowProc no longer reaches this object and deletes any
        // late kRunPosted payload itself.
        SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
        DestroyWindow(FWindow);
    }
    for (HFONT font : {FFont, FBold}) {
        if (font)
            DeleteObject(font);
    }
}

// Through this window's message loop; what is posted once the window has gone is dropped.
TPostToView TSongsListWindow::Poster()
{
    // Each call is copied to the heap and its pointer is sent as lParam, and Receive deletes it
    // after running it. If PostMessageW fails, the payload is deleted here instead, so it is never
    // lost.
    return [this](std::function<void()> call) {
        auto *posted = new std::function<void()>(std::move(call));
        if (!PostMessageW(FWindow, kRunPosted, 0, reinterpret_cast<LPARAM>(posted)))
            delete posted;
    };
}

// In tab order: the filter, the folder button, the table, the export.
void TSongsListWindow::CreateControls()
{
    // IsDialogMessageW moves Tab between the children in their creation order, so the order of
    // these calls is the tab order.
    FFilter = Child(FWindow, L"EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, kFilterId, WS_EX_CLIENTEDGE);
    // The temporary wide string lives until the end of this statement, which is long enough for
    // the synchronous SendMessageW.
    SendMessageW(FFilter, EM_SETCUEBANNER, TRUE,
        reinterpret_cast<LPARAM>(winapi::Wide(kSongFilterHint).c_str()));
    SetAccessibleName(FFilter, "SongFilter", false);
    // FilterKeys gets this object through its reference data, so Up and Down can move the focus to
    // the table.
    SetWindowSubclass(FFilter, FilterKeys, 0, reinterpret_cast<DWORD_PTR>(this));
    FFolderButton
        = Child(FWindow, L"BUTTON", kSongFolderCaption, WS_TABSTOP | BS_PUSHBUTTON, kFolderId);

    // With LVS_OWNERDATA the list view holds only a row count and asks for each cell through
    // LVN_GETDISPINFOW, so the table's rows are never copied into it.
    FList = Child(FWindow, WC_LISTVIEWW, "",
        WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, kListId, WS_EX_CLIENTEDGE);
    SetAccessibleName(FList, "SongTable", true);
    ListView_SetExtendedListViewStyle(FList, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    // There is one column for each TSongColumn value from 0 to kSongColumns − 1. The column index
    // is also the subitem index that CellText uses into a row's Cells.
    for (int column = 0; column < kSongColumns; ++column) {
        const std::wstring title = winapi::Wide(SongColumnTitle(TSongColumn(column)));
        LVCOLUMNW item {};
        item.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
        item.fmt = SongColumnRightAligned(TSongColumn(column)) ? LVCFMT_RIGHT : LVCFMT_LEFT;
        item.pszText = const_cast<wchar_t *>(title.c_str());
        item.iSubItem = column;
        ListView_InsertColumn(FList, column, &item);
    }
    SetWindowSubclass(FList, ListKeys, 0, reinterpret_cast<DWORD_PTR>(this));
    // The header has its items once the columns are in, so the sort arrow can be set now.
    ShowSortArrow();

    FStatus = Child(FWindow, L"STATIC", "", SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS, kStatusId);
    FExport = Child(FWindow, L"BUTTON", kSongExportCaption, WS_TABSTOP | BS_PUSHBUTTON, kExportId);
    FRender = Child(FWindow, L"BUTTON", kSongRenderCaption, WS_TABSTOP | BS_PUSHBUTTON, kRenderId);
}

void TSongsListWindow::ApplyDpi(int dpi)
{
    FDpi = dpi;
    for (HFONT font : {FFont, FBold}) {
        if (font)
            DeleteObject(font);
    }
    // Fonts are made anew for each dpi. FBold is FFont's LOGFONT with only the weight raised to
    // bold, and Notify uses it for the loaded row.
    FFont = MessageFontAt(dpi, FFace);
    LOGFONTW bold {};
    GetObjectW(FFont, sizeof bold, &bold);
    bold.lfWeight = FW_BOLD;
    FBold = CreateFontIndirectW(&bold);
    for (HWND child : {FFilter, FFolderButton, FList, FStatus, FExport, FRender})
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);

    const int average = AverageCharWidth(FList, FFont);
    // The client width starts with the two margins, the vertical scroll bar's width at this dpi
    // and 4 more pixels; each column's width is then added.
    int width = Scaled(2 * kMargin, dpi) + GetSystemMetricsForDpi(SM_CXVSCROLL, UINT(dpi)) + 4;
    for (int column = 0; column < kSongColumns; ++column) {
        // As many characters as the column's cells take, and at least its head with the arrow.
        const std::wstring head = winapi::Wide(SongColumnTitle(TSongColumn(column)));
        // For example, a column of 10 characters at an average width of 7 gives 70. If its head
        // measures 60 plus 16 for the arrow at 96 dpi, 76 wins, and 12 of padding makes 88.
        const int columnWidth
            = std::max(SongColumnChars(TSongColumn(column)) * average,
                  ListView_GetStringWidth(FList, head.c_str()) + Scaled(kArrowRoom, dpi))
            + Scaled(kColumnPadding, dpi);
        ListView_SetColumnWidth(FList, column, columnWidth);
        width += columnWidth;
    }
    // The client area is kHeight tall. AdjustWindowRectExForDpi adds the frame and caption of this
    // style at this dpi, so the outer size given to SetWindowPos yields exactly that client area.
    RECT frame {0, 0, width, Scaled(kHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, DWORD(GetWindowLongPtrW(FWindow, GWL_STYLE)), FALSE,
        DWORD(GetWindowLongPtrW(FWindow, GWL_EXSTYLE)), UINT(dpi));
    SetWindowPos(FWindow, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
    InvalidateRect(FWindow, nullptr, TRUE);
}

void TSongsListWindow::Layout()
{
    RECT client {};
    GetClientRect(FWindow, &client);
    // All sizes are kept in 96-dpi units and scaled to FDpi here, so Layout can run again after
    // every resize and dpi change.
    const int margin = Scaled(kMargin, FDpi);
    const int edit = Scaled(kEditHeight, FDpi);
    const int button = Scaled(kButtonHeight, FDpi);
    const int folder = Scaled(kFolderWidth, FDpi);
    const int exportWidth = Scaled(kExportWidth, FDpi);
    const int right = client.right - margin;
    // The filter is centred vertically on the folder button's row: at 96 dpi it sits (26 − 24) / 2
    // = 1 pixel lower.
    MoveWindow(
        FFilter, margin, margin + (button - edit) / 2, right - folder - 2 * margin, edit, TRUE);
    MoveWindow(FFolderButton, right - folder, margin, folder, button, TRUE);
    const int listTop = 2 * margin + button;
    const int bottomRow = client.bottom - margin - button;
    // The table fills the space between the top row and the bottom row. max keeps its height from
    // going negative in a very short window.
    MoveWindow(
        FList, margin, listTop, right - margin, std::max(0, bottomRow - margin - listTop), TRUE);
    // Export MIDI… and Render WAV… side by side at the right, the status line before them.
    const int renderLeft = right - exportWidth;
    // For example, with a client 600 wide at 96 dpi, right is 592, Render starts at 472, Export at
    // 344, and the status line gets 344 − 16 = 328 pixels.
    const int exportLeft = renderLeft - margin - exportWidth;
    MoveWindow(FStatus, margin, bottomRow, std::max(0, exportLeft - 2 * margin), button, TRUE);
    MoveWindow(FExport, exportLeft, bottomRow, exportWidth, button, TRUE);
    MoveWindow(FRender, renderLeft, bottomRow, exportWidth, button, TRUE);
}

void TSongsListWindow::ShowFolder(const std::string &folder)
{
    FTable.SetFolder(folder);
    SetWindowTextW(FWindow, winapi::Wide(SongsTitle(folder)).c_str());
    ShowRows();
    // The first callback adds each batch of entries and shows the rows again, and the second
    // refreshes the status, which tells whether reading is still going. Both arrive through the
    // poster given at construction.
    FReading->Start(folder,
        {[this](std::vector<CatalogEntry> entries) {
             FTable.Add(std::move(entries));
             ShowRows();
         },
            [this] { UpdateStatus(); }});
    UpdateStatus();
}

void TSongsListWindow::Show()
{
    ShowWindow(FWindow, SW_SHOWNORMAL);
    SetForegroundWindow(FWindow);
    SetActiveWindow(FWindow);
    SetFocus(FList);
    // The table uses −1 for no current row, and only an existing row is scrolled into view.
    if (FTable.Current() >= 0)
        ListView_EnsureVisible(FList, FTable.Current(), FALSE);
}

// The count anew, then the layer's current row and selection given back to the list view: rows
// that arrive take their places in the order and move the others.
void TSongsListWindow::ShowRows()
{
    // FRestoring makes TakeSelection ignore the change notifications these calls raise. Otherwise
    // a half-restored selection would be written back into the table.
    FRestoring = true;
    // LVSICF_NOSCROLL keeps the scroll position and LVSICF_NOINVALIDATEALL avoids a full repaint;
    // the single InvalidateRect below repaints the list once.
    ListView_SetItemCountEx(FList, FTable.Count(), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    // Item −1 clears selection and focus from every row before the table's state is applied.
    ListView_SetItemState(FList, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    std::vector<int> chosen = FTable.Selected();
    if (chosen.empty() && FTable.Current() >= 0)
        chosen.push_back(FTable.Current()); // what a batch would write
    for (const int row : chosen)
        ListView_SetItemState(FList, row, LVIS_SELECTED, LVIS_SELECTED);
    if (const int current = FTable.Current(); current >= 0) {
        ListView_SetItemState(FList, current, LVIS_FOCUSED, LVIS_FOCUSED);
        ListView_SetSelectionMark(FList, current);
    }
    InvalidateRect(FList, nullptr, FALSE);
    FRestoring = false;
    UpdateStatus();
}

void TSongsListWindow::TakeSelection()
{
    if (FRestoring)
        return;
    std::vector<int> rows;
    // LVNI_SELECTED walks the selected rows in order, starting after −1; the loop ends when
    // GetNextItem returns −1.
    for (int row = ListView_GetNextItem(FList, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(FList, row, LVNI_SELECTED))
        rows.push_back(row);
    FTable.SetSelected(rows);
    // The current row changes only when some row has focus; with none, the table keeps its
    // previous current row.
    if (const int focused = ListView_GetNextItem(FList, -1, LVNI_FOCUSED); focused >= 0)
        FTable.SetCurrent(focused);
}

void TSongsListWindow::ShowSortArrow()
{
    const HWND header = ListView_GetHeader(FList);
    for (int column = 0; column < kSongColumns; ++column) {
        HDITEMW item {};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, column, &item);
        // Both arrow flags are cleared on every column, so at most one column shows an arrow: up
        // for ascending, down for descending.
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (TSongColumn(column) == FTable.SortColumn())
            item.fmt |= FTable.Ascending() ? HDF_SORTUP : HDF_SORTDOWN;
        Header_SetItem(header, column, &item);
    }
}

void TSongsListWindow::UpdateStatus()
{
    SetWindowTextW(FStatus,
        winapi::Wide(SongsStatus(FTable.Count(), FTable.TotalCount(), FReading->Reading()))
            .c_str());
}

void TSongsListWindow::FollowLoad()
{
    // Runs on every timer tick, and nothing is done unless the main window's load count has moved
    // since the last look.
    if (FSong.LoadCount() == FLoadCount)
        return;
    FLoadCount = FSong.LoadCount();
    FTable.SetLoaded(FSong.LoadedFile());
    InvalidateRect(FList, nullptr, FALSE);
}

void TSongsListWindow::LoadCurrent()
{
    const int current = FTable.Current();
    const TForm::TFileOpener &open = FForm.FileOpener();
    // Nothing happens without a current row or without an opener set on the form.
    if (current < 0 || !open)
        return;
    const std::string file = FTable.Row(current).Entry.File;
    RunGuarded([&] { open(file); });
    // Calling FollowLoad right after the open makes the bold row change at once instead of at the
    // next timer tick.
    FollowLoad();
}

void TSongsListWindow::PlayOrStopCurrent()
{
    // Space toggles: while the transport reports sound, a press stops it, whatever row is current.
    if (FPlayback.Sounding && FPlayback.Sounding()) {
        if (FPlayback.Stop)
            FPlayback.Stop();
        return;
    }
    const int current = FTable.Current();
    if (current < 0 || !FPlayback.Play)
        return;
    const std::string file = FTable.Row(current).Entry.File;
    // A load is needed when the row is not the loaded file, or when nothing has been loaded yet (a
    // count of 0).
    if (file != FSong.LoadedFile() || FLoadCount == 0) {
        LoadCurrent();
        // Comparing the loaded file after the attempt tells whether the load worked; on failure
        // Play is not called.
        if (FSong.LoadedFile() != file)
            return; // it could not be read: the error has been shown
    }
    FPlayback.Play();
    // The roll opens for the sound; the keys stay here.
    SetForegroundWindow(FWindow);
    SetActiveWindow(FWindow);
    SetFocus(FList);
}

void TSongsListWindow::ChooseAnotherFolder()
{
    // A chooser set with SetFolderChooser replaces the system dialog, and both start at the
    // table's folder.
    const std::optional<std::string> folder = FChooser
        ? FChooser(kSongsTitle, FTable.Folder())
        : ChooseFolder(FWindow, kSongsTitle, FTable.Folder());
    if (!folder)
        return;
    ShowFolder(*folder);
    SetFocus(FList);
}

void TSongsListWindow::AskAndWrite(const std::string &extension)
{
    // The folder dialog is not opened while a batch runs or when no file would be written.
    if (FJob->Running() || FTable.SelectedFiles().empty())
        return;
    const std::string_view title = extension == ".wav" ? kRenderFolderTitle : kExportFolderTitle;
    const std::optional<std::string> folder = FChooser
        ? FChooser(title, FTable.Folder())
        : ChooseFolder(FWindow, title, FTable.Folder());
    if (folder)
        WriteChosen(*folder, extension);
}

void TSongsListWindow::WriteChosen(const std::string &folder, const std::string &extension)
{
    const std::vector<std::string> files = FTable.SelectedFiles();
    // The checks are repeated here because WriteChosen is public and can be called without
    // AskAndWrite.
    if (FJob->Running() || files.empty())
        return;
    const bool wav = extension == ".wav";
    // Only exactly ".wav" renders, with the playback's sound set or an empty string when none is
    // provided; any other extension exports MIDI.
    const TBatchWork work = wav
        ? WavRenderWork(FPlayback.SoundSet ? FPlayback.SoundSet() : std::string())
        : MidiExportWork();
    // The progress window's cancel calls FJob->Cancel. A new progress window is made for each
    // batch and reset in ShowResult.
    FProgress = std::make_unique<TBatchProgressWindow>(FWindow,
        wav ? kRenderProgressTitle : kExportProgressTitle, int(files.size()), FDpi, FFace,
        [this] { FJob->Cancel(); });
    FJob->Start(files, folder, extension, work,
        {[this](const TBatchProgress &progress) {
             if (FProgress)
                 FProgress->Show(progress);
         },
            [this](const TBatchResult &result) { ShowResult(result); }});
}

void TSongsListWindow::ShowResult(const TBatchResult &result)
{
    // The progress window is closed before the modal summary, so it is not left standing behind
    // the message box.
    FProgress.reset();
    MessageBoxW(FWindow, winapi::Wide(BatchSummary(result)).c_str(),
        winapi::Wide(kSongsTitle).c_str(),
        MB_OK | (result.Failures.empty() ? MB_ICONINFORMATION : MB_ICONWARNING));
    SetFocus(FList);
    if (FOnFinished)
        FOnFinished(result);
}

bool TSongsListWindow::PreTranslate(MSG &message)
{
    // The progress window sees each message first, so its own keys work while a batch runs.
    if (FProgress && FProgress->PreTranslate(message))
        return true;
    // Messages for other windows go back to the loop. IsDialogMessageW gives this window's
    // children Tab and Shift+Tab, and Return arrives as IDOK.
    if (message.hwnd != FWindow && !IsChild(FWindow, message.hwnd))
        return false;
    return IsDialogMessageW(FWindow, &message) != 0;
}

void TSongsListWindow::CellText(NMLVDISPINFOW &info) const
{
    // Requests without text, outside the rows or columns, or with no room in the buffer are left
    // unanswered.
    if (!(info.item.mask & LVIF_TEXT) || info.item.iItem < 0 || info.item.iItem >= FTable.Count()
        || info.item.iSubItem < 0 || info.item.iSubItem >= kSongColumns
        || info.item.cchTextMax <= 0)
        return;
    FCell = winapi::Wide(FTable.Row(info.item.iItem).Cells[std::size_t(info.item.iSubItem)]);
    // lstrcpynW copies at most cchTextMax − 1 characters and a NUL, so a long cell is cut to the
    // list view's buffer.
    lstrcpynW(info.item.pszText, FCell.c_str(), info.item.cchTextMax);
}

LRESULT TSongsListWindow::Notify(const NMHDR &header)
{
    if (header.hwndFrom != FList)
        return 0;
    switch (header.code) {
    case LVN_GETDISPINFOW:
        CellText(*reinterpret_cast<NMLVDISPINFOW *>(const_cast<NMHDR *>(&header)));
        return 0;
    case LVN_ITEMCHANGED:
    case LVN_ODSTATECHANGED:
        TakeSelection();
        return 0;
    case LVN_COLUMNCLICK: {
        const auto column = TSongColumn(reinterpret_cast<const NMLISTVIEW &>(header).iSubItem);
        // A click on another column sorts it ascending, and a click on the sorted column flips its
        // direction: ascending becomes descending, descending becomes ascending.
        FTable.SortBy(column, column != FTable.SortColumn() || !FTable.Ascending());
        ShowSortArrow();
        ShowRows();
        // Sorting moves the current row, so it is scrolled back into view.
        if (FTable.Current() >= 0)
            ListView_EnsureVisible(FList, FTable.Current(), FALSE);
        return 0;
    }
    case LVN_ITEMACTIVATE: // a double-click
        if (const int row = reinterpret_cast<const NMITEMACTIVATE &>(header).iItem; row >= 0) {
            FTable.SetCurrent(row);
            LoadCurrent();
        }
        return 0;
    case NM_CUSTOMDRAW: {
        auto &draw = *reinterpret_cast<NMLVCUSTOMDRAW *>(const_cast<NMHDR *>(&header));
        // Returning CDRF_NOTIFYITEMDRAW at prepaint makes the list view ask once per row. There
        // the loaded row gets FBold, and CDRF_NEWFONT tells the list view that the font changed.
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            const int row = int(draw.nmcd.dwItemSpec);
            if (row < FTable.Count() && FTable.IsLoaded(row)) {
                SelectObject(draw.nmcd.hdc, FBold);
                return CDRF_NEWFONT;
            }
        }
        return CDRF_DODEFAULT;
    }
    default:
        return 0;
    }
}

LRESULT CALLBACK TSongsListWindow::WindowProc(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // GWLP_USERDATA is 0 before the constructor sets it and after the destructor clears it. Then
    // posted payloads are deleted here, and every other message goes to the default procedure.
    auto *self = reinterpret_cast<TSongsListWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
        if (message == kRunPosted)
            delete reinterpret_cast<std::function<void()> *>(lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Receive(message, wParam, lParam);
}

LRESULT TSongsListWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kRunPosted: {
        // The unique_ptr frees the payload on leaving this case, also when an exception passes
        // through.
        const std::unique_ptr<std::function<void()>> call(
            reinterpret_cast<std::function<void()> *>(lParam));
        RunGuarded([&] { (*call)(); });
        return 0;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: // Return, from the table or the filter
            LoadCurrent();
            break;
        case kFolderId:
            if (HIWORD(wParam) == BN_CLICKED)
                ChooseAnotherFolder();
            break;
        case kExportId:
            if (HIWORD(wParam) == BN_CLICKED)
                AskAndWrite(".mid");
            break;
        case kRenderId:
            if (HIWORD(wParam) == BN_CLICKED)
                AskAndWrite(".wav");
            break;
        case kFilterId:
            if (HIWORD(wParam) == EN_CHANGE) {
                // The buffer has room for the NUL that GetWindowTextW writes and is then cut back
                // to the text's length. The filter is passed on as UTF-8.
                const int length = GetWindowTextLengthW(FFilter);
                std::wstring text(std::size_t(length) + 1, L'\0');
                GetWindowTextW(FFilter, text.data(), length + 1);
                text.resize(std::size_t(length));
                FTable.SetFilter(winapi::Utf8(text));
                ShowRows();
            }
            break;
        default:
            break;
        }
        return 0;
    case WM_NOTIFY:
        return Notify(*reinterpret_cast<const NMHDR *>(lParam));
    case WM_TIMER:
        // Only kLoadTimer is handled; any other timer id is ignored.
        if (wParam == kLoadTimer)
            FollowLoad();
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_DPICHANGED: {
        // The new dpi is in the low word of wParam, and lParam points at the suggested rectangle.
        // ApplyDpi sets the size from the columns, so only the suggested position is taken.
        const RECT &suggested = *reinterpret_cast<RECT *>(lParam);
        ApplyDpi(LOWORD(wParam));
        SetWindowPos(FWindow, nullptr, suggested.left, suggested.top, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_CLOSE:
        // Closed, the window keeps its folder and rows for the next Ctrl+L.
        ShowWindow(FWindow, SW_HIDE);
        return 0;
    case WM_DESTROY:
        KillTimer(FWindow, kLoadTimer);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(FWindow, message, wParam, lParam);
}

LRESULT CALLBACK TSongsListWindow::ListKeys(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    auto *songs = reinterpret_cast<TSongsListWindow *>(self);
    switch (message) {
    case WM_KEYDOWN:
        // Ctrl+A selects every row (item −1), and TakeSelection then copies that selection into
        // the table.
        if (wParam == 'A' && GetKeyState(VK_CONTROL) < 0) {
            ListView_SetItemState(window, -1, LVIS_SELECTED, LVIS_SELECTED);
            songs->TakeSelection();
            return 0;
        }
        if (wParam == VK_RETURN) {
            songs->LoadCurrent();
            return 0;
        }
        // Space plays or stops the current row, and its WM_CHAR is swallowed below so the list
        // view does not act on it too.
        if (wParam == VK_SPACE) {
            songs->PlayOrStopCurrent();
            return 0;
        }
        break;
    case WM_CHAR:
        // Space and Return were handled at WM_KEYDOWN, so their characters are dropped here.
        if (wParam == L' ' || wParam == L'\r')
            return 0;
        // The typed character goes to the end of the filter's text: the focus moves, the caret
        // goes past the last character, and then the same WM_CHAR is sent to the edit.
        if (Typed(wParam)) {
            SetFocus(songs->FFilter);
            const int end = GetWindowTextLengthW(songs->FFilter);
            SendMessageW(songs->FFilter, EM_SETSEL, WPARAM(end), LPARAM(end));
            SendMessageW(songs->FFilter, WM_CHAR, wParam, lParam);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        // The subclass is removed on WM_NCDESTROY, the last message the window gets.
        RemoveWindowSubclass(window, ListKeys, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// From the filter the rows are one key away.
LRESULT CALLBACK TSongsListWindow::FilterKeys(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    auto *songs = reinterpret_cast<TSongsListWindow *>(self);
    // Up or Down in the filter moves the focus to the table without moving its row; every other
    // key reaches the edit.
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        SetFocus(songs->FList);
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, FilterKeys, 0);
    return DefSubclassProc(window, message, wParam, lParam);
}
