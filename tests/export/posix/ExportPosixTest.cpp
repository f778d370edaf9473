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

// An output named through symbolic links: the file the links lead to gets the export, and every
// link stays a link (a link replaced by a file would change the user's folder, and /dev/stdout as
// root).
TEST(ExportCommand, WritesThroughLinksAndLeavesThemLinks)
{
    struct Case
    {
        const char *Name;
        std::vector<std::pair<std::string, std::string>> Links; // {link, what it says}
        std::string Output; // the name given to -o
        std::string Written; // the file that must hold the export
    };
    const Case cases[] = {
        {"a link to a file in another folder", {{"link.mid", "out/real.mid"}}, "link.mid",
            "out/real.mid"},
        {"a chain of two links", {{"first.mid", "second.mid"}, {"second.mid", "out/real.mid"}},
            "first.mid", "out/real.mid"},
        {"a link inside a folder, relative to it", {{"out/link.mid", "real.mid"}}, "out/link.mid",
            "out/real.mid"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.Name);
        TempDir dir;
        const std::string file = dir.Write("song.seq", NoteFile());
        std::filesystem::create_directory(dir.Path() / "out");
        dir.Write("out/real.mid", Bytes {'o', 'l', 'd'});
        for (const auto &[link, target] : row.Links)
            ASSERT_EQ(symlink(target.c_str(), (dir.Path() / link).c_str()), 0);

        const ExportProcess::Run run = Export({"-o", (dir.Path() / row.Output).string(), file});
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(ReadAll((dir.Path() / row.Written).string()), Export({"-o", "-", file}).Out);
        for (const auto &[link, target] : row.Links) {
            struct stat info
            {
            };
            ASSERT_EQ(lstat((dir.Path() / link).c_str(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
        }
        // Nothing hidden is left beside either name.
        for (const std::string &name : Names(dir.Path() / "out"))
            EXPECT_NE(name[0], '.') << name;
        for (const std::string &name : Names(dir.Path()))
            EXPECT_NE(name[0], '.') << name;
    }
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
