// Export MIDI in the Windows view: the system's save dialog and the error box around the window
// layer's ExportSong.
#pragma once

#include <optional>
#include <string>

#include <windows.h>

// The system's save dialog, proposing `proposed`, asking before it replaces a file. The chosen
// name (UTF-8), or nothing when cancelled.
std::optional<std::string> ChooseFileToSave(HWND owner, const std::string &proposed);

// Asks where to save the song of `songFile` and writes it there; an error is shown in the error
// box. Returns the name written, or nothing.
std::optional<std::string> ExportMidi(HWND owner, const std::string &songFile);
