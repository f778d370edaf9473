/*
 * Wires the application object to Windows. InstallWin32Platform stores a message loop and an error
 * presenter on the application. The loop builds the main form's window and keeps its handle in
 * gMainWindow while messages run, so ShowErrorBox can place its box over the main form when no
 * window is active. ChooseFileToOpen fills a buffer with the starting name from DialogStart and
 * passes it to the system's open dialog.
 */
#include "Win32Platform.h"

#include "DialogStart.h"
#include "FormWindow.h"
#include "system/windows/WideText.h"

#include <vector>

#include <windows.h>

#include <commdlg.h>

namespace {

constexpr DWORD kLongestName = 32768; // characters, with the NUL: what Windows takes at most

HWND gMainWindow = nullptr; // the shown main form's, for boxes while no window is active

} // namespace

void InstallWin32Platform(
    TApplication &application, std::optional<std::string> fileToOpen, std::string soundSet)
{
    // The lambda keeps its own copies of the file name and sound set, because the loop runs after
    // this call has returned.
    application.SetMessageLoop([fileToOpen, soundSet](TForm &mainForm) {
        RunMessageLoop(mainForm, fileToOpen, soundSet);
    });
    application.SetExceptionPresenter(ShowErrorBox);
}

void RunMessageLoop(
    TForm &mainForm, const std::optional<std::string> &fileToOpen, const std::string &soundSet)
{
    TFormWindow window(mainForm);
    window.SetSoundSet(soundSet);
    gMainWindow = window.Handle();
    window.Show();
    if (fileToOpen)
        window.OpenFileLater(*fileToOpen);
    MSG message {};
    // GetMessageW returns 0 on WM_QUIT and -1 on error, and either one ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A message the window handles in PreTranslate is neither translated nor dispatched.
        if (window.Handle() && window.PreTranslate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Cleared so that ShowErrorBox no longer falls back to the main window once the loop is over.
    gMainWindow = nullptr;
}

void ShowErrorBox(const std::string &title, const std::string &text)
{
    HWND over = GetActiveWindow();
    if (!over && gMainWindow && IsWindowVisible(gMainWindow))
        over = gMainWindow;
    MessageBoxW(
        over, winapi::Wide(text).c_str(), winapi::Wide(title).c_str(), MB_OK | MB_ICONERROR);
}

std::optional<std::string> ChooseFileToOpen(HWND owner, const std::string &lastFile)
{
    std::vector<wchar_t> name(kLongestName, L'\0');
    const TDialogStart start = DialogStart(lastFile);
    // A starting name of 32768 characters or more is dropped. The buffer then keeps its
    // terminating NUL and the dialog opens with no name, while a 32767-character name still fits.
    if (start.Name.size() < name.size())
        std::copy(start.Name.begin(), start.Name.end(), name.begin());
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrInitialDir = start.Folder.empty() ? nullptr : start.Folder.c_str();
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = kLongestName;
    // The dialog only reads: it neither changes the program's folder nor adds to recent files.
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY
        | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT | OFN_ENABLESIZING;
    // A zero return means either a cancel or a failure, and both give no file.
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    return ChosenName(start, name.data());
}
