// kestro-dump --catalog over a real folder of songs: one entry a file, the folder walked in byte
// order without following links, what cannot be read said in its line and on standard error, and
// each entry written as soon as its file is read.
#include "ProgramRun.h"
#include "TestFiles.h"
#include "format/PathText.h"
#include "posix/ArchiveFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

namespace {

namespace fs = std::filesystem;

ProgramRun Catalog(const std::vector<std::string> &arguments, bool asNobody = false)
{
    std::vector<std::string> all = {"--catalog"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunProgram(KESTRO_DUMP, all, {.AsNobody = asNobody});
}

// The songs of the folder, as the entries say them. Each song's track 1 holds its notes, each
// ShortNote of 3 ticks followed by 16 ticks of time, a measure mark after every fourth; one mark
// gives no measure's length, so the resolution is 48 ticks a quarter. The length is the end of the
// last note (the time after it sounds nothing): ALPHA, 3 notes at 120 (0.5 s a quarter), ends at
// tick 35 (0.365 s); BETA, 5 notes at 90 (2/3 s), at 67 (0.931 s); GAMMA, 2 notes at 100 (0.6 s),
// at 19 (0.238 s); one note at 120 at 3 (0.031 s), two at 19 (0.198 s); ﾃﾞﾓSONG, 1 note at 300
// (0.2 s) at 3 (0.0125 s, 0.013 to the millisecond), without a time signature.
std::string Entry(const std::string &file, const std::string &song, int tempo,
    const std::string &time, int notes, const std::string &seconds)
{
    return "{\"file\": \"" + file + "\", \"identifier\": \"TESTSONG\", \"song\": \"" + song
        + "\", \"tempo\": " + std::to_string(tempo) + ", \"time_signature\": "
        + (time.empty() ? "null" : "\"" + time + "\"") + ", \"tracks\": [1], \"notes\": "
        + std::to_string(notes) + ", \"seconds\": " + seconds + "}\n";
}

TEST(Catalog, FolderAsJsonLines)
{
    TempDir dir;
    const fs::path songs = ArchiveFolder::Make(dir);
    const std::string root = songs.string() + "/";
    const ProgramRun run = Catalog({"--json", songs.string()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    // Byte order: "S" < "f" < "l" < "s" < "x" < "y" < the UTF-8 of 曲; the FIFO, the link to a
    // song and the link to a folder are no regular files below the folder.
    EXPECT_EQ(run.Out,
        Entry(root + "SONG0001.SEQ", "ALPHA", 120, "4/4", 3, "0.365")
            + Entry(root + "folder.seq/SONG0003.SEQ", "GAMMA", 100, "4/4", 2, "0.238")
            + Entry(root + "locked.seq", "LOCKED", 120, "4/4", 1, "0.031")
            + Entry(root + "sub/SONG0002.SEQ", "BETA", 90, "3/4", 5, "0.931")
            + Entry(root + "x/SAME.SEQ", "SAME1", 120, "4/4", 1, "0.031")
            + Entry(root + "y/SAME.SEQ", "SAME2", 120, "4/4", 2, "0.198")
            + Entry(root + "曲 の 歌.seq", "ﾃﾞﾓSONG", 300, "", 1, "0.013"));
}

// Each case: the arguments below the songs' folder, what nobody (or root) reads of them.
TEST(Catalog, WhatCannotBeReadIsSaidInItsLineAndOnStandardError)
{
    TempDir dir;
    const fs::path songs = ArchiveFolder::Make(dir);
    const std::string root = songs.string() + "/";
    const struct
    {
        const char *Name;
        std::vector<std::string> Files;
        bool AsNobody;
        std::string Out;
        std::string Err;
    } rows[] = {
        {"AFifoByName", {"pipe.seq", "SONG0001.SEQ"}, false,
            "{\"file\": \"" + root + "pipe.seq\", \"error\": \"Not a regular file\"}\n"
                + Entry(root + "SONG0001.SEQ", "ALPHA", 120, "4/4", 3, "0.365"),
            "kestro-dump: " + root + "pipe.seq: Not a regular file\n"},
        {"AFileNobodyMayRead", {"locked.seq"}, true,
            "{\"file\": \"" + root + "locked.seq\", \"error\": \"Permission denied\"}\n",
            "kestro-dump: " + root + "locked.seq: Permission denied\n"},
        {"AMissingFile", {"missing.seq"}, false,
            "{\"file\": \"" + root + "missing.seq\", \"error\": \"No such file or directory\"}\n",
            "kestro-dump: " + root + "missing.seq: No such file or directory\n"},
        {"ALinkByNameIsRead", {"link.seq"}, false,
            Entry(root + "link.seq", "ALPHA", 120, "4/4", 3, "0.365"), ""},
        {"AFolderNamedLikeASongIsWalked", {"folder.seq"}, false,
            Entry(root + "folder.seq/SONG0003.SEQ", "GAMMA", 100, "4/4", 2, "0.238"), ""},
        {"ALinkedFolderByNameIsWalked", {"linked-folder"}, false,
            Entry(root + "linked-folder/SONG0002.SEQ", "BETA", 90, "3/4", 5, "0.931"), ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        std::vector<std::string> arguments = {"--json"};
        for (const std::string &file : row.Files)
            arguments.push_back(root + file);
        const ProgramRun run = Catalog(arguments, row.AsNobody);
        if (run.Status == 77)
            continue; // cannot drop root's privileges
        EXPECT_EQ(run.Status, row.Err.empty() ? 0 : 1);
        EXPECT_EQ(run.Out, row.Out);
        EXPECT_EQ(run.Err, row.Err);
    }
}

TEST(Catalog, FolderAsATable)
{
    TempDir dir;
    const fs::path songs = ArchiveFolder::Make(dir);
    // Names relative to the test's folder keep the table's widths known: the widest is
    // songs/sub/SONG0002.SEQ, 22 columns; songs/曲 の 歌.seq takes 18 (each CJK character two).
    const ProgramRun run = RunProgram(KESTRO_DUMP,
        {"--catalog", "songs/sub", "songs/曲 の 歌.seq", "songs/pipe.seq", "songs/x"},
        {.Directory = dir.Path()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "kestro-dump: songs/pipe.seq: Not a regular file\n");
    EXPECT_EQ(run.Out,
        "File                    Song      Tempo  Time   Tracks           Notes  Length\n"
        "songs/sub/SONG0002.SEQ  BETA         90  3/4    1                    5    0:00\n"
        "songs/曲 の 歌.seq      ﾃﾞﾓSONG     300         1                    1    0:00\n"
        "songs/x/SAME.SEQ        SAME1       120  4/4    1                    1    0:00\n");
}

TEST(Catalog, UsageErrors)
{
    for (const std::vector<std::string> &arguments :
        {std::vector<std::string> {"--catalog", "--track", "1", "a"},
            std::vector<std::string> {"--catalog", "--bytes", "a"}}) {
        const ProgramRun run = RunProgram(KESTRO_DUMP, arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err,
            "kestro-dump: --catalog goes with --json alone\n"
            "usage: kestro-dump [--track N] [--json] [--bytes] FILE...\n");
    }
}

// Bytes the process has read so far, from the kernel's count.
std::size_t BytesRead(pid_t process)
{
    std::ifstream io("/proc/" + std::to_string(process) + "/io");
    std::string key;
    std::size_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return 0;
}

// The entries go out as their files are read: with its output a pipe that nobody reads after the
// first line, the program stops on the full pipe having read a part of the folder only.
TEST(Catalog, StreamsEachEntryAsItsFileIsRead)
{
    // Under valgrind the kernel's count holds valgrind's own reading of the program, megabytes.
    if (const char *preload = std::getenv("LD_PRELOAD");
        preload && std::string_view(preload).find("vgpreload") != std::string_view::npos)
        GTEST_SKIP() << "the count of bytes read is valgrind's under valgrind";
    TempDir dir;
    constexpr int kFiles = 2000;
    const Bytes song = ArchiveFolder::Song("STREAM", 120, 3, 40);
    for (int i = 0; i < kFiles; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "many/S%05d.SEQ", i);
        if (i == 0)
            fs::create_directory(dir.Path() / "many");
        dir.Write(name, song);
    }
    const std::size_t all = std::size_t(kFiles) * song.size();

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipe[1], STDOUT_FILENO);
        close(pipe[0]);
        close(pipe[1]);
        const std::string folder = (dir.Path() / "many").string();
        execl(KESTRO_DUMP, KESTRO_DUMP, "--catalog", "--json", folder.c_str(), nullptr);
        _exit(127);
    }
    close(pipe[1]);
    std::string first;
    char c = 0;
    while (read(pipe[0], &c, 1) == 1 && c != '\n')
        first += c;
    EXPECT_NE(first.find("S00000.SEQ"), std::string::npos) << first;
    // Now nobody reads: the program fills the pipe and waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::size_t read = BytesRead(child);
    EXPECT_GT(read, 0u);
    EXPECT_LT(read, all / 2) << "read " << read << " of " << all << " bytes before its output";
    kill(child, SIGKILL);
    close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace
