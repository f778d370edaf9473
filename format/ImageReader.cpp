/*
 * Fills a caller's image from a file, either opened here by path or given as a descriptor. Both
 * routes end in ReadAll, which reads until the image is full or the file ends, then marks and pads
 * what is left. A failure to open or read comes back as a ReadError with the file's name and the
 * system's reason.
 */
#include "ImageReader.h"

#include "system/FileRead.h"

#include <cstring>

namespace seqfile {

namespace {

ImageRead ReadAll(sys::FileReader &reader, const std::string &name, Image image)
{
    ImageRead result;
    int length = 0;
    // A read may return fewer bytes than asked, so the loop asks again for the remainder.
    while (length < kImageSize) {
        std::size_t got = 0;
        std::string reason;
        if (!reader.Read(image.data() + length, std::size_t(kImageSize - length), got, reason)) {
            result.Error = ReadError {name, reason};
            return result;
        }
        if (got == 0)
            break;
        length += int(got);
    }
    if (length < kImageSize) {
        // A 100-byte file leaves 0xFF at position 100 and zeros from 101 to the end. A file that
        // fills the image gets no mark.
        image[std::size_t(length)] = 0xFF; // where the end of the file was met
        std::memset(image.data() + length + 1, 0, std::size_t(kImageSize - length - 1));
    }
    result.Length = length;
    return result;
}

} // namespace

ImageRead ReadImageFrom(int descriptor, const std::string &name, Image image)
{
    sys::FileReader reader;
    reader.Adopt(descriptor);
    return ReadAll(reader, name, image);
}

ImageRead ReadImage(const std::string &path, Image image)
{
    sys::FileReader reader;
    std::string reason;
    if (!reader.Open(path, reason)) {
        ImageRead refused;
        refused.Error = ReadError {path, reason};
        return refused;
    }
    return ReadAll(reader, path, image);
}

} // namespace seqfile
