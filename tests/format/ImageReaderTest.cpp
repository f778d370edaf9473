// Reading a file's first 64 KiB into the image: how much is read and what stands after a shorter
// file. Which files are refused and why is the system's: posix/ and windows/ beside this.
#include "format/ImageReader.h"

#include "ImageBuffer.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

using seqfile::kImageSize;

Bytes Pattern(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(i * 7 + 3) | 0x01; // never zero, never 0xFF
    return bytes;
}

TEST(ReadImage, SizesAroundTheImage)
{
    const struct
    {
        const char *name;
        std::size_t size;
        int length; // bytes of the image that came from the file
    } rows[] = {
        {"empty", 0, 0},
        {"one byte", 1, 1},
        {"header only", 34, 34},
        {"forty bytes", 40, 40},
        {"one short of the image", 65535, 65535},
        {"exactly the image", 65536, 65536},
        {"one more", 65537, 65536},
        {"70000 bytes: the first 65536", 70000, 65536},
    };
    TempDir dir;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes file = Pattern(row.size);
        ImageBuffer image;
        image.Data->fill(0xAA); // what an earlier read left
        const seqfile::ImageRead read = seqfile::ReadImage(dir.Write("f.seq", file), image.Span());
        ASSERT_FALSE(read.Error);
        EXPECT_EQ(read.Length, row.length);
        const auto kept = std::size_t(row.length);
        for (std::size_t i = 0; i < kept; ++i)
            ASSERT_EQ(image[i], file[i]) << "position " << i;
        if (kept < kImageSize) {
            EXPECT_EQ(image[kept], 0xFF) << "where the file ended";
        }
        for (std::size_t i = kept + 1; i < kImageSize; ++i)
            ASSERT_EQ(image[i], 0) << "position " << i;
    }
}

} // namespace
