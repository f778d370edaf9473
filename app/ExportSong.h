// Saving the loaded song as a Standard MIDI File, when the user asks: the one file the viewer
// writes. The file is read afresh and written by the same rules as kestro-export: never over the
// song's own file, under a hidden name first and renamed into place, nothing left on a failure.
// Each view supplies its save dialog and its error box; the rest is the same for every view.
#pragma once

#include <functional>
#include <optional>
#include <string>

// Asks where to save, proposing `proposed`: the chosen name, or nothing when cancelled.
using TSaveChooser = std::function<std::optional<std::string>(const std::string &proposed)>;
// Shows an error: the caption and the text of a message box.
using TErrorBox = std::function<void(const std::string &title, const std::string &text)>;

// Who asks in place of every view's dialog (a test's script); an empty chooser brings the views'
// dialogs back.
void SetSaveChooser(TSaveChooser chooser);

// Asks where to save the song of `songFile` (proposing the export's DefaultOutput) and writes it
// there; an error goes to `errorBox`, captioned with the application's title. Returns the name
// written, or nothing: also for a window with no file loaded, which asks nothing.
std::optional<std::string> ExportSong(
    const std::string &songFile, const TSaveChooser &dialog, const TErrorBox &errorBox);
