// kestro-export as a user runs it: its options, where it writes, and the files it cannot read or
// the outputs it cannot write, each an error that leaves nothing behind.
#include "tools/kestro-export/ExportCommand.h"

#include "BadInputFiles.h"
#include "ExportProcess.h"
#include "export/FileExport.h"
#include "tools/common/ToolText.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using ExportProcess::Export;
using ExportProcess::Names;
using ExportProcess::ReadAll;

const std::string kUsage = "usage: kestro-export [--ppqn N] [--verbose] [-o OUT] FILE\n";

// A song of one note.
Bytes NoteFile()
{
    return SongFile({0xF0, 0x00, 0x83, 0x3C, 0x40, 0xF2, 0xF9});
}

TEST(ExportCommand, UsageErrors)
{
    struct Case
    {
        std::vector<std::string> Arguments;
        std::string Reason;
    };
    const std::vector<Case> cases = {
        {{}, "no FILE given"},
        {{"a.seq", "b.seq"}, "one FILE only"},
        {{"--ppqn", "0", "a.seq"}, "--ppqn needs a number from 1 to 32767"},
        {{"--ppqn", "32768", "a.seq"}, "--ppqn needs a number from 1 to 32767"},
        {{"--ppqn=12x", "a.seq"}, "--ppqn needs a number from 1 to 32767"},
        {{"a.seq", "--ppqn"}, "--ppqn needs a number from 1 to 32767"},
        {{"a.seq", "-o"}, "-o needs a file name"},
        {{"-o", "", "a.seq"}, "-o needs a file name"},
        {{"--track", "a.seq"}, "unknown option --track"},
        {{"-\x1B[2J", "a.seq"}, "unknown option -\xEF\xBF\xBD[2J"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.Reason);
        const ExportProcess::Run run = Export(row.Arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err, "kestro-export: " + row.Reason + "\n" + kUsage);
        EXPECT_EQ(run.Out, "");
    }
}

TEST(ExportCommand, HelpAndVersion)
{
    const ExportProcess::Run help = Export({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out,
        kUsage + "\n" + kExportAssumption + "\n\n"
            + "  -o OUT     write OUT (- for standard output); default: FILE with .mid for its "
              "extension\n"
              "  --ppqn N   N ticks per quarter note (1 to 32767) instead of the inferred "
              "resolution\n"
              "  --verbose  print the resolution and how it was found on standard error\n"
              "  --help     print this help and exit\n"
              "  --version  print the program's name and version and exit\n");
    EXPECT_NE(help.Out.find("Assumption"), std::string::npos);
    const ExportProcess::Run version = Export({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, std::string("kestro-export ") + KESTRO_VERSION + "\n");
}

TEST(ExportCommand, DefaultOutputReplacesOrAddsTheExtension)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"song.seq", "song.mid"},
        {"song", "song.mid"},
        {"song.tar.seq", "song.tar.mid"},
        {"dir.x/song", "dir.x/song.mid"},
        {".hidden", ".hidden.mid"},
        {"/abs/song.SEQ", "/abs/song.mid"},
    };
    for (const auto &[file, output] : cases)
        EXPECT_EQ(DefaultOutput(file), output) << file;
}

TEST(ExportCommand, NamesWithoutControlCharacters)
{
    EXPECT_EQ(
        PrintableName("a\x1B[31mb\x7F\t.seq"), "a\xEF\xBF\xBD[31mb\xEF\xBF\xBD\xEF\xBF\xBD.seq");
    EXPECT_EQ(
        PrintableName("\xEF\xBE\x83\xC3 ok"), "\xEF\xBE\x83\xC3 ok"); // other bytes as they are
}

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

TEST(ExportCommand, DashWritesToStandardOutput)
{
    TempDir dir;
    const std::string file = dir.Write("song.seq", NoteFile());
    const ExportProcess::Run toFile = Export({file});
    const ExportProcess::Run toOut = Export({"-o", "-", file});
    EXPECT_EQ(toOut.Status, 0);
    EXPECT_EQ(toOut.Out, ReadAll(dir.Path() / "song.mid"));
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string> {"song.mid", "song.seq"}));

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

