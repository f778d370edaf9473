// kestro-dump as its users run it: the exact text and JSON, several files, errors and usage.
#include "LibraryListing.h"
#include "ListingLines.h"
#include "ProgramRun.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// Runs kestro-dump in the test data folder, where the golden files stand.
ProgramRun Dump(const Arguments &arguments, RunOptions options = {})
{
    // small.seq and the goldens are named relative to this folder, so the "File:" line the program
    // prints matches the one in the golden file.
    options.Directory = KESTRO_TEST_DATA;
    return RunProgram(KESTRO_DUMP, arguments, options);
}

std::string Golden(const std::string &name)
{
    // The absolute path reads the golden file whatever the test's own working folder is.
    return ReadAll(std::string(KESTRO_TEST_DATA) + "/" + name);
}

// Each output verbatim against the golden file written beside the input.
TEST(Dump, GoldenOutputs)
{
    const struct
    {
        Arguments arguments;
        const char *golden;
    } rows[] = {
        {{"small.seq"}, "small.txt"},
        {{"--json", "small.seq"}, "small.json"},
        {{"--bytes", "small.seq"}, "small-bytes.txt"},
        {{"--json", "--bytes", "--track", "2", "small.seq"}, "small-bytes-track2.json"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.golden);
        const ProgramRun run = Dump(row.arguments);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, Golden(row.golden));
        EXPECT_EQ(run.Err, "");
    }
}

TEST(Dump, OneTrack)
{
    // --track may stand before or after the file, as "--track 2" or "--track=2". With two files
    // each prints its track, and the two are joined by one empty line.
    EXPECT_EQ(Dump({"--track", "2", "small.seq"}).Out, Golden("small-track2.txt"));
    EXPECT_EQ(Dump({"small.seq", "--track=2"}).Out, Golden("small-track2.txt"));
    EXPECT_EQ(Dump({"--track", "2", "small.seq", "small.seq"}).Out,
        Golden("small-track2.txt") + "\n" + Golden("small-track2.txt"));
    // For small.seq, track 4 prints nothing at all, and the run is not an error.
    EXPECT_EQ(Dump({"--track", "4", "small.seq"}).Out, "");
}

TEST(Dump, OneTrackAsJsonKeepsFileAndHeader)
{
    const ProgramRun run = Dump({"--json", "--track", "2", "small.seq"});
    const std::string full = Golden("small.json");
    // The header is everything before the "tracks" key. The expected object is the full golden
    // with its tracks array cut to the one track.
    const std::string header = full.substr(0, full.find(",\"tracks\""));
    EXPECT_EQ(run.Out,
        header + ",\"tracks\":[[\"" + kStart + "\",\" Long Time: 16383\","
            + "\" ControlChange(HEX): FE   Velocity(HEX):3FFF\",\"" + kEnd + "\"]]}\n");
}

TEST(Dump, SeveralFilesAreSeparatedByOneEmptyLine)
{
    const ProgramRun text = Dump({"small.seq", "small.seq"});
    // Text dumps are joined by one empty line. JSON objects just follow each other, each ending
    // its own line.
    EXPECT_EQ(text.Out, Golden("small.txt") + "\n" + Golden("small.txt"));
    const ProgramRun json = Dump({"--json", "small.seq", "small.seq"});
    EXPECT_EQ(json.Out, Golden("small.json") + Golden("small.json"));
}

