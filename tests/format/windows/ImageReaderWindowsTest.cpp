// Which files the reader refuses on Windows and why, names past 260 characters and beyond the code
// page, and reading from a descriptor that is open already. This file holds Windows code only.
#include "../ImageBuffer.h"
#include "ProcessGuards.h"
#include "TestFiles.h"
#include "format/ImageReader.h"
#include "format/PathText.h"
#include "system/windows/WideText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <io.h>

#include <windows.h>

namespace {

TEST(ReadImage, RefusesWhatIsNoRegularFileAtOnce)
{
    TempDir dir;
    // A pipe whose server waits for a client: opening it connects at once, reading would wait.
    const std::string pipe = "\\\\.\\pipe\\kestro-reader-" + std::to_string(GetCurrentProcessId());
    const HANDLE server = CreateNamedPipeW(winapi::Wide(pipe).c_str(), PIPE_ACCESS_DUPLEX,
        PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    const struct
    {
        const char *name;
        std::string path;
        const char *reason;
    } rows[] = {
        {"missing", (dir.Path() / "missing.seq").string(), "No such file or directory"},
        {"in a missing folder", (dir.Path() / "none" / "x.seq").string(),
            "No such file or directory"},
        {"folder", dir.Path().string(), "Is a directory"},
        {"the null device", "NUL", "Not a regular file"},
        {"a named pipe", pipe, "Not a regular file"},
        {"a name longer than a file system takes", (dir.Path() / std::string(300, 'x')).string(),
            "File name too long"},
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
    CloseHandle(server);
}

// Another program holds the file open and lets nobody read it: the system's words for it.
TEST(ReadImage, FileLockedByAnotherProgram)
{
    TempDir dir;
    const std::string path = dir.Write("locked.seq", SongFile({0xF9}));
    const HANDLE lock = CreateFileW(
        seqfile::PathOf(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    ImageBuffer image;
    const seqfile::ImageRead read = seqfile::ReadImage(path, image.Span());
    CloseHandle(lock);
    ASSERT_TRUE(read.Error);
    EXPECT_FALSE(read.Error->Reason.empty());
    EXPECT_NE(read.Error->Reason, "No such file or directory");
    EXPECT_FALSE(seqfile::ReadImage(path, image.Span()).Error) << "readable once let go";
}

// Past the 260 characters of the plain Windows API, in folders of Japanese names, also relative to
// the working folder.
TEST(ReadImage, NamesOfAnyLengthAndCharacters)
{
    TempDir dir;
    std::filesystem::path deep = dir.Path() / seqfile::PathOf("\xE6\x9B\xB2"); // 曲
    while (deep.native().size() < 1000)
        deep /= std::string(120, 'd');
    std::filesystem::create_directories(deep);
    const std::filesystem::path file = deep / seqfile::PathOf("\xEF\xBE\x83\xEF\xBE\x9E.seq");
    {
        std::ofstream out(file, std::ios::binary);
        out << "SEQ";
    }
    ImageBuffer image;
    const seqfile::ImageRead read = seqfile::ReadImage(seqfile::NameOf(file), image.Span());
    ASSERT_FALSE(read.Error) << read.Error->Reason;
    EXPECT_EQ(read.Length, 3);
    EXPECT_EQ(image[0], 'S');

    // Relative to a working folder of a short name, the name itself far longer than 260.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const std::string name = seqfile::NameOf(std::filesystem::relative(file, dir.Path()));
    ASSERT_GT(name.size(), 260u);
    const seqfile::ImageRead relative = seqfile::ReadImage(name, image.Span());
    std::filesystem::current_path(before);
    ASSERT_FALSE(relative.Error) << relative.Error->Reason;
    EXPECT_EQ(relative.Length, 3);
}

// An open descriptor of any kind is read, as bytes: here a pipe holding CR LF and Ctrl+Z, which a
// text-mode read would change or stop at.
TEST(ReadImage, FromAnOpenDescriptor)
{
    int ends[2];
    // Both ends in the C library's text mode; the bytes are written as they are.
    ASSERT_EQ(_pipe(ends, 4096, _O_TEXT), 0);
    _setmode(ends[1], _O_BINARY);
    const std::uint8_t bytes[] = {0xF0, 0x0D, 0x0A, 0x1A, 0xF2};
    ASSERT_EQ(_write(ends[1], bytes, sizeof bytes), int(sizeof bytes));
    _close(ends[1]);
    ImageBuffer image;
    const seqfile::ImageRead read = seqfile::ReadImageFrom(ends[0], "-", image.Span());
    _close(ends[0]);
    ASSERT_FALSE(read.Error) << read.Error->Reason;
    EXPECT_EQ(read.Length, 5);
    EXPECT_EQ((Bytes {image[0], image[1], image[2], image[3], image[4], image[5]}),
        (Bytes {0xF0, 0x0D, 0x0A, 0x1A, 0xF2, 0xFF}));
}

} // namespace
