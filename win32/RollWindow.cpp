#include "RollWindow.h"

#include "ControlWindows.h"
#include "DialogStart.h"
#include "RollAccessibility.h"
#include "RollPainter.h"
#include "SaveAsMidi.h"
#include "WindowClass.h"
#include "app/SongWindow.h"
#include "play/Transport.h"
#include "play/TransportTexts.h"
#include "roll/RollFrame.h"
#include "roll/RollPaint.h"
#include "roll/RollTexts.h"
#include "system/windows/WideText.h"

#include <algorithm>
#include <oleacc.h>
#include <vector>

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

namespace {

constexpr wchar_t kFrameClass[] = L"KestroReadRoll";
constexpr wchar_t kViewClass[] = L"KestroReadRollView";
constexpr UINT kRefreshLater = WM_APP + 1;
constexpr UINT_PTR kTipTool = 1;
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMilliseconds = 16; // about the screen's pace
enum : WORD {
    kExportId = 1,
    kZoomOutId,
    kZoomInId,
    kViewId,
    kFooterId,
    kPlayId,
    kSoloId,
    kSoundsId,
    kPositionId,
    kStatusId
};
constexpr int kButtonHeight = 23; // at 96 dots per inch, as the system's dialogs have them
constexpr int kTransportSpacing = 6; // between the transport's parts, at 96 dots per inch
constexpr int kPositionGap = 8; // before the position
constexpr DWORD kLongestName = 32768; // characters, with the NUL: what Windows takes at most
constexpr char kPlayCaption[] = "&Play";
constexpr char kStopCaption[] = "&Stop";

void RegisterClasses()
{
    // The frame is a top-level window of ours like the others; its drawing area a class of its own.
    RegisterWindowClass(kFrameClass, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES);
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSEXW view {};
    view.cbSize = sizeof view;
    view.lpfnWndProc = DefWindowProcW; // replaced per window once it knows its object
    view.hInstance = GetModuleHandleW(nullptr);
    view.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    view.hbrBackground = nullptr; // painted whole from the memory bitmap
    view.style = CS_DBLCLKS;
    view.lpszClassName = kViewClass;
    RegisterClassExW(&view);
    registered = true;
}

HWND Child(const wchar_t *className, const wchar_t *text, DWORD style, HWND parent, WORD id)
{
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

HWND Button(const char *caption, HWND parent, WORD id)
{
    return Child(L"BUTTON", winapi::Wide(caption).c_str(), WS_TABSTOP | BS_PUSHBUTTON, parent, id);
}

int ButtonWidth(HWND button)
{
    SIZE ideal {};
    SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
    return int(ideal.cx);
}

LOGFONTW MessageFont(int dpi)
{
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, UINT(dpi));
    return metrics.lfMessageFont;
}

bool ControlHeld()
{
    return GetKeyState(VK_CONTROL) < 0;
}

std::wstring WindowText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

// Sets a part's text only when it changes: a label set anew flickers, and assistive technology is
// told of a change that is none.
void ShowText(HWND window, const std::wstring &text)
{
    if (WindowText(window) != text)
        SetWindowTextW(window, text.c_str());
}

int TextWidth(HWND window, HFONT font, const std::wstring &text)
{
    const HDC dc = GetDC(window);
    const HGDIOBJ was = SelectObject(dc, font);
    SIZE size {};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, was);
    ReleaseDC(window, dc);
    return int(size.cx);
}

RECT Shown(const RollRect &rect)
{
    return {rect.X, rect.Y, rect.Right(), rect.Bottom()};
}

} // namespace

