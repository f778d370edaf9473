// kestro-read's command line: the questions it answers without a display and the arguments it
// refuses, run as a user runs them; and which argument becomes the file to open.
#include "ProgramRun.h"
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Runs kestro-read with no display at all: a program that started Qt's window system would fail.
ProgramRun RunWithoutDisplay(const std::vector<std::string> &arguments, RunOptions options = {})
{
    // Qt uses these variables to choose its display platform. Without them any attempt to open a
    // window fails, so a passing row shows the answer was given without one.
    options.Unset = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    return RunProgram(KESTRO_READ, arguments, options);
}

// The same usage line opens --help and follows each refusal on standard error.
const char *const kUsage = "usage: kestro-read [--] [FILE]\n";
const std::string kHelp = std::string(kUsage)
    + "Show the song header and the track events of a sequencer data file in a window.\n"
      "\n"
      "  --help     print this help and exit\n"
      "  --version  print the program's name and version and exit\n"
      "  --soundfont SF  play with the sound set SF (.sf2, .sf3) instead of\n"
      "             /usr/share/sounds/sf2/default-GM.sf2, for this run\n"
      "  --         take the next argument as FILE, even when it begins with '-'\n";

TEST(KestroReadCommandLine, AnswersAndRefusesWithoutOpeningAWindow)
{
    // The rows fix the order rules. --help or --version ends the line wherever it stands, so later
    // arguments go unchecked: --help then --bogus gives the help. A second file seen before the
    // question is already an error: a.seq b.seq --help gives 2. After --, every argument is a file
    // name, so two of them are refused.
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    } rows[] = {
        {{"--version"}, 0, "kestro-read " KESTRO_VERSION "\n", ""},
        {{"--help"}, 0, kHelp, ""},
        {{"some.seq", "--help"}, 0, kHelp, ""}, // a question is answered wherever it stands
        {{"--version", "--help"}, 0, "kestro-read " KESTRO_VERSION "\n", ""}, // the first one
        {{"--verbose"}, 2, "", std::string("kestro-read: unknown option --verbose\n") + kUsage},
        {{"-h"}, 2, "", std::string("kestro-read: unknown option -h\n") + kUsage},
        // No control byte of an option reaches the terminal.
        {{"--x\x1B[31mRED"}, 2, "",
            std::string("kestro-read: unknown option --x\xEF\xBF\xBD[31mRED\n") + kUsage},
        {{"--help", "--bogus"}, 0, kHelp, ""}, // the question ends the line
        {{"--", "--help", "--version"}, 2, "",
            std::string("kestro-read: more than one file given\n") + kUsage},
        {{"a.seq", "b.seq"}, 2, "",
            std::string("kestro-read: more than one file given\n") + kUsage},
        {{"--soundfont"}, 2, "",
            std::string("kestro-read: --soundfont needs a file name\n") + kUsage},
        {{"--soundfont="}, 2, "",
            std::string("kestro-read: --soundfont needs a file name\n") + kUsage},
        {{"a.seq", "b.seq", "--help"}, 2, "",
            std::string("kestro-read: more than one file given\n") + kUsage},
    };
    // Answers exit with 0 and refusals with 2. stdout and stderr are compared exactly, so a stray
    // newline or message fails the row.
    for (const auto &row : rows) {
        // The rows have no names, so each failure is labelled with its printed arguments.
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        const ProgramRun run = RunWithoutDisplay(row.arguments);
        EXPECT_EQ(run.Status, row.status);
        EXPECT_EQ(run.Out, row.out);
        EXPECT_EQ(run.Err, row.err);
    }
}

TEST(KestroReadCommandLine, WriteErrorOfTheAnswerFails)
{
    // Every write to /dev/full fails, so the version cannot be printed. The program must notice
    // the failed write and exit with 1 and this message rather than 0.
    const ProgramRun run = RunWithoutDisplay({"--version"}, {.OutputFile = "/dev/full"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "kestro-read: write error\n");
}

// What opens the window, and with which file.
TEST(KestroReadCommandLine, FileArgument)
{
    const struct
    {
        const char *name;
        std::vector<const char *> arguments; // after the program's name
        std::optional<std::string> file;
        // It defaults to empty, which is what the parse gives when no --soundfont is present.
        std::string soundSet = {};
    } rows[] = {
        {"no argument, empty window", {}, std::nullopt},
        {"a file", {"song.seq"}, "song.seq"},
        {"a name with a space", {"my song.seq"}, "my song.seq"},
        {"after --, a name that looks like an option", {"--", "--help"}, "--help"},
        {"-- alone", {"--"}, std::nullopt},
        {"a single dash is a name", {"-"}, "-"},
        {"-- before a plain name", {"--", "song.seq"}, "song.seq"},
        {"a second -- is a name", {"--", "--"}, "--"},
        {"a sound set", {"--soundfont", "my sounds.sf2", "song.seq"}, "song.seq", "my sounds.sf2"},
        {"a sound set with =", {"--soundfont=FluidR3_GM.sf2"}, std::nullopt, "FluidR3_GM.sf2"},
        {"a sound set after the file", {"song.seq", "--soundfont", "a.sf3"}, "song.seq", "a.sf3"},
        {"after --, --soundfont is the file", {"--", "--soundfont"}, "--soundfont"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // ParseCommandLine takes argc and argv as main receives them, so the program's name goes
        // first and the rows hold only what follows it.
        std::vector<const char *> argv {"kestro-read"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        // The line is parsed in this process, not run. Each row here opens the window; File stays
        // empty for no argument or a lone "--".
        const TCommandLine line
            = ParseCommandLine(int(argv.size()), argv.data(), TPlayback::Offered);
        EXPECT_EQ(line.Action, TCommandLine::TAction::OpenWindow);
        EXPECT_EQ(line.File, row.file);
        EXPECT_EQ(line.SoundSet, row.soundSet);
    }
}

} // namespace
