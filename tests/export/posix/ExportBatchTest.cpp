// kestro-export with many files, in a real folder of songs: what each command line writes and says,
// every output the same bytes as the export of its file alone to standard output, read by midicsv.
#include "ProgramRun.h"
#include "export/ExportProcess.h"
#include "posix/ArchiveFolder.h"
#include "posix/TerminalRun.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
using ExportProcess::Export;
using ExportProcess::MidiCsv;

const std::string kUsage
    = "usage: kestro-export [--ppqn N] [--verbose] [-o OUT | -d DIR] FILE...\n";

// Every regular file below `folder`, as paths relative to it, sorted.
std::vector<std::string> FilesBelow(const fs::path &folder)
{
    std::vector<std::string> files;
    for (auto entry = fs::recursive_directory_iterator(folder);
         entry != fs::recursive_directory_iterator(); ++entry) {
        if (entry->is_regular_file() && !entry->is_symlink())
            files.push_back(seqfile::NameOf(fs::relative(entry->path(), folder)));
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Row
{
    const char *Name;
    std::vector<std::string> Files; // below the songs' folder
    bool IntoFolder = false; // -d with the output folder
    bool AsNobody = false;
    int Status = 0;
    // What standard error says, given the songs' folder and the output folder (with a slash).
    std::function<std::string(const std::string &songs, const std::string &out)> Err;
    // The files written: {output below the test's folder, the song it is the export of}.
    std::vector<std::pair<std::string, std::string>> Written;
};

TEST(ExportBatch, FolderOfSongs)
{
    const auto none = [](const std::string &, const std::string &) { return std::string(); };
    const Row rows[] = {
        {"SongsBesideThemselves", {"SONG0001.SEQ", "sub/SONG0002.SEQ"}, false, false, 0, none,
            {{"songs/SONG0001.mid", "SONG0001.SEQ"},
                {"songs/sub/SONG0002.mid", "sub/SONG0002.SEQ"}}},
        {"SongsIntoAFolder",
            {"SONG0001.SEQ", "sub/SONG0002.SEQ", "曲 の 歌.seq", "folder.seq/SONG0003.SEQ"}, true,
            false, 0, none,
            {{"out/SONG0001.mid", "SONG0001.SEQ"}, {"out/SONG0002.mid", "sub/SONG0002.SEQ"},
                {"out/曲 の 歌.mid", "曲 の 歌.seq"},
                {"out/SONG0003.mid", "folder.seq/SONG0003.SEQ"}}},
        {"AFifoAmongSongs", {"SONG0001.SEQ", "pipe.seq", "sub/SONG0002.SEQ"}, true, false, 1,
            [](const std::string &songs, const std::string &) {
                return "kestro-export: " + songs + "pipe.seq: Not a regular file\n";
            },
            {{"out/SONG0001.mid", "SONG0001.SEQ"}, {"out/SONG0002.mid", "sub/SONG0002.SEQ"}}},
        {"AFolderNamedLikeASong", {"folder.seq", "SONG0001.SEQ"}, true, false, 1,
            [](const std::string &songs, const std::string &) {
                return "kestro-export: " + songs + "folder.seq: Is a directory\n";
            },
            {{"out/SONG0001.mid", "SONG0001.SEQ"}}},
        {"AFileNobodyMayRead", {"locked.seq", "SONG0001.SEQ"}, true, true, 1,
            [](const std::string &songs, const std::string &) {
                return "kestro-export: " + songs + "locked.seq: Permission denied\n";
            },
            {{"out/SONG0001.mid", "SONG0001.SEQ"}}},
        {"ALinkIsReadThrough", {"link.seq"}, true, false, 0, none,
            {{"out/link.mid", "SONG0001.SEQ"}}},
        {"FailuresInTheOrderOfTheFiles",
            {"pipe.seq", "SONG0001.SEQ", "missing.seq", "folder.seq", "sub/SONG0002.SEQ"}, true,
            false, 1,
            [](const std::string &songs, const std::string &) {
                return "kestro-export: " + songs + "pipe.seq: Not a regular file\n"
                    + "kestro-export: " + songs + "missing.seq: No such file or directory\n"
                    + "kestro-export: " + songs + "folder.seq: Is a directory\n";
            },
            {{"out/SONG0001.mid", "SONG0001.SEQ"}, {"out/SONG0002.mid", "sub/SONG0002.SEQ"}}},
        {"TwoOfOneNameIntoAFolder", {"SONG0001.SEQ", "x/SAME.SEQ", "y/SAME.SEQ"}, true, false, 2,
            [](const std::string &songs, const std::string &out) {
                return "kestro-export: " + songs + "x/SAME.SEQ and " + songs
                    + "y/SAME.SEQ would both be written to " + out + "SAME.mid\n" + kUsage;
            },
            {}},
        {"OneFileTwice", {"SONG0001.SEQ", "sub/SONG0002.SEQ", "SONG0001.SEQ"}, false, false, 2,
            [](const std::string &songs, const std::string &) {
                return "kestro-export: " + songs + "SONG0001.SEQ and " + songs
                    + "SONG0001.SEQ would both be written to " + songs + "SONG0001.mid\n" + kUsage;
            },
            {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        TempDir dir;
        const fs::path songs = ArchiveFolder::Make(dir);
        const fs::path out = ArchiveFolder::OutputFolder(dir);
        const std::vector<std::string> before = FilesBelow(dir.Path());
        std::vector<std::string> arguments;
        if (row.IntoFolder)
            arguments = {"-d", out.string()};
        for (const std::string &file : row.Files)
            arguments.push_back((songs / seqfile::PathOf(file)).string());
        const ExportProcess::Run run = Export(arguments, row.AsNobody);
        if (run.Status == 77)
            continue; // cannot drop root's privileges
        EXPECT_EQ(run.Status, row.Status);
        EXPECT_EQ(run.Err, row.Err(songs.string() + "/", out.string() + "/"));
        EXPECT_EQ(run.Out, "");

        std::vector<std::string> expected = before;
        for (const auto &[output, song] : row.Written) {
            expected.push_back(output);
            const std::string written = ReadAll(dir.Path() / seqfile::PathOf(output));
            const ExportProcess::Run alone
                = Export({"-o", "-", (songs / seqfile::PathOf(song)).string()});
            EXPECT_EQ(written, alone.Out) << output;
            const auto rows = MidiCsv((dir.Path() / seqfile::PathOf(output)).string());
            ASSERT_TRUE(rows.has_value()) << output;
            EXPECT_EQ(rows->front().rfind("0, 0, Header, 1, ", 0), 0u) << output;
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesBelow(dir.Path()), expected); // nothing else, no hidden file left
    }
}

// With many files on several threads, what is said of each comes in the order of the files.
TEST(ExportBatch, MessagesInTheOrderOfTheFiles)
{
    TempDir dir;
    const fs::path out = ArchiveFolder::OutputFolder(dir);
    std::vector<std::string> arguments = {"--verbose", "-d", out.string()};
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "S" + std::to_string(i) + ".seq";
        if (i % 3 == 1) {
            arguments.push_back((dir.Path() / name).string()); // missing
            expected += "kestro-export: " + arguments.back() + ": No such file or directory\n";
        } else {
            // Songs of different lengths, so that they end out of order.
            arguments.push_back(dir.Write(name, ArchiveFolder::Song("S", 120, 3, (40 - i) * 200)));
            expected += "kestro-export: " + arguments.back()
                + ": 16 ticks per quarter note, from measures of 64 ticks in 4/4\n";
        }
    }
    const ExportProcess::Run run = Export(arguments);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, expected);
}

// On a terminal a count of the files done, written over in place and gone at the end; in a pipe
// nothing.
TEST(ExportBatch, ProgressOnATerminalOnly)
{
    TempDir dir;
    const fs::path songs = ArchiveFolder::Make(dir);
    const fs::path out = ArchiveFolder::OutputFolder(dir);
    const std::vector<std::string> arguments
        = {"-d", out.string(), (songs / "SONG0001.SEQ").string(),
            (songs / "sub/SONG0002.SEQ").string(), (songs / "folder.seq/SONG0003.SEQ").string()};

    const TerminalRun shown
        = RunOnTerminal(KESTRO_EXPORT, arguments, (dir.Path() / "stdout").string());
    EXPECT_EQ(shown.Status, 0);
    const std::string &terminal = shown.Terminal;
    EXPECT_EQ(terminal.rfind("\r", 0), 0u) << terminal;
    const std::size_t last = terminal.rfind("\r3/3");
    ASSERT_NE(last, std::string::npos) << terminal;
    // After the last count only spaces over it and the return to the line's start: no line left.
    EXPECT_EQ(terminal.substr(last + 4), "\r   \r");
    EXPECT_EQ(terminal.find('\n'), std::string::npos);

    fs::remove_all(out);
    ArchiveFolder::OutputFolder(dir);
    const ExportProcess::Run piped = Export(arguments);
    EXPECT_EQ(piped.Status, 0);
    EXPECT_EQ(piped.Err, "");
}

// A failure said on the terminal stands on a line of its own, and the count goes on below it.
TEST(ExportBatch, FailureOnATerminalAboveTheCount)
{
    TempDir dir;
    const fs::path songs = ArchiveFolder::Make(dir);
    const fs::path out = ArchiveFolder::OutputFolder(dir);
    const std::string pipe = (songs / "pipe.seq").string();
    const TerminalRun shown = RunOnTerminal(KESTRO_EXPORT,
        {"-d", out.string(), pipe, (songs / "SONG0001.SEQ").string()},
        (dir.Path() / "stdout").string());
    EXPECT_EQ(shown.Status, 1);
    // The terminal turns each line end into a carriage return and a line feed.
    const std::string said = "kestro-export: " + pipe + ": Not a regular file\r\n";
    const std::size_t at = shown.Terminal.find(said);
    ASSERT_NE(at, std::string::npos) << shown.Terminal;
    EXPECT_TRUE(at == 0 || shown.Terminal[at - 1] == '\r') << shown.Terminal;
    EXPECT_EQ(shown.Terminal.substr(shown.Terminal.size() - 5), "\r   \r");
}

} // namespace
