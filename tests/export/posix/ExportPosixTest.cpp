// kestro-export on Linux: modes of the files it writes, a FIFO and a full device as outputs, links
// and permissions in the way, and names with control characters. This file holds POSIX code only.
#include "../ExportOutputCases.h"
#include "../ExportProcess.h"
#include "BadInputFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ExportProcess {

std::vector<OutputCase> SystemOutputCases()
{
    return {
        {"OntoALinkToTheFile",
            [](const TempDir &dir, const std::string &file) {
                const std::string link = (dir.Path() / "link.mid").string();
                BadInput::Require(symlink("song.seq", link.c_str()) == 0, "symlink");
                return std::vector<std::string> {"-o", link, file};
            },
            InDir("link.mid"), "Is the input file"},
        {"OntoAHardLinkOfTheFile",
            [](const TempDir &dir, const std::string &file) {
                const std::string link = (dir.Path() / "hard.mid").string();
                BadInput::Require(::link(file.c_str(), link.c_str()) == 0, "link");
                return std::vector<std::string> {"-o", link, file};
            },
            InDir("hard.mid"), "Is the input file"},
        {"IntoAFolderWithoutWritePermission",
            [](const TempDir &dir, const std::string &file) {
                BadInput::Require(chmod(dir.Path().c_str(), 0555) == 0, "chmod");
                return std::vector<std::string> {file};
            },
            InDir("song.mid"), "Permission denied", true},
    };
}

} // namespace ExportProcess

namespace {

using ExportProcess::Export;
using ExportProcess::Names;
using ExportProcess::NoteFile;
using ExportProcess::ReadAll;

TEST(ExportCommand, WritesBesideTheFileAndReplacesAnOldExport)
{
    TempDir dir;
    const std::string file = dir.Write("song.seq", NoteFile());
    const std::string old = dir.Write("song.mid", Bytes {'o', 'l', 'd'});
    const mode_t mask = umask(022);
    umask(mask);

    const ExportProcess::Run run = Export({"--verbose", file});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err,
        "kestro-export: 48 ticks per quarter note, the default: no two measure marks of a track at "
        "different ticks\n");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string> {"song.mid", "song.seq"}));
    const auto rows = ExportProcess::MidiCsv(old);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->at(0), "0, 0, Header, 1, 2, 48");
    struct stat info
    {
    };
    ASSERT_EQ(stat(old.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST(ExportCommand, FullDeviceAsStandardOutput)
{
    TempDir dir;
    const std::string file = dir.Write("song.seq", NoteFile());
    const ExportProcess::Run full = Export({"-o", "-", file}, false, "/dev/full");
    EXPECT_EQ(full.Status, 1);
    EXPECT_EQ(full.Err, "kestro-export: -: No space left on device\n");
}

// A name that holds a FIFO is written to, not replaced by a file.
TEST(ExportCommand, WritesIntoAFifo)
{
    TempDir dir;
    const std::string file = dir.Write("song.seq", NoteFile());
    const std::string fifo = (dir.Path() / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadAll(fifo); });
    const ExportProcess::Run run = Export({"-o", fifo, file});
    reader.join();
    EXPECT_EQ(run.Status, 0) << run.Err;
    struct stat info
    {
    };
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(received, Export({"-o", "-", file}).Out);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string> {"pipe", "song.seq"}));
}

TEST(ExportCommand, NameWithControlCharactersInTheMessage)
{
    TempDir dir;
    const std::string missing = (dir.Path() / "a\x1B]0;x\x07.seq").string();
    const ExportProcess::Run run = Export({missing});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err,
        "kestro-export: " + dir.Path().string()
            + "/a\xEF\xBF\xBD]0;x\xEF\xBF\xBD.seq: No such file or directory\n");
}

} // namespace
