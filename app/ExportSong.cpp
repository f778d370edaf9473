/*
 * Runs one export: proposes DefaultOutput's name, asks a chooser where to save, calls ExportFile
 * and passes any error to the view's error box.
 */
#include "ExportSong.h"

#include "ExportDialogTexts.h"
#include "export/FileExport.h"
#include "ui/Forms.h"

namespace {

TSaveChooser &InstalledChooser()
{
    // Empty until SetSaveChooser installs one. Being a function-local static, it exists from its
    // first use by any view.
    static TSaveChooser chooser;
    return chooser;
}

} // namespace

void SetSaveChooser(TSaveChooser chooser)
{
    InstalledChooser() = std::move(chooser);
}

std::optional<std::string> ExportSong(
    const std::string &songFile, const TSaveChooser &dialog, const TErrorBox &errorBox)
{
    if (songFile.empty())
        return std::nullopt;
    const std::string proposed = DefaultOutput(songFile);
    // An installed chooser takes the place of the view's own dialog.
    const TSaveChooser &chooser = InstalledChooser() ? InstalledChooser() : dialog;
    const std::optional<std::string> output = chooser(proposed);
    if (!output)
        return std::nullopt;
    const FileExport result = ExportFile(songFile, *output);
    if (result.Error) {
        // A window's error box has a caption even before the application object is made.
        const std::string title = Application ? Application->Title() : std::string("kestro-read");
        errorBox(title, ExportErrorText(result.Error->Name, result.Error->Reason));
        return std::nullopt;
    }
    return output;
}
