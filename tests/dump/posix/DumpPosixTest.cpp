// kestro-dump on Linux: a full device as its output, and names holding control characters. This
// file holds POSIX code only.
#include "ProgramRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

ProgramRun Dump(const Arguments &arguments, RunOptions options = {})
{
    options.Directory = KESTRO_TEST_DATA;
    return RunProgram(KESTRO_DUMP, arguments, options);
}

// A write error ends the run: "kestro-dump: write error: REASON", exit status 1.
TEST(Dump, FullDeviceAsStandardOutput)
{
    const RunOptions full {.OutputFile = "/dev/full"};
    const struct
    {
        const char *command;
        Arguments arguments;
        std::string err;
    } rows[] = {
        {"--help > /dev/full", {"--help"}, "kestro-dump: write error: No space left on device\n"},
        {"small.seq > /dev/full", {"small.seq"},
            "kestro-dump: write error: No space left on device\n"},
        {"--json small.seq missing.seq > /dev/full", {"--json", "small.seq", "missing.seq"},
            "kestro-dump: missing.seq: No such file or directory\n"
            "kestro-dump: write error: No space left on device\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.command);
        const ProgramRun run = Dump(row.arguments, full);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, row.err);
    }
}

// A name cannot send control sequences to a terminal: its control characters are printed as
// U+FFFD in the text and on stderr, its other bytes as they are; JSON escapes them itself.
TEST(Dump, ControlCharactersOfFileNames)
{
    TempDir dir;
    const std::string name = "a\033[31mb\x7F\xE9.seq"; // escape, DEL, a byte that is not UTF-8
    const std::string shown = "a\xEF\xBF\xBD[31mb\xEF\xBF\xBD\xE9.seq";
    dir.Write(name, SongFile({0xF9}));
    const std::string path = (dir.Path() / name).string();
    const std::string folder = dir.Path().string();

    const ProgramRun text = Dump({path});
    EXPECT_EQ(text.Status, 0);
    EXPECT_EQ(text.Out.substr(0, text.Out.find('\n')), "File: " + folder + "/" + shown);

    const ProgramRun missing = Dump({path + "x"});
    EXPECT_EQ(
        missing.Err, "kestro-dump: " + folder + "/" + shown + "x: No such file or directory\n");

    const ProgramRun json = Dump({"--json", path});
    EXPECT_EQ(json.Out.substr(0, json.Out.find(",\"header\"")),
        "{\"file\":\"" + folder + "/a\\u001b[31mb\x7F\xEF\xBF\xBD.seq\"");
}

// "/?" asks Windows programs for their help; here it names a file like any other.
TEST(Dump, SlashQuestionMarkIsAFileName)
{
    const ProgramRun run = Dump({"/?"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "kestro-dump: /?: No such file or directory\n");
}

} // namespace
