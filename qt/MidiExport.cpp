#include "MidiExport.h"

#include "QtPlatform.h"
#include "format/ImageReader.h"
#include "tools/kestro-export/ExportCommand.h"
#include "tools/kestro-export/OutputFile.h"
#include "tools/kestro-export/SongExport.h"
#include "ui/Forms.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <array>
#include <memory>

namespace {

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

std::optional<std::string> ExportMidi(QWidget *parent, const std::string &songFile)
{
    if (songFile.empty())
        return std::nullopt;
    const std::optional<std::string> output = ChooseFileToSave(parent, DefaultOutput(songFile));
    if (!output)
        return std::nullopt;

    const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const seqfile::ImageRead read = seqfile::ReadImage(songFile, *image);
    if (read.Error) {
        ShowExportError(songFile, read.Error->Reason);
        return std::nullopt;
    }
    const SongExport song = ExportImage(*image, read.Length);
    if (const auto error = WriteFileInPlace(*output, songFile, song.Smf)) {
        ShowExportError(error->Name, error->Reason);
        return std::nullopt;
    }
    return output;
}
