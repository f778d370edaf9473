/*
 * Drives a real Win32 window of TForm1 for tests. The constructor points the global Application at
 * its own instance, builds the form and its view, and gives the open dialog a chooser that hands
 * out one scripted answer. Readers such as Text, Checked and ListLines look up a control's handle
 * by component name and query it with window messages. Actions such as Click, Key and Load send or
 * post messages, then Pump so their effects have run before the test looks. AnswerNextBox and
 * AnswerNextFileDialog poll the calling thread's windows from a worker thread, read the dialog and
 * post an answer, so they must be started before the call whose modal loop shows that dialog.
 */
#include "Win32Window.h"

#include "system/windows/WideText.h"
#include "win32/Win32Platform.h"

#include <chrono>
#include <thread>
#include <vector>

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

Win32Window::Win32Window()
{
    Application = &FApplication;
    FApplication.SetExceptionPresenter(ShowErrorBox);
    FForm = std::make_unique<TForm1>(nullptr);
    // The view is built on *FForm, so the form must outlive it; the destructor therefore resets
    // the view first.
    FView = std::make_unique<TFormWindow>(*FForm);
    // The view installs the system's dialog; the tests answer it themselves.
    FForm->OpenDialog->SetChooser([this](TOpenDialog &) {
        // The answer is taken and cleared, so each Choose serves one Execute; a second Execute
        // with no new Choose gets nullopt.
        std::optional<std::string> next = FNext;
        FNext.reset();
        return next;
    });
    FView->Show();
    // Pumping after Show processes the creation messages before any test reads a control.
    Pump();
}

Win32Window::~Win32Window()
{
    FView.reset();
    FForm.reset();
    // Drains the messages the destroyed windows left, before Application is cleared.
    Pump();
    Application = nullptr;
}

HWND Win32Window::Control(const char *name) const
{
    const TComponent *component = FForm->FindComponent(name);
    // An unknown component name yields a null handle.
    return component ? FView->ControlHandle(*component) : nullptr;
}

std::string WindowTextOf(HWND window)
{
    // One extra character for the terminator; the resize keeps only what GetWindowTextW copied,
    // e.g. "Play" gives length 4, a buffer of 5, and a result of 4.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return winapi::Utf8(text);
}

std::string Win32Window::Text(const char *name) const
{
    return WindowTextOf(Control(name));
}

