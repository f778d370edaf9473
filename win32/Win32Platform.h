// The Windows side of the application object: the message loop shows the main form, errors appear
// in message boxes, and the open-file dialog is the system's.
#pragma once

#include "ui/Forms.h"

#include <optional>
#include <string>

#include <windows.h>

// Installs the message loop and the error box on the application object. A `fileToOpen` is loaded
// into the main form once its window is shown, as RunMessageLoop does; `soundSet` (--soundfont) is
// what the window plays with, empty for the default.
void InstallWin32Platform(TApplication &application,
    std::optional<std::string> fileToOpen = std::nullopt, std::string soundSet = {});

// Shows the main form and dispatches messages until its window is closed. A `fileToOpen` is loaded
// first thing in the loop, as if it had been chosen in the form's open-file dialog, so that an
// error shows over the window in the usual box and the window goes on.
void RunMessageLoop(TForm &mainForm, const std::optional<std::string> &fileToOpen = std::nullopt,
    const std::string &soundSet = {});

// A message box with the error icon and an OK button, over the active window or else the form's.
void ShowErrorBox(const std::string &title, const std::string &text);

// The system's open-file dialog, without filter or title: the chosen file's name (UTF-8), or
// nothing when the user cancels. It starts in the folder of `lastFile` with that file chosen,
// when there is one. Names of any length.
std::optional<std::string> ChooseFileToOpen(HWND owner, const std::string &lastFile = {});
