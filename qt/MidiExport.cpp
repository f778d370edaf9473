/*
 * Wraps the window layer's ExportSong with Qt parts: a non-native save dialog that proposes a
 * name, and ShowErrorBox for failures. File names cross over as 8-bit strings, decoded with
 * QFile::decodeName and encoded back with encodeName.
 */
#include "MidiExport.h"

#include "QtPlatform.h"
#include "app/ExportDialogTexts.h"
#include "app/ExportSong.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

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
    // The proposed directory is used only if it exists; the proposed file name is preselected
    // either way.
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(proposed)));
    if (file.absoluteDir().exists())
        dialog.setDirectory(file.absoluteDir());
    dialog.selectFile(file.fileName());
    // A cancel, or an accept with no file, returns nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

std::optional<std::string> ExportMidi(QWidget *parent, const std::string &songFile)
{
    return ExportSong(
        songFile,
        [parent](const std::string &proposed) { return ChooseFileToSave(parent, proposed); },
        ShowErrorBox);
}