bool Win32Window::Checked(const char *name) const
{
    // Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
    return SendMessageW(Control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Win32Window::Enabled(const char *name) const
{
    return IsWindowEnabled(Control(name)) != 0;
}

void Win32Window::Choose(std::optional<std::string> name)
{
    FNext = std::move(name);
}

void Win32Window::Load(const std::string &name)
{
    // The answer is stored before the click, because the chooser reads FNext while the click is
    // handled.
    Choose(name);
    Click("FileOpen");
}

void Win32Window::Click(const char *name)
{
    SendMessageW(Control(name), BM_CLICK, 0, 0);
    // BM_CLICK runs the handler at once; Pump then handles what that handler posted.
    Pump();
}

void Win32Window::Pump(int milliseconds)
{
    // With milliseconds at 0 the end is already reached, so the loop makes exactly one pass and
    // never sleeps.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        MSG message {};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                continue;
            // The view sees each message first, as in the program's loop; a message it takes is
            // neither translated nor dispatched.
            if (FView->Handle() && FView->PreTranslate(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < end);
}

void Win32Window::Key(UINT key, bool control, bool shift)
{
    // The state of the modifier keys as the thread's input would have left it.
    BYTE state[256] = {};
    // The current state is read first so that only Ctrl and Shift change; 0x80 is the pressed bit.
    GetKeyboardState(state);
    state[VK_CONTROL] = control ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    const HWND focus = GetFocus();
    // The scan code goes in bits 16 to 23, and a repeat count of 1 in the low bits of each
    // message.
    const LPARAM scan = LPARAM(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(focus, WM_KEYDOWN, key, 1 | scan);
    // The key-down is handled before the key-up is posted, and GetFocus is asked again since the
    // key may have moved the focus.
    Pump();
    // Bit 30 says the key was down before and bit 31 marks the release.
    PostMessageW(GetFocus(), WM_KEYUP, key, 1 | scan | (LPARAM(1) << 30) | (LPARAM(1) << 31));
    Pump();
    // The modifiers are released afterwards so later keys do not see them held.
    state[VK_CONTROL] = 0;
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

int Win32Window::ListCount() const
{
    return int(SendMessageW(Control("TrackList"), LB_GETCOUNT, 0, 0));
}

std::vector<std::string> Win32Window::ListLines() const
{
    const HWND list = Control("TrackList");
    std::vector<std::string> lines;
    const int count = ListCount();
    for (int line = 0; line < count; ++line) {
        wchar_t text[256] = {};
        SendMessageW(list, LB_GETTEXT, WPARAM(line), reinterpret_cast<LPARAM>(text));
        lines.push_back(winapi::Utf8(text));
    }
    return lines;
}

HWND ShownDialog(DWORD thread)
{
    HWND dialog = nullptr;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM found) -> BOOL {
            wchar_t name[32] = {};
            GetClassNameW(window, name, 32);
            // The first visible window of the dialog class ends the enumeration and is written
            // through the LPARAM pointer.
            if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
                *reinterpret_cast<HWND *>(found) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialog));
    return dialog;
}

std::future<std::optional<SeenBox>> AnswerNextBox(int seconds)
{
    // The thread id is taken here, on the calling thread; the worker has its own.
    const DWORD thread = GetCurrentThreadId();
    return std::async(std::launch::async, [thread, seconds]() -> std::optional<SeenBox> {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            const HWND box = ShownDialog(thread);
            if (box) {
                SeenBox seen;
                seen.Title = WindowTextOf(box);
                // The message is the longest text of the box; the icon a picture of its own.
                for (HWND child = GetWindow(box, GW_CHILD); child;
                     child = GetWindow(child, GW_HWNDNEXT)) {
                    const auto icon
                        = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                    // Compared with the shared system error icon handle.
                    if (icon && icon == LoadIconW(nullptr, IDI_ERROR))
                        seen.ErrorIcon = true;
                    wchar_t name[32] = {};
                    GetClassNameW(child, name, 32);
                    const std::string text = WindowTextOf(child);
                    if (std::wstring(name) == L"Static" && text.size() > seen.Text.size())
                        seen.Text = text;
                }
                // Posted rather than sent, so the worker does not wait on the window's thread; the
                // box closes when its modal loop handles it.
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return seen;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    });
}

std::future<std::optional<SeenFileDialog>> AnswerNextFileDialog(int button, int seconds)
{
    const DWORD thread = GetCurrentThreadId();
    return std::async(
        std::launch::async, [thread, button, seconds]() -> std::optional<SeenFileDialog> {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
            while (std::chrono::steady_clock::now() < end) {
                const HWND dialog = ShownDialog(thread);
                if (!dialog) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    continue;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(300)); // its controls filled
                SeenFileDialog seen;
                seen.Title = WindowTextOf(dialog);
                std::vector<wchar_t> folder(32768, L'\0');
                SendMessageW(dialog, CDM_GETFOLDERPATH, WPARAM(folder.size()),
                    reinterpret_cast<LPARAM>(folder.data()));
                std::wstring shown = folder.data();
                // GetLongPathNameW expands short names; on failure the folder stays as the dialog
                // showed it.
                const std::wstring longForm = winapi::LongPath(winapi::Utf8(shown));
                std::vector<wchar_t> full(32768, L'\0');
                if (GetLongPathNameW(longForm.c_str(), full.data(), DWORD(full.size())) != 0) {
                    shown = full.data();
                    if (shown.starts_with(L"\\\\?\\"))
                        shown.erase(0, 4);
                }
                // Trailing separators go, but a size of 3 or less keeps a root such as "C:\".
                while (shown.size() > 3 && (shown.back() == L'\\' || shown.back() == L'/'))
                    shown.pop_back();
                seen.Folder = winapi::Utf8(shown);
                // The name box: the file name combo box (cmb13) or edit (edt1) of the dialog.
                for (const int id : {0x47C, 0x480}) {
                    // The first box that exists and gives a non-empty name wins; an empty one lets
                    // the next be tried.
                    if (const HWND box = GetDlgItem(dialog, id); box && seen.Name.empty())
                        seen.Name = WindowTextOf(box);
                }
                PostMessageW(dialog, WM_COMMAND, WPARAM(button), 0);
                // A dialog that stays (it refused the name) is cancelled, so that the test goes on.
                for (int wait = 0; wait < 100 && IsWindow(dialog); ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                seen.Stayed = IsWindow(dialog) != 0;
                // Its message box answered first, if it shows one.
                for (int wait = 0; wait < 50 && IsWindow(dialog); ++wait) {
                    const HWND shown = ShownDialog(thread);
                    // Another visible dialog over it is answered OK; when only the file dialog
                    // itself or none is found, the file dialog is cancelled.
                    PostMessageW(shown ? shown : dialog, WM_COMMAND,
                        shown == dialog || !shown ? IDCANCEL : IDOK, 0);
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
                return seen;
            }
            return std::nullopt;
        });
}

std::filesystem::path DeepFolder(const TempDir &dir, std::size_t length)
{
    std::filesystem::path deep = dir.Path();
    // Whole 60-character segments are added while separator and segment still fit. With a
    // 20-character dir and length 100: 81 after one segment, then 18 'e' characters give exactly
    // 100.
    while (deep.native().size() + 1 + 60 <= length)
        deep /= std::wstring(60, L'd');
    if (deep.native().size() + 1 < length)
        deep /= std::wstring(length - deep.native().size() - 1, L'e');
    std::filesystem::create_directories(deep);
    return deep;
}

std::string DemoFile()
{
    return KESTRO_EXAMPLES "/demo.seq";
}
