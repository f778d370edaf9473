// Which files the reader refuses on Linux and why, and reading from a descriptor that is open
// already. This file holds POSIX code only.
#include "../ImageBuffer.h"
#include "ProcessGuards.h"
#include "TestFiles.h"
#include "format/ImageReader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ReadImage, RefusesWhatIsNoRegularFile)
{
    TempDir dir;
    const std::string fifo = (dir.Path() / "fifo").string();
    // The FIFO must exist before the rows name it. It is made with mode 0600 in the temporary
    // folder, so it goes with that folder.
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
    // The guard is held across every read in the loop, including the FIFO that no writer ever
    // opens.
    const HangGuard guard(60);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ImageBuffer image;
        // Every row must fail, name the path exactly as given, and read nothing, so Length stays
        // 0.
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
    // The write end is closed before reading, so the reader meets end of file after the three
    // bytes instead of waiting for more.
    close(ends[1]);
    ImageBuffer image;
    const seqfile::ImageRead read = seqfile::ReadImageFrom(ends[0], "<stdin>", image.Span());
    close(ends[0]);
    ASSERT_FALSE(read.Error);
    EXPECT_EQ(read.Length, 3);
    // The reader puts 0xFF just past the three bytes read. The byte after that, image[4], must
    // stay 0.
    EXPECT_EQ((Bytes {image[0], image[1], image[2], image[3], image[4]}),
        (Bytes {0xF0, 0x00, 0xF2, 0xFF, 0x00}));
}

TEST(ReadImage, ErrorOfADescriptorNamesIt)
{
    ImageBuffer image;
    // O_DIRECTORY gives a valid descriptor that is no file's data. The error names it by the label
    // passed in, "<root>", not by a path.
    const int directory = open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    const seqfile::ImageRead read = seqfile::ReadImageFrom(directory, "<root>", image.Span());
    close(directory);
    ASSERT_TRUE(read.Error);
    EXPECT_EQ(read.Error->File, "<root>");
    EXPECT_EQ(read.Error->Reason, "Is a directory");
}

} // namespace
