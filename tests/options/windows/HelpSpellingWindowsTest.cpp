// Windows users ask a program for its help with "/?": where an option may stand it is "--help";
// a value and a name after "--" stay as they are. This file holds Windows code only.
#include "options/OptionTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Case
{
    const char *name;
    std::vector<const char *> arguments;
    bool asked;
    std::vector<std::string> files;
    std::optional<std::string> output = {};
};

TEST(HelpSpelling, SlashQuestionMarkIsHelpWhereAnOptionStands)
{
    const Case cases[] = {
        {"Alone", {"/?"}, true, {}},
        {"AfterAFile", {"song.seq", "/?"}, true, {"song.seq"}},
        {"BeforeAFile", {"/?", "song.seq"}, true, {"song.seq"}},
        {"AsAValue", {"-o", "/?", "song.seq"}, false, {"song.seq"}, "/?"},
        {"AfterTheEndOfOptions", {"--", "/?"}, false, {"/?"}},
        {"OtherSlashOptionsAreFiles", {"/h", "/?x"}, false, {"/h", "/?x"}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        bool help = false;
        std::optional<std::string> output;
        const TOption rows[] = {
            TextOption("-o", output, "-o needs a file name"),
            QuestionOption("--help", help, "-h"),
        };
        std::vector<const char *> argv {"program"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        const TParsedLine line = ParseOptions(int(argv.size()), argv.data(), {.Options = rows});
        EXPECT_EQ(line.Error, std::nullopt);
        EXPECT_EQ(line.Asked, row.asked);
        EXPECT_EQ(help, row.asked);
        EXPECT_EQ(line.Files, row.files);
        EXPECT_EQ(output, row.output);
    }
}

} // namespace
