/*
 * Puts a form on screen. The constructor makes the top-level window and points its user data at
 * this object. It then makes a view for each component through TControlMaker, orders the views for
 * tabbing, sizes everything at the window's dpi, keeps it on screen and builds the accelerator
 * keys. For a song with a listing, it also makes the Transport. Messages reach Receive, which
 * routes control notifications by id (100 plus the component's index), draws the listing and runs
 * calls posted from other threads. The destructor tears the parts down in a fixed order.
 */
#include "FormWindow.h"

#include "RollWindow.h"
#include "SaveAsMidi.h"
#include "SongsListWindow.h"
#include "Win32Platform.h"
#include "WindowClass.h"
#include "app/SongWindow.h"
#include "app/TextFit.h"
#include "play/Transport.h"
#include "songs/SongTable.h"
#include "system/windows/WideText.h"
#include "ui/ComponentVisitor.h"
#include "ui/Dialogs.h"
#include "ui/HandlerGuard.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

namespace {

constexpr wchar_t kClassName[] = L"KestroReadForm";
constexpr int kFirstControlId = 100; // a component's control id: this plus its creation index
constexpr WORD kOpenCommand = 90; // Ctrl+O
constexpr WORD kRollCommand = 91; // Ctrl+R
constexpr WORD kSongsCommand = 92; // Ctrl+L
constexpr WORD kFirstMenuCommand = 1000; // a menu entry's id: this plus its TListCommand
constexpr UINT kOpenLater = WM_APP + 1; // lParam: the std::string name, taken by the window
// lParam: a std::function<void()> the transport's loading thread hands to this thread, taken by
// the window.
constexpr UINT kTransportCall = WM_APP + 2;

// A fixed dialog frame: caption bar, system menu and close box, no minimise or maximise box.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr DWORD kSizeableStyle = WS_OVERLAPPEDWINDOW;

void RegisterFormClass()
{
    RegisterWindowClass(kClassName, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES);
}

// Used only until the window exists and can report its own dpi.
int SystemDpi()
{
    return int(GetDpiForSystem());
}

} // namespace

// Makes the native control of each component, as its class asks, under the id of its creation
// index; hands the form's keys their views.
class TFormWindow::TControlMaker final : public TComponentVisitor
{
public:
    TControlMaker(TFormWindow &window, int id)
        : FWindow(window)
        , FId(id)
    { }

    // The view of the last Visit. It stays null for an open dialog, whose FViews slot then holds
    // null, so that every index still matches its control id.
    std::unique_ptr<TControlWindow> Made;

    void Visit(TLabel &label) override { Make<TLabelWindow>(label); }
    void Visit(TEdit &edit) override { Make<TEditWindow>(edit); }
    void Visit(TButton &button) override { FWindow.FFormKeys.Add(*Make<TButtonWindow>(button)); }
    void Visit(TRadioButton &radio) override
    {
        TRadioButtonWindow *view = Make<TRadioButtonWindow>(radio);
        // The caption and drawing end before the neighbour found on the right, or run free when
        // there is none (nullopt).
        view->KeepBefore(NeighbourOnTheRight(FWindow.FForm, radio));
        // The destructor clears the views before the members go, so the form keys outlive every
        // view holding this pointer.
        view->SetArrowMove([keys = &FWindow.FFormKeys](TRadioButtonWindow &from, bool forward) {
            keys->MoveChoice(from, forward);
        });
        FWindow.FFormKeys.Add(*view);
    }
    void Visit(TRadioGroup &group) override { Make<TRadioGroupWindow>(group); }
    void Visit(TListBox &list) override
    {
        TListBoxWindow *view = Make<TListBoxWindow>(list);
        // Only the song's own listing becomes FListing and gets line tooltips; any list box opens
        // the one menu, which is built from FListing alone.
        if (TSongWindow *song = FWindow.FSong; song && &list == &song->Listing()) {
            FWindow.FListing = view;
            view->SetToolTips([song](int line) { return song->LineTip(line); });
        }
        view->SetMenuRequest([window = &FWindow](POINT screen) { window->ShowListMenu(screen); });
    }
    // No native control: kept for the chooser installed later and cleared by the destructor.
    void Visit(TOpenDialog &dialog) override { FWindow.FDialogs.push_back(&dialog); }

private:
    // Makes the view under the form's window with this maker's id, hands ownership to Made and
    // returns a plain pointer for further setup. The pointer stays valid once Made moves into
    // FViews.
    template<class TView, class TControlObject>
    TView *Make(TControlObject &object)
    {
        auto view = std::make_unique<TView>(object, FWindow.FWindow, FId);
        TView *made = view.get();
        Made = std::move(view);
        return made;
    }

