// kestro-dump on Windows: the same bytes as on Linux however its streams are made (binary input
// with CR, LF and Ctrl+Z bytes, output without CR), names beyond the code page and past 260
// characters, and a pipe nobody reads. This file holds Windows code only.
#include "ListingLines.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "format/PathText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

ProgramRun Dump(const Arguments &arguments, RunOptions options = {})
{
    return RunProgram(KESTRO_DUMP, arguments, options);
}

// A text-mode input would end at the Ctrl+Z byte (0x1A) and turn CR LF into LF.
TEST(Dump, StandardInputIsReadAsBytes)
{
    TempDir dir;
    // Two Long Times: 0D 0A is 13 * 128 + 10, 1A 0D is 26 * 128 + 13.
    const Bytes song = SongFile({0xF0, 0x00, 0x0D, 0x0A, 0x1A, 0x0D, 0xF2, 0xF9});
    const std::string expected
        = std::string(kStart) + "\n Long Time: 1674\n Long Time: 3341\n" + kEnd + "\n";
    const std::string file = dir.Write("bytes.seq", song);
    EXPECT_EQ(Dump({"--track", "1", "-"}, {.InputFile = file}).Out, expected);
    EXPECT_EQ(Dump({"--track", "1", "-"}, {.InputPipe = std::string(song.begin(), song.end())}).Out,
        expected);
    EXPECT_EQ(Dump({"--track", "1", file}).Out, expected);
}

TEST(Dump, NamesOfAnyCharactersAndLength)
{
    TempDir dir;
    std::filesystem::path deep = dir.Path() / seqfile::PathOf("\xE6\x9B\xB2"); // 曲
    while (deep.native().size() < 600)
        deep /= std::string(100, 'd');
    std::filesystem::create_directories(deep);
    const std::filesystem::path path = deep / seqfile::PathOf("\xEF\xBE\x83\xEF\xBE\x9E.seq");
    {
        const Bytes song = SongFile({0xF9});
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char *>(song.data()), std::streamsize(song.size()));
    }
    const std::string name = seqfile::NameOf(path);
    const ProgramRun run = Dump({name});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out.substr(0, run.Out.find('\n')), "File: " + name);
    const ProgramRun json = Dump({"--json", name});
    EXPECT_TRUE(json.Out.starts_with("{\"file\":\"" + seqfile::NameOf(dir.Path()).substr(0, 2)))
        << json.Out;
    EXPECT_NE(json.Out.find("\xE6\x9B\xB2"), std::string::npos) << "the name as UTF-8";
    const ProgramRun missing = Dump({name + "x"});
    EXPECT_EQ(missing.Err, "kestro-dump: " + name + "x: No such file or directory\n");
}

// A write error ends the run: "kestro-dump: write error: REASON", exit status 1.
TEST(Dump, PipeThatNobodyReads)
{
    const ProgramRun run
        = Dump({std::string(KESTRO_TEST_DATA) + "/small.seq"}, {.OutputClosed = true});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "kestro-dump: write error: Broken pipe\n");
}

} // namespace
