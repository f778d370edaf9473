// kestro-play -d in a real folder of songs: each WAV byte for byte what kestro-play -o renders of
// its file alone, the same rules for names, failures, exit status and progress as the export's.
#include "ProgramRun.h"
#include "TestFiles.h"
#include "format/PathText.h"
#include "posix/ArchiveFolder.h"
#include "posix/TerminalRun.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;

// The usage line that every usage error here ends with, and also the error for two songs that
// would share an output name.
const std::string kUsage
    = "usage: kestro-play [--soundfont SF] [--track N] [--from BAR] [-o OUT.wav] FILE\n";

// Every entry of a folder, hidden ones included, as its name text, sorted so the list compares
// with a sorted expectation whatever order the directory yields.
std::vector<std::string> FilesIn(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(seqfile::NameOf(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// One batch run. Options come before -d, and Files are paths below the songs folder. Err builds
// the expected standard error from the songs and output folder paths. Written pairs each output
// name with the song whose render alone it must equal.
struct Row
{
    const char *Name;
    std::vector<std::string> Options;
    std::vector<std::string> Files; // below the songs' folder
    bool AsNobody = false;
    int Status = 0;
    std::function<std::string(const std::string &songs, const std::string &out)> Err;
    std::vector<std::pair<std::string, std::string>> Written; // {name in the output folder, song}
};

TEST(RenderBatch, FolderOfSongs)
{
    const auto none = [](const std::string &, const std::string &) { return std::string(); };
    // AFifoAFolderAndAMissingFile expects status 1, a line for each bad entry in argument order,
    // and the good song still written. TwoOfOneName expects status 2 and nothing written.
    const Row rows[] = {
        {"SongsSpacesAndJapanese", {}, {"SONG0001.SEQ", "曲 の 歌.seq", "sub/SONG0002.SEQ"}, false,
            0, none,
            {{"SONG0001.wav", "SONG0001.SEQ"}, {"曲 の 歌.wav", "曲 の 歌.seq"},
                {"SONG0002.wav", "sub/SONG0002.SEQ"}}},
        {"TrackAndFromApplyToEach", {"--track", "1", "--from", "2"},
            {"SONG0001.SEQ", "sub/SONG0002.SEQ"}, false, 0, none,
            {{"SONG0001.wav", "SONG0001.SEQ"}, {"SONG0002.wav", "sub/SONG0002.SEQ"}}},
        {"AFifoAFolderAndAMissingFile", {},
            {"pipe.seq", "SONG0001.SEQ", "folder.seq", "missing.seq"}, false, 1,
            [](const std::string &songs, const std::string &) {
                return "kestro-play: " + songs + "pipe.seq: Not a regular file\n"
                    + "kestro-play: " + songs + "folder.seq: Is a directory\n"
                    + "kestro-play: " + songs + "missing.seq: No such file or directory\n";
            },
            {{"SONG0001.wav", "SONG0001.SEQ"}}},
        {"AFileNobodyMayRead", {}, {"locked.seq", "SONG0001.SEQ"}, true, 1,
            [](const std::string &songs, const std::string &) {
                return "kestro-play: " + songs + "locked.seq: Permission denied\n";
            },
            {{"SONG0001.wav", "SONG0001.SEQ"}}},
        {"ALinkIsReadThrough", {}, {"link.seq"}, false, 0, none, {{"link.wav", "SONG0001.SEQ"}}},
        {"TwoOfOneName", {}, {"x/SAME.SEQ", "y/SAME.SEQ"}, false, 2,
            [](const std::string &songs, const std::string &out) {
                return "kestro-play: " + songs + "x/SAME.SEQ and " + songs
                    + "y/SAME.SEQ would both be written to " + out + "SAME.wav\n" + kUsage;
            },
            {}},
        {"NoSuchSoundSet", {"--soundfont", "/nonexistent/none.sf2"}, {"SONG0001.SEQ"}, false, 1,
            [](const std::string &, const std::string &) {
                return std::string(
                    "kestro-play: /nonexistent/none.sf2: No such file or directory\n");
            },
            {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        TempDir dir;
        const fs::path songs = ArchiveFolder::Make(dir);
        const fs::path out = ArchiveFolder::OutputFolder(dir);
        std::vector<std::string> arguments = row.Options;
        // The options come first, then -d with the output folder, then each song in the row's
        // order. The row's error lines follow that same order.
        arguments.insert(arguments.end(), {"-d", out.string()});
        for (const std::string &file : row.Files)
            arguments.push_back((songs / seqfile::PathOf(file)).string());
        // Running as nobody is what makes the unreadable file in AFileNobodyMayRead fail.
        const ProgramRun run = RunProgram(KESTRO_PLAY, arguments, {.AsNobody = row.AsNobody});
        if (run.Status == 77)
            continue; // cannot drop root's privileges
        EXPECT_EQ(run.Status, row.Status);
        // Both folders are passed with a trailing slash, so each Err lambda appends a name or
        // relative path to them directly.
        EXPECT_EQ(run.Err, row.Err(songs.string() + "/", out.string() + "/"));

        std::vector<std::string> expected;
        for (const auto &[name, song] : row.Written) {
            expected.push_back(name);
            // Each song is rendered again on its own with the same options and compared byte for
            // byte. alone.wav lies beside the folders, so it never shows up in FilesIn(out), and
            // each song overwrites it.
            const fs::path alone = dir.Path() / "alone.wav";
            std::vector<std::string> single = row.Options;
            single.insert(
                single.end(), {"-o", alone.string(), (songs / seqfile::PathOf(song)).string()});
            ASSERT_EQ(RunProgram(KESTRO_PLAY, single).Status, 0);
            const std::string wav = ReadAll(out / seqfile::PathOf(name));
            // The size check applies only to rows without options. Every row, with options or not,
            // is still compared with its render alone.
            if (row.Options.empty()) {
                EXPECT_GT(wav.size(), 44u) << name;
            }
            EXPECT_TRUE(wav == ReadAll(alone)) << name << " differs from its render alone";
        }
        // Sorted like FilesIn's result, so that any extra file, hidden or half-written, shows up
        // as a difference.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesIn(out), expected); // nothing else, no hidden file left
    }
}

// Usage errors that come with -d: exit status 2, then the reason and the usage line.
TEST(RenderBatch, UsageErrors)
{
    const struct
    {
        std::vector<std::string> Arguments;
        std::string Reason;
    } rows[] = {
        {{"-d", "out", "-o", "x.wav", "a.seq"}, "-o and -d do not go together"},
        {{"a.seq", "-d"}, "-d needs a folder name"},
        {{"-d", "out"}, "no FILE given"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Reason);
        const ProgramRun run = RunProgram(KESTRO_PLAY, row.Arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err, "kestro-play: " + row.Reason + "\n" + kUsage);
    }
}

TEST(RenderBatch, ProgressOnATerminalOnly)
{
    TempDir dir;
    const fs::path songs = ArchiveFolder::Make(dir);
    const fs::path out = ArchiveFolder::OutputFolder(dir);
    // The two songs have different names, so the batch renders both and the counter reaches 2/2.
    const std::vector<std::string> arguments
        = {"-d", out.string(), (songs / "SONG0001.SEQ").string(), (songs / "x/SAME.SEQ").string()};
    const TerminalRun shown
        = RunOnTerminal(KESTRO_PLAY, arguments, (dir.Path() / "stdout").string());
    EXPECT_EQ(shown.Status, 0);
    // The last counter shown is 2/2. After it comes only a carriage return, three spaces and a
    // carriage return, which blank the three characters of "2/2" and return the cursor.
    const std::size_t last = shown.Terminal.rfind("\r2/2");
    ASSERT_NE(last, std::string::npos) << shown.Terminal;
    EXPECT_EQ(shown.Terminal.substr(last + 4), "\r   \r");
    // The same run not on a terminal must write nothing to standard error, so no progress is
    // shown.
    const ProgramRun piped = RunProgram(KESTRO_PLAY, arguments);
    EXPECT_EQ(piped.Status, 0);
    EXPECT_EQ(piped.Err, "");
}

} // namespace