TRollWindow::TRollWindow(TSongWindow &song, TListBoxWindow &list, Transport &player, HWND owner)
    : FSong(song)
    , FList(list)
    , FPlayer(player)
    , FDpi(int(GetDpiForWindow(owner)))
    , FModel(FDpi / double(USER_DEFAULT_SCREEN_DPI))
{
    RegisterClasses();
    // Beside the form where the screen has room for it, else at the screen's right edge; never
    // larger than the screen's work area.
    RECT form {};
    GetWindowRect(owner, &form);
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT &work = monitor.rcWork;
    RECT frame {0, 0, Scaled(kRollWindowWidth, FDpi), Scaled(kRollWindowHeight, FDpi)};
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    AdjustWindowRectExForDpi(&frame, style, FALSE, 0, UINT(FDpi));
    const int width = std::min(int(frame.right - frame.left), int(work.right - work.left));
    const int height = std::min(int(frame.bottom - frame.top), int(work.bottom - work.top));
    const int x = std::max(int(work.left), std::min(int(form.right) + 1, int(work.right) - width));
    const int y = std::clamp(int(form.top), int(work.top), int(work.bottom) - height);
    FFrame = CreateWindowExW(WS_EX_CONTROLPARENT, kFrameClass, L"", style, x, y, width, height,
        owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(FFrame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(FFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameProc));

    FExport = Button("&Export MIDI\u2026", FFrame, kExportId);
    FPlay = Button(kPlayCaption, FFrame, kPlayId);
    FSolo = Child(L"BUTTON", L"S&olo", WS_TABSTOP | BS_AUTOCHECKBOX, FFrame, kSoloId);
    FSounds = Button("So&unds\u2026", FFrame, kSoundsId);
    FView = CreateWindowExW(WS_EX_CLIENTEDGE, kViewClass, L"PianoRoll",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL, 0, 0, 0, 0, FFrame,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kViewId)), GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(FView, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(FView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ViewProc));
    FZoomOut = Button("Zoom &Out", FFrame, kZoomOutId);
    FZoomIn = Button("Zoom &In", FFrame, kZoomInId);
    FFooter = Child(
        L"STATIC", winapi::Wide(RollFooter()).c_str(), SS_LEFT | SS_NOPREFIX, FFrame, kFooterId);
    // Their texts are their names, which assistive technology reads as they change.
    FPosition = Child(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, FFrame, kPositionId);
    FStatus = Child(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, FFrame, kStatusId);
    ShowWindow(FStatus, SW_HIDE);

    FTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FFrame, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = FView;
    tool.uId = kTipTool;
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(FTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(FTip, TTM_SETMAXTIPWIDTH, 0, 4096); // and its line break is kept
    // The transport's parts tell what they do.
    for (const auto &[part, text] : {std::pair(FSolo, L"Play only the listed track"),
             std::pair(FSounds, L"Choose a General MIDI sound set (.sf2, .sf3) for this run")}) {
        TOOLINFOW partTip {};
        partTip.cbSize = sizeof partTip;
        partTip.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
        partTip.hwnd = FFrame;
        partTip.uId = reinterpret_cast<UINT_PTR>(part);
        partTip.lpszText = const_cast<wchar_t *>(text);
        SendMessageW(FTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&partTip));
    }
    FPlayer.SetSolo(false);
    FPlayer.SetObserver({[this] { ShowTransport(); }, [this] { ShowStatus(); }});

    FList.SetListingWatch([this] { RefreshLater(); });
    FList.SetSelectionWatch([this] { ShowSelection(); });
    ApplyDpi(FDpi);
    Refresh();
}

TRollWindow::~TRollWindow()
{
    Closing();
    FPlayer.SetObserver({});
    FList.SetListingWatch(nullptr);
    FList.SetSelectionWatch(nullptr);
    if (FFrame) {
        DestroyWindow(FFrame);
        FFrame = nullptr;
    }
    if (FBuffer) {
        SelectObject(FBufferDc, FBufferWas);
        DeleteObject(FBuffer);
        DeleteDC(FBufferDc);
    }
    if (FFont)
        DeleteObject(FFont);
    if (FKeyFont)
        DeleteObject(FKeyFont);
}

bool TRollWindow::Owns(HWND window) const
{
    return FFrame && window && (window == FFrame || IsChild(FFrame, window));
}

