// kestro-dump as its users run it: the exact text and JSON, several files, errors and usage.
#include "LibraryListing.h"
#include "ListingLines.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

struct DumpRun
{
    std::string out;
    std::string err;
    int status = -1;
};

// Runs kestro-dump in the test data folder with the given arguments (already shell-quoted).
DumpRun Dump(const std::string &arguments)
{
    TempDir dir;
    const std::string errFile = (dir.Path() / "err").string();
    const std::string command
        = "cd '" KESTRO_TEST_DATA "' && '" KESTRO_DUMP "' " + arguments + " 2>'" + errFile + "'";
    DumpRun run;
    FILE *pipe = popen(command.c_str(), "r");
    std::array<char, 65536> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

std::string Golden(const std::string &name)
{
    std::ifstream in(std::string(KESTRO_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each output verbatim against the golden file written beside the input.
TEST(Dump, GoldenOutputs)
{
    const struct
    {
        const char *arguments;
        const char *golden;
    } rows[] = {
        {"small.seq", "small.txt"},
        {"--json small.seq", "small.json"},
        {"--bytes small.seq", "small-bytes.txt"},
        {"--json --bytes --track 2 small.seq", "small-bytes-track2.json"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.arguments);
        const DumpRun run = Dump(row.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, Golden(row.golden));
        EXPECT_EQ(run.err, "");
    }
}

TEST(Dump, OneTrack)
{
    EXPECT_EQ(Dump("--track 2 small.seq").out, Golden("small-track2.txt"));
    EXPECT_EQ(Dump("small.seq --track=2").out, Golden("small-track2.txt"));
    EXPECT_EQ(Dump("--track 2 small.seq small.seq").out,
        Golden("small-track2.txt") + "\n" + Golden("small-track2.txt"));
    EXPECT_EQ(Dump("--track 4 small.seq").out, "");
}

TEST(Dump, OneTrackAsJsonKeepsFileAndHeader)
{
    const DumpRun run = Dump("--json --track 2 small.seq");
    const std::string full = Golden("small.json");
    const std::string header = full.substr(0, full.find(",\"tracks\""));
    EXPECT_EQ(run.out,
        header + ",\"tracks\":[[\"" + kStart + "\",\" Long Time: 16383\","
            + "\" ControlChange(HEX): FE   Velocity(HEX):3FFF\",\"" + kEnd + "\"]]}\n");
}

TEST(Dump, SeveralFilesAreSeparatedByOneEmptyLine)
{
    const DumpRun text = Dump("small.seq small.seq");
    EXPECT_EQ(text.out, Golden("small.txt") + "\n" + Golden("small.txt"));
    const DumpRun json = Dump("--json small.seq small.seq");
    EXPECT_EQ(json.out, Golden("small.json") + Golden("small.json"));
}

TEST(Dump, UnreadableFileIsReportedAndTheOthersStillDumped)
{
    const DumpRun run = Dump("missing.seq small.seq . small.seq");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Golden("small.txt") + "\n" + Golden("small.txt"));
    EXPECT_EQ(run.err,
        "kestro-dump: missing.seq: No such file or directory\n"
        "kestro-dump: .: Is a directory\n");
    EXPECT_EQ(Dump("missing.seq").out, "");
}

TEST(Dump, UsageErrors)
{
    const char *rows[] = {"", "--track small.seq", "--track 0 small.seq", "--track 9 small.seq",
        "--track x small.seq", "--track 2x small.seq", "--bogus small.seq", "--json"};
    for (const char *arguments : rows) {
        SCOPED_TRACE(arguments);
        const DumpRun run = Dump(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: kestro-dump [--track N] [--json] [--bytes] FILE..."),
            std::string::npos);
    }
}

// Each command as a shell runs it, with its exit status and both streams.
TEST(Dump, CommandLine)
{
    const std::string help = "usage: kestro-dump [--track N] [--json] [--bytes] FILE...\n"
                             "Print the song header and the track listings of sequencer data files "
                             "as the viewer shows\n"
                             "them. A FILE of - is standard input.\n"
                             "\n"
                             "  --track N  print only the listing lines of track N (1 to 8)\n"
                             "  --json     print one JSON object per file and line\n"
                             "  --bytes    put each event's offset and bytes before its line\n"
                             "  --help     print this help and exit\n"
                             "  --version  print the program's name and version and exit\n";
    const std::string small = Golden("small.txt");
    const std::string fromInput = "File: -" + small.substr(small.find('\n'));
    const struct
    {
        const char *arguments;
        int status;
        std::string out, err;
    } rows[] = {
        {"--help", 0, help, ""},
        {"--version", 0, "kestro-dump " KESTRO_VERSION "\n", ""},
        {"--help > /dev/full", 1, "", "kestro-dump: write error: No space left on device\n"},
        // standard input, redirected from a file or through a pipe; read as any file
        {"- < small.seq", 0, fromInput, ""},
        {"- < small.seq --track 2", 0, Golden("small-track2.txt"), ""},
        {"small.seq > /dev/full", 1, "", "kestro-dump: write error: No space left on device\n"},
        {"--json small.seq missing.seq > /dev/full", 1, "",
            "kestro-dump: missing.seq: No such file or directory\n"
            "kestro-dump: write error: No space left on device\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.arguments);
        const DumpRun run = Dump(row.arguments);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.out, row.out);
        EXPECT_EQ(run.err, row.err);
    }
}

TEST(Dump, StandardInputThroughAPipe)
{
    TempDir dir;
    const std::string file = dir.Write("song.seq", SongFile({0xF0, 0x00, 0x05, 0xF2, 0xF9}));
    const std::string command = "cat '" + file + "' | '" KESTRO_DUMP "' --track 1 -";
    FILE *pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), got);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out,
        std::string(seqfile::kTrackStartLine) + "\n Short Time: 005\n"
            + std::string(seqfile::kTrackEndLine) + "\n");
}

