// Saving the loaded song as a Standard MIDI File, when the user asks: the one file the viewer
// writes. The file is read afresh and written by the same rules as kestro-export: never over the
// song's own file, under a hidden name first and renamed into place, nothing left on a failure.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <windows.h>

// The system's save dialog, proposing `proposed`, asking before it replaces a file. The chosen
// name (UTF-8), or nothing when cancelled.
std::optional<std::string> ChooseFileToSave(HWND owner, const std::string &proposed);

// Who asks where to save: the dialog above unless another chooser is installed (a test's script);
// an empty chooser brings the dialog back.
using TSaveChooser
    = std::function<std::optional<std::string>(HWND owner, const std::string &proposed)>;
void SetSaveChooser(TSaveChooser chooser);

// Asks where to save the song of `songFile` and writes it there; an error is shown in the error
// box. Returns the name written, or nothing.
std::optional<std::string> ExportMidi(HWND owner, const std::string &songFile);