void TRollWindow::Show()
{
    if (!FFrame)
        return;
    ShowWindow(FFrame, IsIconic(FFrame) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(FFrame);
    SetFocus(FView);
    FitIfPending();
    UpdateWindow(FFrame);
}

// A track that came while the window was hidden, or a new scale, gets its opening view once the
// window is on screen.
void TRollWindow::FitIfPending()
{
    if (!FFitPending || !IsWindowVisible(FFrame))
        return;
    FFitPending = false;
    Measure();
    FModel.FitStart();
    Changed();
}

void TRollWindow::ApplyDpi(int dpi)
{
    FDpi = dpi;
    const HFONT old = FFont;
    const LOGFONTW font = MessageFont(dpi);
    FFont = CreateFontIndirectW(&font);
    for (const HWND part :
        {FExport, FPlay, FSolo, FSounds, FPosition, FStatus, FZoomOut, FZoomIn, FFooter, FView})
        SendMessageW(part, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
    if (old)
        DeleteObject(old);
    // The fixed parts of the roll grow with the screen: a new model at the new scale, showing
    // what the old one showed from its opening view.
    seqfile::TrackTimeline track = FModel.Track();
    FModel = TRollModel(dpi / double(USER_DEFAULT_SCREEN_DPI));
    FModel.SetTrack(std::move(track));
    FModel.SetHighlighted(SelectedLines(FList.List().Items()->Count(), FList.SelectedLines()));
    FModel.SetSongEnd(FPlayer.Sound().EndTick);
    FModel.SetCursor(FPlayer.HasSong() ? std::optional(FPlayer.Tick()) : std::nullopt);
    PlaceParts();
    // Opened anew at the window's size on the new screen, once it has it.
    FFitPending = true;
}

void TRollWindow::PlaceParts()
{
    RECT client {};
    GetClientRect(FFrame, &client);
    RollFrameSizes sizes;
    sizes.DeviceScale = FDpi / double(USER_DEFAULT_SCREEN_DPI);
    sizes.ButtonHeight = Scaled(kButtonHeight, FDpi);
    sizes.ExportWidth = ButtonWidth(FExport);
    sizes.ZoomOutWidth = ButtonWidth(FZoomOut);
    sizes.ZoomInWidth = ButtonWidth(FZoomIn);
    // The Play button as wide as the wider of its two captions; the position as wide as the
    // longest it says.
    const std::wstring play = winapi::Wide("Play");
    const std::wstring stop = winapi::Wide("Stop");
    const bool playing = WindowText(FPlay) != winapi::Wide(kPlayCaption);
    const int playWidth = ButtonWidth(FPlay)
        + std::max(0,
            TextWidth(FFrame, FFont, playing ? play : stop)
                - TextWidth(FFrame, FFont, playing ? stop : play));
    const int soloWidth = ButtonWidth(FSolo);
    const int soundsWidth = ButtonWidth(FSounds);
    const int positionWidth
        = TextWidth(FFrame, FFont, winapi::Wide("bar 000 \u00B7 00:00.0 / 00:00.0"));
    const int spacing = Scaled(kTransportSpacing, FDpi);
    const int gap = Scaled(kPositionGap, FDpi);
    sizes.TransportWidth
        = playWidth + spacing + soloWidth + spacing + soundsWidth + gap + positionWidth;
    // The footer as high as its text wrapped to its width.
    const std::wstring footer = winapi::Wide(RollFooter());
    RECT text {0, 0, RollFooterWidth(client.right, sizes.DeviceScale), 0};
    const HDC dc = GetDC(FFrame);
    const HGDIOBJ was = SelectObject(dc, FFont);
    DrawTextW(dc, footer.c_str(), int(footer.size()), &text,
        DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    sizes.FooterHeight = text.bottom - text.top;
    // The status line as high as its text wrapped to its width, and no room at all while empty.
    const std::wstring status = WindowText(FStatus);
    if (!status.empty()) {
        RECT line {0, 0, RollFooterWidth(client.right, sizes.DeviceScale), 0};
        DrawTextW(dc, status.c_str(), int(status.size()), &line,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
        sizes.StatusHeight = line.bottom - line.top;
    }
    SelectObject(dc, was);
    ReleaseDC(FFrame, dc);
    const RollFramePlaces places = PlaceRollFrame(client.right, client.bottom, sizes);
    const auto place = [](HWND part, const RollRect &rect) {
        SetWindowPos(
            part, nullptr, rect.X, rect.Y, rect.Width, rect.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(FExport, places.Export);
    place(FZoomOut, places.ZoomOut);
    place(FZoomIn, places.ZoomIn);
    place(FView, places.Roll);
    place(FFooter, places.Footer);
    place(FStatus, places.Status);
    // The transport's parts in a row in its place, the position's text centred on the buttons'.
    const RollRect &row = places.Transport;
    int left = row.X;
    for (const auto &[part, width] : {std::pair(FPlay, playWidth), std::pair(FSolo, soloWidth),
             std::pair(FSounds, soundsWidth)}) {
        place(part, {left, row.Y, width, row.Height});
        left += width + spacing;
    }
    left += gap - spacing;
    TEXTMETRICW metrics {};
    const HDC measure = GetDC(FFrame);
    const HGDIOBJ measureWas = SelectObject(measure, FFont);
    GetTextMetricsW(measure, &metrics);
    SelectObject(measure, measureWas);
    ReleaseDC(FFrame, measure);
    const int lineHeight = int(metrics.tmHeight);
    place(FPosition,
        {left, row.Y + std::max(0, (row.Height - lineHeight) / 2), positionWidth, lineHeight});
    InvalidateRect(FFrame, nullptr, TRUE);
}

void TRollWindow::Measure()
{
    RECT client {};
    GetClientRect(FView, &client);
    FModel.SetViewportSize(client.right, client.bottom);
}

// The scroll bars stay, disabled where everything is in view: a bar that comes and goes would
// resize the roll under the user's hand. A bar is redrawn only when it changes.
void TRollWindow::ShowScroll()
{
    const auto show = [this](int bar, int position, int limit, int page, SCROLLINFO &shown) {
        SCROLLINFO info {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        info.nMin = 0;
        info.nMax = limit + page - 1;
        info.nPage = UINT(page);
        info.nPos = position;
        if (info.nMax == shown.nMax && info.nPage == shown.nPage && info.nPos == shown.nPos
            && shown.cbSize != 0)
            return;
        shown = info;
        SetScrollInfo(FView, bar, &info, TRUE);
    };
    show(SB_HORZ, FModel.ScrollX(), FModel.MaxScrollX(), FModel.PageX(), FShownAcross);
    show(SB_VERT, FModel.ScrollY(), FModel.MaxScrollY(), FModel.PageY(), FShownDown);
}

void TRollWindow::Changed()
{
    ShowScroll();
    FTipNote = -2; // the notes moved under the mouse
    InvalidateRect(FView, nullptr, FALSE);
}

void TRollWindow::Scrolled(int bar, WORD request)
{
    const bool across = bar == SB_HORZ;
    SCROLLINFO info {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(FView, bar, &info);
    int position = across ? FModel.ScrollX() : FModel.ScrollY();
    const int step = across ? FModel.StepX() : FModel.StepY();
    const int page = across ? FModel.PageX() : FModel.PageY();
    switch (request) {
    case SB_LINEUP:
        position -= step;
        break;
    case SB_LINEDOWN:
        position += step;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = across ? FModel.MaxScrollX() : FModel.MaxScrollY();
        break;
    default:
        return;
    }
    if (across)
        FModel.SetScrollX(position);
    else
        FModel.ScrollTo(FModel.ScrollX(), position);
    Changed();
}

void TRollWindow::Paint()
{
    PAINTSTRUCT paint {};
    const HDC dc = BeginPaint(FView, &paint);
    RECT client {};
    GetClientRect(FView, &client);
    if (client.right > 0 && client.bottom > 0) {
        const int keyHeight = KeyNameHeight(FModel);
        if (!FKeyFont || keyHeight != FKeyFontHeight) {
            if (FKeyFont)
                DeleteObject(FKeyFont);
            LOGFONTW font = MessageFont(FDpi);
            font.lfHeight = -keyHeight;
            font.lfWidth = 0;
            FKeyFont = CreateFontIndirectW(&font);
            FKeyFontHeight = keyHeight;
        }
        // Drawn whole in memory, then put on the screen at once: no flicker.
        if (!FBuffer || FBufferSize.cx != client.right || FBufferSize.cy != client.bottom) {
            if (FBuffer) {
                SelectObject(FBufferDc, FBufferWas);
                DeleteObject(FBuffer);
                DeleteDC(FBufferDc);
            }
            FBufferDc = CreateCompatibleDC(dc);
            FBuffer = CreateCompatibleBitmap(dc, client.right, client.bottom);
            FBufferWas = SelectObject(FBufferDc, FBuffer);
            FBufferSize = {client.right, client.bottom};
        }
        RollPaintStyle style;
        style.Font = FFont;
        style.KeyFont = FKeyFont;
        style.Background = GetSysColor(COLOR_BTNFACE);
        style.Highlight = GetSysColor(COLOR_HIGHLIGHT);
        style.Text = GetSysColor(COLOR_WINDOWTEXT);
        PaintRoll(FBufferDc, FModel, style, FEmptyText);
        BitBlt(dc, 0, 0, client.right, client.bottom, FBufferDc, 0, 0, SRCCOPY);
    }
    EndPaint(FView, &paint);
}

void TRollWindow::Refresh()
{
    FRefreshPending = false;
    if (!FFrame)
        return;
    const int number = FSong.ListedTrackNumber();
    const std::string file = FSong.LoadedFile();
    const std::wstring title = winapi::Wide(RollTitle(number, file));
    std::wstring shown(std::size_t(GetWindowTextLengthW(FFrame)) + 1, L'\0');
    shown.resize(std::size_t(GetWindowTextW(FFrame, shown.data(), int(shown.size()))));
    if (title != shown) {
        SetWindowTextW(FFrame, title.c_str());
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, FFrame, OBJID_WINDOW, CHILDID_SELF);
    }
    EnableWindow(FExport, !file.empty());
    FEmptyText = winapi::Wide(RollEmptyText(number));

    Measure();
    seqfile::TrackTimeline track = ListedTimeline(FSong);
    FModel.SetTrack(track);
    FFitPending = true;
    // The notes are the new track's at once, also for assistive technology; a hidden window fits
    // its scale to them once it is shown.
    if (IsWindowVisible(FFrame)) {
        FFitPending = false;
        FModel.FitStart();
    }
    ShowSelection();
    Changed();
    NotifyWinEvent(EVENT_OBJECT_REORDER, FView, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, FView, OBJID_CLIENT, CHILDID_SELF);

    // A new load stops the sound; another track changes what Solo plays.
    FCurrentLine = -1;
    FPlayer.SetListing({file.empty() ? nullptr : FSong.LoadedImage().data(), FSong.LoadedLength(),
        FSong.LoadCount(), number, std::move(track)});
    EnableWindow(FPlay, !file.empty());
    SetSongEnd(FPlayer.Sound().EndTick);
    ShowTransport();
}

void TRollWindow::Play()
{
    if (!FFrame || !FPlayer.HasSong() || FPlayer.State() != Transport::TState::Stopped)
        return;
    FPlayer.Play();
    SetSongEnd(FPlayer.Sound().EndTick);
}

void TRollWindow::Stop()
{
    FPlayer.Stop();
}

void TRollWindow::PlayOrStop()
{
    if (FPlayer.State() == Transport::TState::Stopped)
        Play();
    else
        Stop();
}

void TRollWindow::SetStart(std::int64_t tick)
{
    FPlayer.SetStart(tick);
    ShowStart();
}

std::int64_t TRollWindow::Start() const
{
    return FPlayer.Start();
}

// While stopped, the cursor and the position are where the next Play starts.
void TRollWindow::ShowStart()
{
    if (FPlayer.State() != Transport::TState::Stopped)
        return;
    SetCursor(FPlayer.Start());
    ShowPosition(FPlayer.Start());
}

// The system's open dialog, read only, as the others; the set chosen holds for this run.
void TRollWindow::ChooseSounds()
{
    if (!FFrame)
        return;
    std::vector<wchar_t> name(kLongestName, L'\0');
    const TDialogStart start = DialogStart(FPlayer.SoundSetFile());
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = FFrame;
    dialog.lpstrTitle = L"Sounds";
    dialog.lpstrFilter
        = L"SoundFont sound sets (*.sf2, *.sf3)\0*.sf2;*.sf3\0All files (*.*)\0*.*\0";
    dialog.lpstrInitialDir = start.Folder.empty() ? nullptr : start.Folder.c_str();
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = kLongestName;
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY
        | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT | OFN_ENABLESIZING;
    if (GetOpenFileNameW(&dialog))
        ChooseSoundSet(ChosenName(start, name.data()));
}

void TRollWindow::ChooseSoundSet(const std::string &path)
{
    // What plays goes on with the new sounds from where it is, as a Play would.
    const bool restarts = FPlayer.State() != Transport::TState::Stopped;
    FPlayer.ChooseSoundSet(path);
    if (restarts)
        SetSongEnd(FPlayer.Sound().EndTick);
}

// Closing the roll stops the sound, and the next listing is a new song.
void TRollWindow::Closing()
{
    if (FFrames && FFrame)
        KillTimer(FFrame, kFrameTimer);
    FFrames = false;
    FPlayer.Close();
}

// Once a frame: the cursor, the position and the list's sounding line follow the sound; the end
// of the song stops it and brings the cursor back to where it started.
void TRollWindow::FollowPlayer()
{
    if (FPlayer.State() != Transport::TState::Playing || FPlayer.StopAtEnd())
        return;
    const std::int64_t tick = FPlayer.Tick();
    SetCursor(tick, true);
    ShowPosition(tick);
    MarkCurrentLine(tick);
}

void TRollWindow::ShowTransport()
{
    if (!FFrame)
        return;
    const Transport::TState state = FPlayer.State();
    ShowText(
        FPlay, winapi::Wide(state == Transport::TState::Stopped ? kPlayCaption : kStopCaption));
    ShowStatus();
    if (state == Transport::TState::Stopped) {
        if (FFrames)
            KillTimer(FFrame, kFrameTimer);
        FFrames = false;
        FList.MarkLine(-1);
        FCurrentLine = -1;
        SetCursor(FPlayer.HasSong() ? std::optional(FPlayer.Start()) : std::nullopt);
        ShowPosition(FPlayer.Start());
    } else if (!FFrames) {
        FFrames = SetTimer(FFrame, kFrameTimer, kFrameMilliseconds, nullptr) != 0;
    }
}

void TRollWindow::ShowStatus()
{
    if (!FFrame)
        return;
    const std::wstring text = winapi::Wide(TransportStatusMessage(FPlayer.Status()));
    if (text == WindowText(FStatus))
        return;
    SetWindowTextW(FStatus, text.c_str());
    ShowWindow(FStatus, text.empty() ? SW_HIDE : SW_SHOWNA);
    PlaceParts(); // the status line takes its room from the roll, or gives it back
}

void TRollWindow::ShowPosition(std::int64_t tick)
{
    ShowText(FPosition, winapi::Wide(FPlayer.PositionText(tick)));
}

// The list's sounding line is that of the listed track's last event sounded by now; the selection
// stays the user's.
void TRollWindow::MarkCurrentLine(std::int64_t tick)
{
    const int line = FPlayer.SoundedLine(tick);
    if (line < 0 || line == FCurrentLine)
        return;
    FCurrentLine = line;
    FList.MarkLine(line);
}

// Only the old and the new cursor's strips are drawn again, unless the roll turned its page to
// keep the cursor in view.
void TRollWindow::SetCursor(std::optional<std::int64_t> tick, bool follow)
{
    if (tick == FModel.Cursor())
        return;
    if (const std::optional<std::int64_t> before = FModel.Cursor()) {
        const RECT old = Shown(FModel.CursorRect(*before));
        InvalidateRect(FView, &old, FALSE);
    }
    Measure();
    const int left = FModel.ScrollX();
    FModel.SetCursor(tick, follow);
    if (FModel.ScrollX() != left) {
        Changed();
    } else if (tick) {
        const RECT now = Shown(FModel.CursorRect(*tick));
        InvalidateRect(FView, &now, FALSE);
    }
}

void TRollWindow::SetSongEnd(std::int64_t tick)
{
    Measure();
    FModel.SetSongEnd(tick);
    ShowScroll();
}

// Lines added one by one come in a burst: one redraw after it.
void TRollWindow::RefreshLater()
{
    if (FRefreshPending || !FFrame)
        return;
    FRefreshPending = true;
    PostMessageW(FFrame, kRefreshLater, 0, 0);
}

void TRollWindow::ShowSelection()
{
    if (!FFrame)
        return;
    const std::vector<bool> before = FModel.SetHighlighted(
        SelectedLines(FList.List().Items()->Count(), FList.SelectedLines()));
    if (!FModel.HighlightChanges(before).empty())
        NotifyWinEvent(EVENT_OBJECT_SELECTIONWITHIN, FView, OBJID_CLIENT, CHILDID_SELF);
    InvalidateRect(FView, nullptr, FALSE);
}

std::string TRollWindow::NoteName(int note) const
{
    const int line = FModel.LineOf(note);
    return line >= 0 ? RollNoteName(FSong, line) : std::string();
}

std::string TRollWindow::NoteDescription(int note) const
{
    const int line = FModel.LineOf(note);
    return line >= 0 ? RollNoteDescription(FSong, line) : std::string();
}

std::string TRollWindow::Description() const
{
    return RollDescription(FModel.Layout().Notes.size(), winapi::Utf8(FEmptyText));
}

void TRollWindow::ClickNote(int note)
{
    const int line = FModel.LineOf(note);
    if (line >= 0)
        FList.SelectOnly(line);
}

// The tooltip covers the note under the mouse; over another note it is that note's.
void TRollWindow::TrackTip(POINT point)
{
    const int note = FModel.NoteAt(point.x, point.y);
    if (note == FTipNote)
        return;
    FTipNote = note;
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.hwnd = FView;
    tool.uId = kTipTool;
    if (note >= 0) {
        const RollRect rect = FModel.NoteRect(note);
        tool.rect = {rect.X, rect.Y, rect.Right(), rect.Bottom()};
    }
    // Off and on again: the tooltip forgets the note it showed and asks for the new one's text.
    SendMessageW(FTip, TTM_ACTIVATE, FALSE, 0);
    SendMessageW(FTip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(FTip, TTM_ACTIVATE, TRUE, 0);
    const int line = FModel.LineOf(note);
    FTipText = line >= 0 ? winapi::Wide(RollNoteText(FSong, line, true)) : std::wstring();
}

// The window's keys, wherever the focus is in it: Ctrl+plus and Ctrl+minus zoom, Home goes back
// to the start, End to the last note.
bool TRollWindow::Key(WPARAM key)
{
    Measure();
    const bool control = ControlHeld();
    if (control && (key == VK_OEM_PLUS || key == VK_ADD)) {
        if (FModel.ZoomIn())
            Changed();
    } else if (control && (key == VK_OEM_MINUS || key == VK_SUBTRACT)) {
        if (FModel.ZoomOut())
            Changed();
    } else if (!control && key == VK_HOME) {
        FPlayer.Home();
        ShowStart();
        FModel.Home();
        Changed();
    } else if (!control && key == VK_END) {
        FModel.End();
        Changed();
    } else {
        return false;
    }
    return true;
}

// Ctrl zooms in time at the mouse, Shift scrolls in time, the plain wheel scrolls the notes by the
// system's lines of rows.
void TRollWindow::Wheel(WPARAM wParam, LPARAM lParam, bool acrossOnly)
{
    const int steps = GET_WHEEL_DELTA_WPARAM(wParam);
    const WORD keys = GET_KEYSTATE_WPARAM(wParam);
    POINT point {short(LOWORD(lParam)), short(HIWORD(lParam))};
    ScreenToClient(FView, &point);
    Measure();
    if (acrossOnly) {
        FModel.ScrollTimeByWheel(-steps);
    } else if (keys & MK_CONTROL) {
        if (!FModel.ZoomByWheel(steps, point.x))
            return;
    } else if (keys & MK_SHIFT) {
        FModel.ScrollTimeByWheel(steps);
    } else {
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        if (lines == WHEEL_PAGESCROLL)
            lines = UINT(std::max(1, FModel.PageY() / std::max(FModel.StepY(), 1)));
        FModel.ScrollTo(
            FModel.ScrollX(), FModel.ScrollY() - steps * int(lines) * FModel.StepY() / WHEEL_DELTA);
    }
    Changed();
}

bool TRollWindow::PreTranslate(MSG &message)
{
    if (!FFrame || !Owns(message.hwnd))
        return false;
    if (message.message == WM_KEYDOWN && Key(message.wParam))
        return true;
    // Space is the drawing's own: a focused button or check box keeps its Space.
    if (message.message == WM_KEYDOWN && message.wParam == VK_SPACE && message.hwnd == FView) {
        PlayOrStop();
        return true;
    }
    return IsDialogMessageW(FFrame, &message) != 0;
}

LRESULT CALLBACK TRollWindow::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<TRollWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->ReceiveFrame(message, wParam, lParam);
}

LRESULT CALLBACK TRollWindow::ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<TRollWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->ReceiveView(message, wParam, lParam);
}

LRESULT TRollWindow::ReceiveFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND frame = FFrame;
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kExportId:
            ExportMidi(FFrame, FSong.LoadedFile());
            return 0;
        case kZoomOutId:
            Measure();
            if (FModel.ZoomOut())
                Changed();
            return 0;
        case kZoomInId:
            Measure();
            if (FModel.ZoomIn())
                Changed();
            return 0;
        case kPlayId:
            PlayOrStop();
            return 0;
        case kSoloId:
            FPlayer.SetSolo(SendMessageW(FSolo, BM_GETCHECK, 0, 0) == BST_CHECKED);
            return 0;
        case kSoundsId:
            ChooseSounds();
            return 0;
        default:
            break;
        }
        break;
    case WM_SIZE:
        PlaceParts();
        return 0;
    case WM_GETMINMAXINFO: {
        auto &limits = *reinterpret_cast<MINMAXINFO *>(lParam);
        limits.ptMinTrackSize = {Scaled(320, FDpi), Scaled(200, FDpi)};
        return 0;
    }
    case WM_SETFOCUS:
        // Activated with no part of it focused: the drawing takes the keys.
        if (FView)
            SetFocus(FView);
        return 0;
    case WM_MOUSEWHEEL:
        // Where the system gives the wheel to the window with the focus.
        Wheel(wParam, lParam, false);
        return 0;
    case kRefreshLater:
        if (FRefreshPending)
            Refresh();
        return 0;
    case WM_TIMER:
        if (wParam == kFrameTimer) {
            FollowPlayer();
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        const RECT &suggested = *reinterpret_cast<RECT *>(lParam);
        ApplyDpi(HIWORD(wParam));
        SetWindowPos(FFrame, nullptr, suggested.left, suggested.top,
            suggested.right - suggested.left, suggested.bottom - suggested.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        PlaceParts();
        FitIfPending();
        return 0;
    }
    case WM_CLOSE:
        Closing();
        DestroyWindow(FFrame);
        return 0;
    case WM_NCDESTROY:
        if (FAccessible) {
            FAccessible->Forget();
            FAccessible->Release();
            FAccessible = nullptr;
        }
        SetWindowLongPtrW(frame, GWLP_USERDATA, 0);
        SetWindowLongPtrW(FView, GWLP_USERDATA, 0);
        FFrame = FView = FExport = FZoomOut = FZoomIn = FFooter = FTip = nullptr;
        FPlay = FSolo = FSounds = FPosition = FStatus = nullptr;
        FFrames = false;
        return DefWindowProcW(frame, message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(frame, message, wParam, lParam);
}

LRESULT TRollWindow::ReceiveView(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the picture covers it all
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        Measure();
        FitIfPending();
        Changed();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Measure();
        Scrolled(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        Wheel(wParam, lParam, message == WM_MOUSEHWHEEL);
        return 0;
    case WM_KEYDOWN: {
        const auto line = [this](int bar, WORD request) {
            Measure();
            Scrolled(bar, request);
        };
        switch (wParam) {
        case VK_LEFT:
            line(SB_HORZ, SB_LINEUP);
            return 0;
        case VK_RIGHT:
            line(SB_HORZ, SB_LINEDOWN);
            return 0;
        case VK_UP:
            line(SB_VERT, SB_LINEUP);
            return 0;
        case VK_DOWN:
            line(SB_VERT, SB_LINEDOWN);
            return 0;
        case VK_PRIOR:
            line(SB_VERT, SB_PAGEUP);
            return 0;
        case VK_NEXT:
            line(SB_VERT, SB_PAGEDOWN);
            return 0;
        default:
            break;
        }
        break;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        SetFocus(FView);
        const int x = short(LOWORD(lParam));
        const int y = short(HIWORD(lParam));
        if (const std::optional<std::int64_t> tick = FModel.RulerTickAt(x, y)) {
            SetStart(*tick);
            return 0;
        }
        const int note = FModel.NoteAt(short(LOWORD(lParam)), short(HIWORD(lParam)));
        if (note >= 0)
            ClickNote(note);
        return 0;
    }
    case WM_MOUSEMOVE:
        TrackTip({short(LOWORD(lParam)), short(HIWORD(lParam))});
        break;
    case WM_NOTIFY: {
        auto *header = reinterpret_cast<NMHDR *>(lParam);
        if (header->hwndFrom == FTip && header->code == TTN_GETDISPINFOW) {
            reinterpret_cast<NMTTDISPINFOW *>(lParam)->lpszText = FTipText.data();
            return 0;
        }
        break;
    }
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
            if (!FAccessible)
                FAccessible = new TRollAccessible(*this);
            return LresultFromObject(__uuidof(IAccessible), wParam, FAccessible);
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(FView, message, wParam, lParam);
}