// A name cannot send control sequences to a terminal: its control characters are printed as
// U+FFFD in the text and on stderr, its other bytes as they are; JSON escapes them itself.
TEST(Dump, ControlCharactersOfFileNames)
{
    TempDir dir;
    const std::string name = "a\033[31mb\x7F\xE9.seq"; // escape, DEL, a byte that is not UTF-8
    const std::string shown = "a\xEF\xBF\xBD[31mb\xEF\xBF\xBD\xE9.seq";
    dir.Write(name, SongFile({0xF9}));
    const std::string quoted = "'" + (dir.Path() / name).string() + "'";
    const std::string folder = dir.Path().string();

    const DumpRun text = Dump(quoted);
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "File: " + folder + "/" + shown);

    const DumpRun missing = Dump(quoted + "x");
    EXPECT_EQ(
        missing.err, "kestro-dump: " + folder + "/" + shown + "x: No such file or directory\n");

    const DumpRun json = Dump("--json " + quoted);
    EXPECT_EQ(json.out.substr(0, json.out.find(",\"header\"")),
        "{\"file\":\"" + folder + "/a\\u001b[31mb\x7F\xEF\xBF\xBD.seq\"");
}

TEST(Dump, TimeSignatureCaptionOfTheEnabledButton)
{
    TempDir dir;
    Bytes header = DefaultHeader();
    header[9] = 9;
    const std::string file = dir.Write("six-eight.seq", SongFile({0xF9}, header));
    const DumpRun run = Dump("'" + file + "'");
    EXPECT_NE(run.out.find("\nTimeSIG: 09\nTimeSignature: 6/8\nTempo: 0\n"), std::string::npos);
}

// What the window's list shows and what kestro-dump prints are the same lines.
TEST(Dump, SameLinesAsTheWindow)
{
    const std::string demo = KESTRO_EXAMPLES "/demo.seq";
    TestWindow window;
    window.Load(demo);
    for (int k = 1; k <= kTrackCount; ++k) {
        SCOPED_TRACE(k);
        window->TrackButton(k - 1)->SetChecked(true);
        std::string lines;
        for (const std::string &line : window.Lines())
            lines += line + "\n";
        EXPECT_EQ(Dump("--track " + std::to_string(k) + " '" + demo + "'").out, lines);
    }
}

TEST(DumpBytes, OneTrackAsText)
{
    EXPECT_EQ(Dump("--track 1 --bytes small.seq").out,
        "0000  F0 00        " + kStart + "\n" + "0002  F5           " + kMeasure + "\n"
            + "0003  F2           " + kEnd + "\n");
}

// kestro-dump --bytes against the format library: for every file of the cross-check, each track's
// columns and lines are those of the library's events.
class DumpCrossCheck : public ::testing::TestWithParam<std::string>
{
};

TEST_P(DumpCrossCheck, BytesOfEachTrackAreTheLibrarysEvents)
{
    const std::string &path = GetParam();
    const LibraryListings listings = ListWithTheLibrary(path);
    for (int track = 0; track < kTrackCount; ++track) {
        SCOPED_TRACE("track index " + std::to_string(track));
        std::string expected;
        for (const LibraryLine &line : listings[std::size_t(track)])
            expected += std::string(seqfile::ByteColumns(line.Event).View()) + line.Line + "\n";
        const DumpRun run
            = Dump("--bytes --track " + std::to_string(track + 1) + " '" + path + "'");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DumpCrossCheck, ::testing::ValuesIn(CrossCheckFiles()),
    [](const ::testing::TestParamInfo<std::string> &info) { return FileTestName(info.param); });

} // namespace
