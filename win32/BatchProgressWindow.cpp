/*
 * Builds and drives a popup progress window centred over its owner: the constructor creates the
 * frame, a text line, a progress bar and a default Cancel button at the given dpi, disables the
 * owner and focuses Cancel. Show moves the bar and text from a TBatchProgress until cancelling has
 * begun. The window procedure turns closing and IDCANCEL into Cancel, which only flags, says so
 * and disables the button, leaving the window up. The destructor enables the owner again and frees
 * the window and font, and PreTranslate must see the caller's message loop for Tab and Escape to
 * work.
 */
#include "BatchProgressWindow.h"

#include "ControlWindows.h"
#include "WindowClass.h"
#include "songs/SongsTexts.h"
#include "system/windows/WideText.h"

#include <algorithm>
#include <iterator>

#include <windows.h>

#include <commctrl.h>

namespace {

constexpr wchar_t kClassName[] = L"KestroReadProgress";

// The window's parts in dots at 96 dpi.
constexpr int kWidth = 380;
constexpr int kMargin = 12;
constexpr int kLine = 20;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;

} // namespace

// The height comes from the system's non-client metrics at this dpi; a face replaces the system's
// only when it fits with its terminating null in LF_FACESIZE (32), so a 31-character name is taken
// and a 32-character one is not.
HFONT MessageFontAt(int dpi, const std::wstring &face)
{
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, UINT(dpi));
    if (!face.empty() && face.size() < LF_FACESIZE) {
        // std::copy writes no terminator, so the name array is zeroed first to end the new,
        // possibly shorter, face.
        std::fill(std::begin(metrics.lfMessageFont.lfFaceName),
            std::end(metrics.lfMessageFont.lfFaceName), L'\0');
        std::copy(face.begin(), face.end(), metrics.lfMessageFont.lfFaceName);
        metrics.lfMessageFont.lfCharSet = DEFAULT_CHARSET;
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

TBatchProgressWindow::TBatchProgressWindow(HWND owner, std::string_view title, int total, int dpi,
    const std::wstring &face, std::function<void()> cancel)
    : FOwner(owner)
    , FOnCancel(std::move(cancel))
{
    RegisterWindowClass(kClassName, ICC_PROGRESS_CLASS);
    // 12 + 20 + 6 + 20 + 12 + 26 + 12 = 108 dots at 96 dpi; at 144 dpi Scaled gives 162 pixels.
    const int height = kMargin + kLine + kMargin / 2 + kLine + kMargin + kButtonHeight + kMargin;
    RECT frame {0, 0, Scaled(kWidth, dpi), Scaled(height, dpi)};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
    // Grows the client rectangle to the outer frame, caption and modal border included, at this
    // dpi.
    AdjustWindowRectExForDpi(&frame, style, FALSE, WS_EX_DLGMODALFRAME, UINT(dpi));
    RECT over {};
    GetWindowRect(owner, &over);
    const int width = frame.right - frame.left;
    const int tall = frame.bottom - frame.top;
    FWindow = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kClassName,
        winapi::Wide(title).c_str(), style, (over.left + over.right - width) / 2,
        (over.top + over.bottom - tall) / 2, width, tall, owner, nullptr, GetModuleHandleW(nullptr),
        nullptr);
    // The object is stored before the procedure is swapped in, so WindowProc never sees this
    // window without it.
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(FWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));

    FFont = MessageFontAt(dpi, face);
    const int inner = Scaled(kWidth - 2 * kMargin, dpi);
    FText = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_ENDELLIPSIS,
        Scaled(kMargin, dpi), Scaled(kMargin, dpi), inner, Scaled(kLine, dpi), FWindow, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    FBar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, Scaled(kMargin, dpi),
        Scaled(kMargin + kLine + kMargin / 2, dpi), inner, Scaled(kLine, dpi), FWindow, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    // The bar runs from 0 to total, so Show's Done maps straight to its position.
    SendMessageW(FBar, PBM_SETRANGE32, 0, total);
    // The IDCANCEL id makes a click and IsDialogMessage's Escape arrive alike as WM_COMMAND
    // IDCANCEL.
    FCancel = CreateWindowExW(0, L"BUTTON", L"Cancel",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
        Scaled(kWidth - kMargin - kButtonWidth, dpi), Scaled(height - kMargin - kButtonHeight, dpi),
        Scaled(kButtonWidth, dpi), Scaled(kButtonHeight, dpi), FWindow,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)), GetModuleHandleW(nullptr),
        nullptr);
    // The children start in the system font; each is given the message font before the window is
    // first shown.
    for (HWND child : {FText, FBar, FCancel})
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);

    // Disabling the owner keeps input away from the window the batch runs over until the
    // destructor.
    EnableWindow(FOwner, FALSE);
    ShowWindow(FWindow, SW_SHOW);
    SetFocus(FCancel);
}

TBatchProgressWindow::~TBatchProgressWindow()
{
    // The owner first, so that the system gives it the activation back.
    EnableWindow(FOwner, TRUE);
    if (FWindow) {
        // With the pointer cleared, messages during destruction go straight to DefWindowProcW.
        SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
        DestroyWindow(FWindow);
    }
    // Deleted only after the window and its children that used it are gone.
    if (FFont)
        DeleteObject(FFont);
}

void TBatchProgressWindow::Show(const TBatchProgress &progress)
{
    // Once cancelling has begun, the cancelling text stays and the bar stops where it was.
    if (FCancelled)
        return;
    SendMessageW(FBar, PBM_SETPOS, WPARAM(progress.Done), 0);
    if (!progress.Writing.empty())
        SetWindowTextW(FText, winapi::Wide(ProgressText(progress)).c_str());
}

bool TBatchProgressWindow::PreTranslate(MSG &message)
{
    // True when the dialog handling took the message; the caller must then neither translate nor
    // dispatch it.
    return FWindow && IsDialogMessageW(FWindow, &message);
}

void TBatchProgressWindow::Cancel()
{
    // Runs once: a second close or Escape neither repeats the text nor calls the handler again.
    if (FCancelled)
        return;
    FCancelled = true;
    SetWindowTextW(FText, winapi::Wide(kCancellingText).c_str());
    EnableWindow(FCancel, FALSE);
    if (FOnCancel)
        FOnCancel();
}

LRESULT CALLBACK TBatchProgressWindow::WindowProc(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<TBatchProgressWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // self is null before the constructor stores it and after the destructor clears it, so such
    // messages go to the default procedure.
    if (self && (message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL))) {
        self->Cancel(); // the window goes when the batch has ended
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
