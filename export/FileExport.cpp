/*
 * Reads a sequence file into a byte image, converts it to a Standard MIDI File and writes it;
 * DefaultOutput derives the output name.
 */
#include "FileExport.h"

#include "format/ImageReader.h"
#include "format/PathText.h"

#include <array>
#include <memory>

FileExport ExportFile(
    const std::string &file, const std::string &output, std::optional<int> ticksPerQuarter)
{
    FileExport result;
    const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const seqfile::ImageRead read = seqfile::ReadImage(file, *image);
    // A read failure returns with Song left empty and the error named after the input file.
    if (read.Error) {
        result.Error = WriteError {file, read.Error->Reason};
        return result;
    }
    // Song is kept even when the write fails, so a caller can get both a song and an error.
    result.Song = ExportImage(*image, read.Length, ticksPerQuarter);
    result.Error = output == "-" ? WriteToStandardOutput(result.Song->Smf)
                                 : WriteFileInPlace(output, file, result.Song->Smf);
    return result;
}

std::string DefaultOutput(const std::string &file)
{
    // For example, a.seq gives a.mid, and a name without an extension gains .mid.
    return seqfile::NameOf(seqfile::PathOf(file).replace_extension(".mid"));
}
