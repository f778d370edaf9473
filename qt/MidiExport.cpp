#include "MidiExport.h"

#include "QtPlatform.h"
#include "export/FileExport.h"
#include "ui/Forms.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

TSaveChooser &SaveChooser()
{
    static TSaveChooser chooser;
    return chooser;
}

void ShowExportError(const std::string &name, const std::string &reason)
{
    const std::string title = Application ? Application->Title() : std::string("kestro-read");
    ShowErrorBox(title, name + ": " + reason);
}

} // namespace

std::optional<std::string> ChooseFileToSave(QWidget *parent, const std::string &proposed)
{
    QFileDialog dialog(parent, QFileDialog::tr("Export MIDI"));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        {QFileDialog::tr("Standard MIDI files (*.mid)"), QFileDialog::tr("All files (*)")});
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(proposed)));
    if (file.absoluteDir().exists())
        dialog.setDirectory(file.absoluteDir());
    dialog.selectFile(file.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

void SetSaveChooser(TSaveChooser chooser)
{
    SaveChooser() = std::move(chooser);
}

std::optional<std::string> ExportMidi(QWidget *parent, const std::string &songFile)
{
    if (songFile.empty())
        return std::nullopt;
    const std::string proposed = DefaultOutput(songFile);
    const std::optional<std::string> output
        = SaveChooser() ? SaveChooser()(parent, proposed) : ChooseFileToSave(parent, proposed);
    if (!output)
        return std::nullopt;

    const FileExport result = ExportFile(songFile, *output);
    if (result.Error) {
        ShowExportError(result.Error->Name, result.Error->Reason);
        return std::nullopt;
    }
    return output;
}
