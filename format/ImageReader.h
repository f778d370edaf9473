// Reading the first 64 KiB of a sequence file: the image that everything else is decoded from.
#pragma once

#include "Limits.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace seqfile {

struct ReadError
{
    std::string File;
    std::string Reason; // as the system words it: "No such file or directory"
};

// An image read, or why not.
struct ImageRead
{
    int Length = 0; // how many of the image's bytes came from the file, 0..kImageSize
    std::optional<ReadError> Error;
};

using Image = std::span<std::uint8_t, kImageSize>;

// Reads the first kImageSize bytes of the file at `path` into `image`. Only a regular file is read;
// opening never blocks, so a FIFO or a device is refused at once. After a file of L bytes, L below
// kImageSize, position L holds 0xFF and the rest zero. On an error the image holds no file.
ImageRead ReadImage(const std::string &path, Image image);

// The same from a descriptor that is open already (standard input, say), of any kind; `name`
// names it in an error.
ImageRead ReadImageFrom(int descriptor, const std::string &name, Image image);

} // namespace seqfile
