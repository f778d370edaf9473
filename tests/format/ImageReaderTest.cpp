// Reading a file's first 64 KiB into the image: how much is read, what stands after a shorter
// file, and which files are refused and why.
#include "format/ImageReader.h"

#include "ProcessGuards.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using seqfile::kImageSize;

// A whole image, on the heap: 64 KiB is too much for a test's stack frame.
struct ImageBuffer
{
    std::unique_ptr<std::array<std::uint8_t, kImageSize>> Data
        = std::make_unique<std::array<std::uint8_t, kImageSize>>();
    seqfile::Image Span() { return seqfile::Image(*Data); }
    std::uint8_t operator[](std::size_t i) const { return (*Data)[i]; }
};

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

TEST(ReadImage, RefusesWhatIsNoRegularFile)
{
    TempDir dir;
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct
    {
        const char *name;
        std::string path;
        const char *reason;
    } rows[] = {
        {"missing", (dir.Path() / "missing.seq").string(), "No such file or directory"},
        {"directory", dir.Path().string(), "Is a directory"},
        {"FIFO without a writer, at once", fifo, "Not a regular file"},
        {"character device /dev/null", "/dev/null", "Not a regular file"},
    };
    const HangGuard guard(60);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ImageBuffer image;
        const seqfile::ImageRead read = seqfile::ReadImage(row.path, image.Span());
        ASSERT_TRUE(read.Error);
        EXPECT_EQ(read.Error->File, row.path);
        EXPECT_EQ(read.Error->Reason, row.reason);
        EXPECT_EQ(read.Length, 0);
    }
}

// An open descriptor of any kind is read: here a pipe holding three bytes.
TEST(ReadImage, FromAnOpenDescriptor)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::uint8_t bytes[] = {0xF0, 0x00, 0xF2};
    ASSERT_EQ(write(ends[1], bytes, sizeof bytes), ssize_t(sizeof bytes));
    close(ends[1]);
    ImageBuffer image;
    const seqfile::ImageRead read = seqfile::ReadImageFrom(ends[0], "<stdin>", image.Span());
    close(ends[0]);
    ASSERT_FALSE(read.Error);
    EXPECT_EQ(read.Length, 3);
    EXPECT_EQ((Bytes {image[0], image[1], image[2], image[3], image[4]}),
        (Bytes {0xF0, 0x00, 0xF2, 0xFF, 0x00}));
}

TEST(ReadImage, ErrorOfADescriptorNamesIt)
{
    ImageBuffer image;
    const int directory = open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    const seqfile::ImageRead read = seqfile::ReadImageFrom(directory, "<root>", image.Span());
    close(directory);
    ASSERT_TRUE(read.Error);
    EXPECT_EQ(read.Error->File, "<root>");
    EXPECT_EQ(read.Error->Reason, "Is a directory");
}

} // namespace
