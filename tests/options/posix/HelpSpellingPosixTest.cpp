// On Linux "/?" is a file's name like any other (a folder's "?" in the root), never a question.
// This file holds POSIX code only.
#include "options/OptionTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HelpSpelling, SlashQuestionMarkIsAFile)
{
    bool help = false;
    const TOption rows[] = {QuestionOption("--help", help, "-h")};
    const char *argv[] = {"program", "/?"};
    const TParsedLine line = ParseOptions(2, argv, {.Options = rows, .MostFiles = 1});
    EXPECT_FALSE(line.Asked);
    EXPECT_FALSE(help);
    EXPECT_EQ(line.Files, std::vector<std::string> {"/?"});
    EXPECT_EQ(line.Error, std::nullopt);
}

} // namespace
