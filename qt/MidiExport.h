// Saving the loaded song as a Standard MIDI File, when the user asks: the one file the viewer
// writes. The file is read afresh and written by the same rules as kestro-export: never over the
// song's own file, under a hidden name first and renamed into place, nothing left on a failure.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

// Qt's own save dialog, proposing `proposed`; like the open dialog it creates, renames and deletes
// nothing itself. The chosen name in the 8-bit encoding of file names, or nothing when cancelled.
std::optional<std::string> ChooseFileToSave(QWidget *parent, const std::string &proposed);

// Who asks where to save: Qt's dialog above unless another chooser is installed (a test's script);
// an empty chooser brings the dialog back.
using TSaveChooser
    = std::function<std::optional<std::string>(QWidget *parent, const std::string &proposed)>;
void SetSaveChooser(TSaveChooser chooser);

// Asks where to save the song of `songFile` and writes it there; an error is shown in the error
// box. Returns the name written, or nothing.
std::optional<std::string> ExportMidi(QWidget *parent, const std::string &songFile);