    TFormWindow &FWindow;
    int FId;
};

// FSong is null unless the form is a TSongWindow; the song features below all test it.
TFormWindow::TFormWindow(TForm &form)
    : FForm(form)
    , FSong(dynamic_cast<TSongWindow *>(&form))
    , FFont(form)
    , FFormKeys(form)
{
    RegisterFormClass();
    // The form's Left and Top are scaled at the system dpi, since the window does not yet exist.
    FDpi = SystemDpi();
    const bool dialog = form.BorderStyle() == TBorderStyle::bsDialog;
    const DWORD style = dialog ? kDialogStyle : kSizeableStyle;
    const DWORD exStyle = dialog ? kDialogExStyle : WS_EX_CONTROLPARENT;
    // The form's Left and Top are the place of the whole window, frame included.
    FWindow = CreateWindowExW(exStyle, kClassName, ScreenText(form).c_str(), style,
        Scaled(form.Left(), FDpi), Scaled(form.Top(), FDpi), 0, 0, nullptr, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    // The user data is set before the procedure is swapped, so every message WindowProc gets from
    // here on finds this object.
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(FWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
    // The monitor the window landed on may have another dpi than the system's.
    FDpi = int(GetDpiForWindow(FWindow));

    // The order matters: ApplyDpi places the views made here, and KeepOnScreen needs the final
    // frame size.
    CreateControls();
    OrderTabs();
    ApplyDpi(FDpi);
    KeepOnScreen();
    if (FForm.FileOpener())
        DragAcceptFiles(FWindow, TRUE);
    std::vector<ACCEL> keys;
    if (FForm.OpenButton())
        keys.push_back({FVIRTKEY | FCONTROL, 'O', kOpenCommand});
    if (FSong && FListing)
        keys.push_back({FVIRTKEY | FCONTROL, 'R', kRollCommand});
    if (FSong)
        keys.push_back({FVIRTKEY | FCONTROL, 'L', kSongsCommand});
    // Each call is copied to the heap and posted to this window; the kTransportCall handler owns
    // and deletes it. If posting fails (the window is gone), it is deleted here.
    if (FSong && FListing) {
        // A load's end comes back through this window's messages, to be handled on its thread.
        FPlayer = std::make_unique<Transport>([window = FWindow](std::function<void()> call) {
            auto *posted = new std::function<void()>(std::move(call));
            if (!PostMessageW(window, kTransportCall, 0, reinterpret_cast<LPARAM>(posted)))
                delete posted;
        });
    }
    if (!keys.empty())
        FKeys = CreateAcceleratorTableW(keys.data(), int(keys.size()));
    // SWP_FRAMECHANGED has the frame measured anew, with nothing moved or sized.
    SetWindowPos(
        FWindow, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // Set last, so no change is followed before the window is complete; cleared in the destructor.
    form.SetObserver([this](TControl &, TChange change) { Follow(change); });
}

// The roll holds a reference to *FPlayer, so it goes first. The dialogs' choosers capture `this`,
// so they are removed. The user data is zeroed before DestroyWindow, so WM_DESTROY goes to
// DefWindowProcW: destroying the object posts no quit message and does not touch FWindow.
TFormWindow::~TFormWindow()
{
    FSongs.reset(); // its reading and its batch end first
    FForm.SetObserver(nullptr);
    FRoll.reset(); // the sound stops
    FPlayer.reset(); // after the loads under way
    for (TOpenDialog *dialog : FDialogs)
        dialog->SetChooser(nullptr);
    if (FWindow) {
        SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
        DestroyWindow(FWindow);
    }
    // The child windows went with their parent above; only the view objects remain.
    FViews.clear();
    if (FKeys)
        DestroyAcceleratorTable(FKeys);
}

void TFormWindow::CreateControls()
{
    // Every component gets a slot, null or not, so ViewOf can index FViews by id.
    for (int i = 0; i < FForm.ComponentCount(); ++i) {
        TControlMaker maker(*this, kFirstControlId + i);
        FForm.Components(i)->Accept(maker);
        FViews.push_back(std::move(maker.Made));
    }
    InstallOpenDialog();
}

void TFormWindow::InstallOpenDialog()
{
    for (TOpenDialog *dialog : FDialogs) {
        dialog->SetChooser(
            [this](TOpenDialog &asking) { return ChooseFileToOpen(FWindow, asking.FileName()); });
    }
}

// The keys that move between controls follow the order of the child windows: put it in tab order,
// the frames (last in tab order) under the buttons they surround, the labels at the bottom.
void TFormWindow::OrderTabs()
{
    std::vector<TControlWindow *> order;
    for (const auto &view : FViews) {
        if (view && dynamic_cast<TWinControl *>(&view->Control()))
            order.push_back(view.get());
    }
    std::stable_sort(order.begin(), order.end(), [](TControlWindow *a, TControlWindow *b) {
        return static_cast<TWinControl &>(a->Control()).TabOrder()
            < static_cast<TWinControl &>(b->Control()).TabOrder();
    });
    for (const auto &view : FViews) {
        if (view && !dynamic_cast<TWinControl *>(&view->Control()))
            order.push_back(view.get());
    }
    for (TControlWindow *view : order)
        SetWindowPos(
            view->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The font is set first so that views placed afterwards measure text with it.
void TFormWindow::ApplyDpi(int dpi)
{
    FDpi = dpi;
    const HFONT font = FFont.At(dpi);
    SendMessageW(FWindow, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const auto &view : FViews) {
        if (view)
            view->Place(dpi, FFont);
    }
    // The frame is sized for the design's client area. If Wine's frame leaves the client area at
    // 596 instead of 600 wide, the second SetWindowPos widens the window by 4.
    const int width = Scaled(FForm.ClientWidth(), dpi);
    const int height = Scaled(FForm.ClientHeight(), dpi);
    RECT frame {0, 0, width, height};
    AdjustWindowRectExForDpi(&frame, DWORD(GetWindowLongPtrW(FWindow, GWL_STYLE)), FALSE,
        DWORD(GetWindowLongPtrW(FWindow, GWL_EXSTYLE)), UINT(dpi));
    SetWindowPos(FWindow, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the system draws the frame at other metrics than it computes (Wine does), the client
    // area comes out otherwise: the frame is grown or shrunk by the difference.
    RECT client {};
    GetClientRect(FWindow, &client);
    if (client.right != width || client.bottom != height) {
        SetWindowPos(FWindow, nullptr, 0, 0, frame.right - frame.left + width - client.right,
            frame.bottom - frame.top + height - client.bottom,
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(FWindow, nullptr, TRUE);
}

// The design's place, scaled, may put the window partly off a small screen (at 150 % its right
// edge passes 1280 pixels): it moves only as far as it must to lie inside its monitor's work area.
void TFormWindow::KeepOnScreen()
{
    // Clamps each edge into the work area. On a work area of 0 to 1280, a 600-wide window at 900
    // moves to min(900, 680) = 680. A window wider than the work area ends at work.left, with its
    // left edge showing.
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(FWindow, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT &work = monitor.rcWork;
    RECT frame {};
    GetWindowRect(FWindow, &frame);
    const LONG left
        = std::max(work.left, std::min(frame.left, work.right - (frame.right - frame.left)));
    const LONG top
        = std::max(work.top, std::min(frame.top, work.bottom - (frame.bottom - frame.top)));
    if (left != frame.left || top != frame.top)
        SetWindowPos(FWindow, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFormWindow::Show(int how)
{
    ShowWindow(FWindow, how);
    UpdateWindow(FWindow);
    // The window opens with the focus on the first tab stop.
    for (HWND child = GetWindow(FWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(child)) {
            SetFocus(child);
            break;
        }
    }
}

bool TFormWindow::PreTranslate(MSG &message)
{
    // The Songs window gets the first look. A message for the roll's window is decided by the roll
    // alone, then come the accelerators, then IsDialogMessageW's Tab and arrow keys.
    if (FSongs && FSongs->PreTranslate(message))
        return true;
    // The roll's window has keys of its own.
    if (FRoll && FRoll->Owns(message.hwnd))
        return FRoll->PreTranslate(message);
    if (FKeys && TranslateAcceleratorW(FWindow, FKeys, &message))
        return true;
    return IsDialogMessageW(FWindow, &message) != 0;
}

void TFormWindow::OpenFileLater(const std::string &name)
{
    if (FForm.FileOpener())
        PostMessageW(FWindow, kOpenLater, 0, reinterpret_cast<LPARAM>(new std::string(name)));
}

HWND TFormWindow::ControlHandle(const TComponent &component) const
{
    for (const auto &view : FViews) {
        if (view && &view->Control() == &component)
            return view->Handle();
    }
    return nullptr;
}

TControlWindow *TFormWindow::ViewOf(int id) const
{
    // Example: id 103 gives FViews[3]. The key ids 90 to 92 and ids past the last component give
    // null, and so does a null slot.
    const int index = id - kFirstControlId;
    if (index < 0 || index >= int(FViews.size()))
        return nullptr;
    return FViews[std::size_t(index)].get();
}

HMENU TFormWindow::ListMenuNow() const
{
    std::vector<TListMenuEntry> entries;
    if (FListing) {
        // The copy entries are enabled when lines are selected. The song's entries follow them,
        // with `playing` left unknown (nullopt) without a player. Without a listing, the menu is
        // empty.
        entries = ListMenu(FListing->List(), !FListing->SelectedLines().empty());
        if (FSong) {
            const std::optional<bool> playing = FPlayer
                ? std::optional(FPlayer->State() != Transport::TState::Stopped)
                : std::nullopt;
            const std::vector<TListMenuEntry> song = SongMenu(*FSong, true, playing, true);
            entries.insert(entries.end(), song.begin(), song.end());
        }
    }
    const HMENU menu = CreatePopupMenu();
    for (const TListMenuEntry &entry : entries) {
        if (entry.StartsGroup)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        std::wstring caption = winapi::Wide(entry.Caption);
        if (!entry.Shortcut.empty())
            caption += L"\t" + winapi::Wide(entry.Shortcut);
        AppendMenuW(menu, MF_STRING | (entry.Enabled ? MF_ENABLED : MF_GRAYED),
            kFirstMenuCommand + UINT(entry.Command), caption.c_str());
    }
    return menu;
}

void TFormWindow::ShowListMenu(POINT screen)
{
    const HMENU menu = ListMenuNow();
    // TPM_RETURNCMD returns the entry's id instead of sending WM_COMMAND; a dismissed menu returns
    // 0, below kFirstMenuCommand, so nothing runs. Example: id 1002 runs TListCommand(2).
    const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
        screen.x, screen.y, 0, FWindow, nullptr));
    DestroyMenu(menu);
    if (chosen >= kFirstMenuCommand)
        Run(TListCommand(chosen - kFirstMenuCommand));
}

void TFormWindow::Run(TListCommand command)
{
    if (!FListing)
        return;
    switch (command) {
    case TListCommand::Copy:
        FListing->CopySelection();
        break;
    case TListCommand::CopyAll:
        FListing->CopyAll();
        break;
    case TListCommand::ExportMidi:
        ExportMidi();
        break;
    case TListCommand::Songs:
        ShowSongs();
        break;
    case TListCommand::PianoRoll:
        ShowPianoRoll();
        break;
    case TListCommand::Play:
        Play();
        break;
    case TListCommand::Stop:
        StopPlaying();
        break;
    }
}

// As the roll's Play: the roll opens to show what plays.
void TFormWindow::Play()
{
    if (!FPlayer)
        return;
    ShowPianoRoll();
    if (FRoll)
        FRoll->Play();
}

void TFormWindow::StopPlaying()
{
    // With the roll open, the roll stops the sound itself; otherwise the player is stopped
    // directly.
    if (PianoRoll())
        FRoll->Stop();
    else if (FPlayer)
        FPlayer->Stop();
}

void TFormWindow::SetSoundSet(const std::string &path)
{
    if (FPlayer)
        FPlayer->SetSoundSet(path);
}

void TFormWindow::ShowPianoRoll()
{
    if (!FSong || !FListing)
        return;
    // FPlayer exists whenever FSong and FListing do (see the constructor), so the roll always gets
    // a player.
    if (FRoll && !FRoll->Handle())
        FRoll.reset(); // closed by the user: made anew
    if (!FRoll)
        FRoll = std::make_unique<TRollWindow>(*FSong, *FListing, *FPlayer, FWindow);
    FRoll->Show();
}

TRollWindow *TFormWindow::PianoRoll() const
{
    return FRoll && FRoll->Handle() ? FRoll.get() : nullptr;
}

void TFormWindow::ShowSongs()
{
    if (!FSong)
        return;
    // The open dialog's last file is passed when there is one, otherwise an empty name.
    const std::string folder = SongsFolderFor(
        FSong->LoadedFile(), FDialogs.empty() ? std::string() : FDialogs.front()->FileName());
    // Made once with the playback hooks; later calls change the shown folder only when
    // SongsFolderChanged says so.
    if (!FSongs) {
        FSongs = std::make_unique<TSongsListWindow>(FForm, *FSong, FFont.Face());
        FSongs->SetPlayback(
            {[this] { return FPlayer && FPlayer->State() != Transport::TState::Stopped; },
                [this] { Play(); }, [this] { StopPlaying(); },
                [this] { return FPlayer ? FPlayer->SoundSet() : std::string(); }});
        FSongs->ShowFolder(folder);
    } else if (SongsFolderChanged(FSongs->Rows().Folder(), folder, FSong->LoadedFile())) {
        FSongs->ShowFolder(folder);
    }
    FSongs->Show();
}

void TFormWindow::ExportMidi()
{
    if (FSong)
        ::ExportMidi(FWindow, FSong->LoadedFile());
}

void TFormWindow::Follow(TChange change)
{
    // Only the caption and the enabled state are mirrored; other changes concern the views.
    if (change == TChange::Text)
        SetWindowTextW(FWindow, ScreenText(FForm).c_str());
    else if (change == TChange::Enabled)
        EnableWindow(FWindow, FForm.Enabled());
}

LRESULT CALLBACK TFormWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<TFormWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // With no object set (before construction finishes, or after the destructor zeroed it), the
    // default procedure answers.
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->Receive(message, wParam, lParam);
}

LRESULT TFormWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const WORD id = LOWORD(wParam);
        // A zero lParam means an accelerator, not a control; a control's notification carries its
        // handle and goes to the view of its id.
        if (lParam == 0 && id == kOpenCommand) {
            FFormKeys.ClickOpenButton();
        } else if (lParam == 0 && id == kRollCommand) {
            ShowPianoRoll();
        } else if (lParam == 0 && id == kSongsCommand) {
            ShowSongs();
        } else if (lParam != 0) {
            if (TControlWindow *view = ViewOf(id))
                view->Command(HIWORD(wParam));
        }
        return 0; // IDOK and IDCANCEL of the dialog keys close nothing
    }
    case WM_MEASUREITEM: {
        auto &measure = *reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
        // Only list-box views are drawn by their owner; any other id falls to the default
        // procedure.
        if (auto *list = dynamic_cast<TListBoxWindow *>(ViewOf(int(measure.CtlID)))) {
            list->Measure(measure);
            return TRUE;
        }
        break;
    }
    case WM_DRAWITEM: {
        const auto &draw = *reinterpret_cast<DRAWITEMSTRUCT *>(lParam);
        if (auto *list = dynamic_cast<TListBoxWindow *>(ViewOf(int(draw.CtlID)))) {
            list->Draw(draw);
            return TRUE;
        }
        break;
    }
    case WM_DROPFILES: {
        // Of several files the first; the file is only read.
        const auto drop = reinterpret_cast<HDROP>(wParam);
        // With no buffer, DragQueryFileW returns the length without the NUL. The buffer gets one
        // more character, and the resize drops the NUL.
        const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
        if (length > 0) {
            std::wstring name(length + 1, L'\0');
            DragQueryFileW(drop, 0, name.data(), length + 1);
            name.resize(length);
            OpenFileLater(winapi::Utf8(name));
        }
        DragFinish(drop);
        return 0;
    }
    case kTransportCall: {
        // The posted function is taken over and deleted when the handler returns.
        const std::unique_ptr<std::function<void()>> call(
            reinterpret_cast<std::function<void()> *>(lParam));
        RunGuarded([&] { (*call)(); });
        return 0;
    }
    case kOpenLater: {
        const std::unique_ptr<std::string> name(reinterpret_cast<std::string *>(lParam));
        // FileOpener is tested again, when the message arrives.
        if (FForm.FileOpener())
            RunGuarded([&] { FForm.FileOpener()(*name); });
        return 0;
    }
    case WM_DPICHANGED: {
        const RECT &suggested = *reinterpret_cast<RECT *>(lParam);
        // LOWORD is the new horizontal dpi. ApplyDpi sets the size itself, so only the suggested
        // position is used.
        ApplyDpi(LOWORD(wParam));
        SetWindowPos(FWindow, nullptr, suggested.left, suggested.top, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_ACTIVATE:
        // The control that had the focus gets it back when the window is active again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // On being left, the focus is remembered; on being activated, it is restored if that
            // control is still a live child. Returning 0 keeps DefWindowProcW from setting the
            // focus itself.
            FFocus = GetFocus();
        } else if (FFocus && IsWindow(FFocus) && IsChild(FWindow, FFocus)) {
            SetFocus(FFocus);
            return 0;
        }
        break;
    case WM_CLOSE:
        DestroyWindow(FWindow);
        return 0;
    case WM_DESTROY:
        // Reached only while the user data is set, that is, when the user closes the window.
        // FWindow is cleared so the destructor does not destroy the window again, and the message
        // loop is ended.
        FWindow = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(FWindow, message, wParam, lParam);
}
