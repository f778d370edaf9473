// Reading the first 64 KiB of a sequence file into the song record.
#include "app/Unit1.h"
#include "format/ImageReader.h"

#include <cstring>

// A file that cannot be opened, is no regular file, or fails to read raises EFOpenError and leaves
// the image as it was. Otherwise the image holds the file's first L bytes (L at most 64 KiB), then
// 0xFF at position L, then zeros: nothing of an earlier file stays.
void TForm1::ReadFileImage()
{
    const seqfile::ImageRead read = seqfile::ReadImage(PathBuf, ReadBuf);
    if (read.Error)
        throw EFOpenError(read.Error->File, read.Error->Reason);
    std::memcpy(FileImage, ReadBuf, sizeof FileImage);
    ImageLength = read.Length;
}
