// Export MIDI in the Qt view: Qt's save dialog and error box around the window layer's ExportSong.
#pragma once

#include <optional>
#include <string>

class QWidget;

// Qt's own save dialog, proposing `proposed`; like the open dialog it creates, renames and deletes
// nothing itself. The chosen name in the 8-bit encoding of file names, or nothing when cancelled.
std::optional<std::string> ChooseFileToSave(QWidget *parent, const std::string &proposed);

// Asks where to save the song of `songFile` and writes it there; an error is shown in the error
// box. Returns the name written, or nothing.
std::optional<std::string> ExportMidi(QWidget *parent, const std::string &songFile);