TEST(Dump, UnreadableFileIsReportedAndTheOthersStillDumped)
{
    // "." is a folder: it is reported and skipped, while the files before and after it are still
    // dumped. One failed file makes the exit status 1 although the others succeeded.
    const ProgramRun run = Dump({"missing.seq", "small.seq", ".", "small.seq"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, Golden("small.txt") + "\n" + Golden("small.txt"));
    EXPECT_EQ(run.Err,
        "kestro-dump: missing.seq: No such file or directory\n"
        "kestro-dump: .: Is a directory\n");
    // A missing file on its own leaves standard output empty.
    EXPECT_EQ(Dump({"missing.seq"}).Out, "");
}

TEST(Dump, UsageErrors)
{
    // Each row is refused with 2: no file, --track with a missing or non-numeric value ("x",
    // "2x"), a track outside 1 to 8, an unknown option, and --json with no file.
    const Arguments rows[] = {{}, {"--track", "small.seq"}, {"--track", "0", "small.seq"},
        {"--track", "9", "small.seq"}, {"--track", "x", "small.seq"},
        {"--track", "2x", "small.seq"}, {"--bogus", "small.seq"}, {"--json"}};
    for (const Arguments &arguments : rows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ProgramRun run = Dump(arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        // Only containment is checked, because the message before the usage line differs from row
        // to row.
        EXPECT_NE(run.Err.find("usage: kestro-dump [--track N] [--json] [--bytes] FILE..."),
            std::string::npos);
    }
}

// Each command as a shell runs it, with its redirections, its exit status and both streams.
TEST(Dump, CommandLine)
{
    const std::string help = "usage: kestro-dump [--track N] [--json] [--bytes] FILE...\n"
                             "       kestro-dump --catalog [--json] FILE|DIR...\n"
                             "Print the song header and the track listings of sequencer data files "
                             "as the viewer shows\n"
                             "them. A FILE of - is standard input.\n"
                             "\n"
                             "  --track N  print only the listing lines of track N (1 to 8)\n"
                             "  --json     print one JSON object per file and line\n"
                             "  --bytes    put each event's offset and bytes before its line\n"
                             "  --catalog  print one line per file: its song, tempo, time, tracks, "
                             "notes and length; a\n"
                             "             DIR stands for the files in it and below it\n"
                             "  --help     print this help and exit\n"
                             "  --version  print the program's name and version and exit\n";
    const std::string small = Golden("small.txt");
    // Standard input is named "-" on the File line. Its listing must equal the named file's, so
    // the expectation is small.txt with its first line replaced.
    const std::string fromInput = "File: -" + small.substr(small.find('\n'));
    // InputFile redirects standard input from small.seq, found in the data folder where Dump runs.
    const RunOptions fromSmall {.InputFile = "small.seq"};
    const struct
    {
        const char *command;
        Arguments arguments;
        RunOptions options;
        int status;
        std::string out, err;
    } rows[] = {
        {"--help", {"--help"}, {}, 0, help, ""},
        {"--version", {"--version"}, {}, 0, "kestro-dump " KESTRO_VERSION "\n", ""},
        // standard input, redirected from a file; read as any file
        {"- < small.seq", {"-"}, fromSmall, 0, fromInput, ""},
        {"- < small.seq --track 2", {"-", "--track", "2"}, fromSmall, 0, Golden("small-track2.txt"),
            ""},
        // an unknown option's control bytes never reach the terminal
        {"$'--x\\e[31mRED' small.seq", {"--x\x1B[31mRED", "small.seq"}, {}, 2, "",
            "kestro-dump: unknown option --x\xEF\xBF\xBD[31mRED\n"
            "usage: kestro-dump [--track N] [--json] [--bytes] FILE...\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.command);
        const ProgramRun run = Dump(row.arguments, row.options);
        EXPECT_EQ(run.Status, row.status);
        EXPECT_EQ(run.Out, row.out);
        EXPECT_EQ(run.Err, row.err);
    }
}

TEST(Dump, StandardInputThroughAPipe)
{
    TempDir dir;
    const Bytes song = SongFile({0xF0, 0x00, 0x05, 0xF2, 0xF9});
    // A pipe has no size and cannot be seeked, so this shows "-" is read to its end as a stream.
    // The five event bytes must list as the start line, one Short Time line of 005, and the end
    // line.
    const ProgramRun run
        = Dump({"--track", "1", "-"}, {.InputPipe = std::string(song.begin(), song.end())});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out,
        std::string(seqfile::kTrackStartLine) + "\n Short Time: 005\n"
            + std::string(seqfile::kTrackEndLine) + "\n");
}

TEST(Dump, TimeSignatureCaptionOfTheEnabledButton)
{
    TempDir dir;
    Bytes header = DefaultHeader();
    // Only the time-signature byte of the default header changes. The expected lines show it as
    // TimeSIG 09, named 6/8, with the tempo line unchanged.
    header[9] = 9;
    const std::string file = dir.Write("six-eight.seq", SongFile({0xF9}, header));
    const ProgramRun run = Dump({file});
    EXPECT_NE(run.Out.find("\nTimeSIG: 09\nTimeSignature: 6/8\nTempo: 0\n"), std::string::npos);
}

// What the window's list shows and what kestro-dump prints are the same lines.
TEST(Dump, SameLinesAsTheWindow)
{
    const std::string demo = KESTRO_EXAMPLES "/demo.seq";
    TestWindow window;
    window.Load(demo);
    // Tracks are numbered from 1 and the window's buttons from 0, hence k - 1. Checking button k -
    // 1 fills the window's list, whose lines joined with newlines must equal the output of
    // "--track k" on the same file.
    for (int k = 1; k <= kTrackCount; ++k) {
        SCOPED_TRACE(k);
        window->TrackButton(k - 1)->SetChecked(true);
        std::string lines;
        for (const std::string &line : window.Lines())
            lines += line + "\n";
        EXPECT_EQ(Dump({"--track", std::to_string(k), demo}).Out, lines);
    }
}

TEST(DumpBytes, OneTrackAsText)
{
    // With --bytes each line starts with a four-digit hex offset, two spaces, and the event's
    // bytes padded to a fixed column. F0 00 at offset 0 takes two bytes, so the next event starts
    // at 0002 and the one after it at 0003.
    EXPECT_EQ(Dump({"--track", "1", "--bytes", "small.seq"}).Out,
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
    // The expected output is built from the format library alone: ByteColumns turns each event
    // into the offset and bytes prefix, and the library's line follows it.
    const LibraryListings listings = ListWithTheLibrary(path);
    // The loop counts track indexes from 0 while --track takes numbers from 1, so track + 1 is
    // passed.
    for (int track = 0; track < kTrackCount; ++track) {
        SCOPED_TRACE("track index " + std::to_string(track));
        std::string expected;
        for (const LibraryLine &line : listings[std::size_t(track)])
            expected += std::string(seqfile::ByteColumns(line.Event).View()) + line.Line + "\n";
        const ProgramRun run = Dump({"--bytes", "--track", std::to_string(track + 1), path});
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, expected);
    }
}

// FileTestName turns each file's path into a name a test may carry.
INSTANTIATE_TEST_SUITE_P(Files, DumpCrossCheck, ::testing::ValuesIn(CrossCheckFiles()),
    [](const ::testing::TestParamInfo<std::string> &info) { return FileTestName(info.param); });

} // namespace