// The window's table of files that cannot be read: the same reason, and no output.
TEST(ExportCommand, FileThatCannotBeRead)
{
    for (const BadInput::Case &row : BadInput::Cases()) {
        if (row.Reason.empty() || row.Name.find("BetweenDialogAndRead") != std::string::npos)
            continue;
        SCOPED_TRACE(row.Name);
        TempDir dir;
        const BadInput::Chosen chosen = row.Make(dir);
        if (row.AsNobody && geteuid() != 0 && access(chosen.Path.c_str(), R_OK) == 0)
            continue; // this user can read a file without read permission
        const std::vector<std::string> before = Names(dir.Path());
        const ExportProcess::Run run = Export({chosen.Path}, row.AsNobody);
        if (run.Status == 77)
            continue; // cannot drop root's privileges
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "kestro-export: " + chosen.Path + ": " + row.Reason + "\n");
        EXPECT_EQ(Names(dir.Path()), before);
        std::error_code error;
        EXPECT_FALSE(std::filesystem::exists(DefaultOutput(chosen.Path), error));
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

struct OutputCase
{
    const char *Name;
    // Makes the input "song.seq" and whatever else in `dir`; returns the arguments.
    std::function<std::vector<std::string>(const TempDir &dir, const std::string &file)> Make;
    std::function<std::string(const TempDir &dir)> Named; // the name in the message
    std::string Reason;
    bool AsNobody = false;
};

TEST(ExportCommand, OutputThatCannotBeWritten)
{
    const auto path = [](const char *name) {
        return [name](const TempDir &dir) { return (dir.Path() / name).string(); };
    };
    const std::vector<OutputCase> cases = {
        {"IntoAMissingFolder",
            [](const TempDir &dir, const std::string &file) {
                return std::vector<std::string> {
                    "-o", (dir.Path() / "missing" / "out.mid").string(), file};
            },
            [](const TempDir &dir) { return (dir.Path() / "missing" / "out.mid").string(); },
            "No such file or directory"},
        {"OntoTheFile",
            [](const TempDir &, const std::string &file) {
                return std::vector<std::string> {"-o", file, file};
            },
            path("song.seq"), "Is the input file"},
        {"OntoALinkToTheFile",
            [](const TempDir &dir, const std::string &file) {
                const std::string link = (dir.Path() / "link.mid").string();
                BadInput::Require(symlink("song.seq", link.c_str()) == 0, "symlink");
                return std::vector<std::string> {"-o", link, file};
            },
            path("link.mid"), "Is the input file"},
        {"OntoAHardLinkOfTheFile",
            [](const TempDir &dir, const std::string &file) {
                const std::string link = (dir.Path() / "hard.mid").string();
                BadInput::Require(::link(file.c_str(), link.c_str()) == 0, "link");
                return std::vector<std::string> {"-o", link, file};
            },
            path("hard.mid"), "Is the input file"},
        // An input named .mid is its own default output.
        {"DefaultOntoTheFile",
            [](const TempDir &dir, const std::string &file) {
                const std::string named = (dir.Path() / "song.mid").string();
                BadInput::Require(rename(file.c_str(), named.c_str()) == 0, "rename");
                return std::vector<std::string> {named};
            },
            path("song.mid"), "Is the input file"},
        {"OntoAFolder",
            [](const TempDir &dir, const std::string &file) {
                std::filesystem::create_directory(dir.Path() / "folder.mid");
                return std::vector<std::string> {"-o", (dir.Path() / "folder.mid").string(), file};
            },
            path("folder.mid"), "Is a directory"},
        {"IntoAFolderWithoutWritePermission",
            [](const TempDir &dir, const std::string &file) {
                BadInput::Require(chmod(dir.Path().c_str(), 0555) == 0, "chmod");
                return std::vector<std::string> {file};
            },
            path("song.mid"), "Permission denied", true},
    };
    for (const OutputCase &row : cases) {
        SCOPED_TRACE(row.Name);
        TempDir dir;
        const std::string file = dir.Write("song.seq", NoteFile());
        BadInput::Require(chmod(file.c_str(), 0644) == 0, "chmod");
        const std::vector<std::string> arguments = row.Make(dir, file);
        const std::vector<std::string> before = Names(dir.Path());
        if (row.AsNobody && geteuid() != 0 && access(dir.Path().c_str(), W_OK) == 0)
            continue; // this user can write into a folder without write permission
        const ExportProcess::Run run = Export(arguments, row.AsNobody);
        if (run.Status == 77)
            continue; // cannot drop root's privileges
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "kestro-export: " + row.Named(dir) + ": " + row.Reason + "\n");
        EXPECT_EQ(Names(dir.Path()), before);
        // The input, under whichever of its names, is as it was.
        const Bytes song = NoteFile();
        for (const std::string &name : before) {
            if (std::filesystem::is_regular_file(dir.Path() / name)) {
                EXPECT_EQ(ReadAll(dir.Path() / name), std::string(song.begin(), song.end()));
            }
        }
    }
}

} // namespace
