// kestro-export on Windows: the file it writes replaces an old one and is not left hidden, a device
// and a pipe nobody reads as outputs, names beyond the code page, and a link or a lock in the way.
// This file holds Windows code only.
#include "../ExportOutputCases.h"
#include "../ExportProcess.h"
#include "BadInputFiles.h"
#include "SmfCheck.h"
#include "format/PathText.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace ExportProcess {

std::vector<OutputCase> SystemOutputCases()
{
    return {
        {"OntoAHardLinkOfTheFile",
            [](const TempDir &dir, const std::string &file) {
                const std::string link = (dir.Path() / "hard.mid").string();
                BadInput::Require(CreateHardLinkW(seqfile::PathOf(link).c_str(),
                                      seqfile::PathOf(file).c_str(), nullptr),
                    "CreateHardLinkW");
                return std::vector<std::string> {"-o", link, file};
            },
            InDir("hard.mid"), "Is the input file"},
    };
}

} // namespace ExportProcess

namespace {

using ExportProcess::Export;
using ExportProcess::Names;
using ExportProcess::NoteFile;
using ExportProcess::ReadAll;

Bytes AsBytes(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

TEST(ExportCommand, WritesBesideTheFileAndReplacesAnOldExport)
{
    TempDir dir;
    const std::string file = dir.Write("song.seq", NoteFile());
    const std::string old = dir.Write("song.mid", Bytes {'o', 'l', 'd'});

    const ExportProcess::Run run = Export({file});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string> {"song.mid", "song.seq"}));
    const SmfCheck check = CheckSmf(AsBytes(ReadAll(old)));
    EXPECT_TRUE(check.WellFormed) << check.Problem;
    EXPECT_EQ(check.NoteOns, 1);
    // Hidden while it was written, shown under its own name.
    const DWORD attributes = GetFileAttributesW(seqfile::PathOf(old).c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// A name beyond the code page (Japanese) in the input, the output and the folder, and a path far
// beyond 260 characters.
TEST(ExportCommand, NamesOfAnyCharactersAndLength)
{
    TempDir dir;
    const std::string folder = "\xE6\x9B\xB2"; // 曲
    std::filesystem::path deep = dir.Path() / seqfile::PathOf(folder);
    while (deep.native().size() < 600)
        deep /= std::string(100, 'd');
    std::filesystem::create_directories(deep);
    const std::string file
        = seqfile::NameOf(deep / seqfile::PathOf("\xE3\x81\x86\xE3\x81\x9F.seq"));
    {
        const Bytes song = NoteFile();
        std::ofstream out(seqfile::PathOf(file), std::ios::binary);
        out.write(reinterpret_cast<const char *>(song.data()), std::streamsize(song.size()));
    }
    const ExportProcess::Run run = Export({file});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::string written
        = seqfile::NameOf(deep / seqfile::PathOf("\xE3\x81\x86\xE3\x81\x9F.mid"));
    EXPECT_TRUE(CheckSmf(AsBytes(ReadAll(seqfile::PathOf(written)))).WellFormed);

    const ExportProcess::Run missing = Export({file + "x"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Err, "kestro-export: " + file + "x: No such file or directory\n");
}

// A device is written into as it is: nothing appears beside the input.
TEST(ExportCommand, WritesIntoTheNullDevice)
{
    TempDir dir;
    const std::string file = dir.Write("song.seq", NoteFile());
    const ExportProcess::Run run = Export({"-o", "NUL", file});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string> {"song.seq"}));
}

// Standard output in binary: the bytes of the file, no line end turned into CR LF, and a pipe that
// nobody reads is an error.
TEST(ExportCommand, StandardOutputInBinary)
{
    TempDir dir;
    const std::string file = dir.Write("song.seq", NoteFile());
    ASSERT_EQ(Export({file}).Status, 0);
    const ExportProcess::Run toOut = Export({"-o", "-", file});
    EXPECT_EQ(toOut.Out, ReadAll(dir.Path() / "song.mid"));

    const ExportProcess::Run closed
        = RunProgram(KESTRO_EXPORT, {"-o", "-", file}, {.OutputClosed = true});
    EXPECT_EQ(closed.Status, 1);
    EXPECT_EQ(closed.Err, "kestro-export: -: Broken pipe\n");
}

// Another program holds the old export open and lets nobody replace it: the export fails, the old
// file stays whole and no hidden file is left.
TEST(ExportCommand, OldExportHeldOpenByAnotherProgram)
{
    TempDir dir;
    const std::string file = dir.Write("song.seq", NoteFile());
    const std::string old = dir.Write("song.mid", Bytes {'o', 'l', 'd'});
    const HANDLE held = CreateFileW(seqfile::PathOf(old).c_str(), GENERIC_READ, FILE_SHARE_READ,
        nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const ExportProcess::Run run = Export({file});
    CloseHandle(held);
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.starts_with("kestro-export: " + old + ": ")) << run.Err;
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string> {"song.mid", "song.seq"}));
    EXPECT_EQ(ReadAll(old), "old");
}

} // namespace
