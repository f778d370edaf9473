#include "MidiExport.h"

#include "QtPlatform.h"
#include "app/ExportDialogTexts.h"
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
    ShowErrorBox(title, ExportErrorText(name, reason));
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

std::optional<std::string> ChooseFileToSave(QWidget *parent, const std::string &proposed)
{
    QFileDialog dialog(parent, FromUtf8(kExportDialogTitle));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const TFileFilter &filter : kExportFilters)
        filters << FromUtf8(filter.Name) + " (" + FromUtf8(filter.Pattern) + ")";
    dialog.setNameFilters(filters);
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
