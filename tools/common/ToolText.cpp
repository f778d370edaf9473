/*
 * Builds the option rows every tool shares, reads the single FILE of one-file tools, and decides
 * what a parsed line leads to: a usage error on standard error with status 2, a printed help or
 * version answer, or nothing, so that the tool goes on to its work. PrintAnswer writes through
 * sys::WriteBytes and then flushes, so a failure at either step becomes status 1 with a message.
 */
#include "ToolText.h"

#include "system/Console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

std::vector<TOption> WithQuestions(std::initializer_list<TOption> rows, ToolQuestions &questions)
{
    std::vector<TOption> all(rows);
    // The question rows follow the tool's own rows, and -h is passed as the short form of --help.
    all.push_back(QuestionOption("--help", questions.Help, "-h"));
    all.push_back(QuestionOption("--version", questions.Version));
    return all;
}

std::optional<int> AnswerToolLine(const ToolAnswers &answers, const ToolQuestions &questions,
    const std::optional<std::string> &error)
{
    // The error is checked before any question, so a line with both a bad option and --help
    // reports the error and returns 2 without printing the help.
    if (error) {
        std::fputs(UsageErrorText(answers.Program, *error, answers.Usage).c_str(), stderr);
        return 2;
    }
    // Help comes before Version, so a line that asks both prints only the help.
    if (questions.Help)
        return PrintAnswer(answers.Program, answers.Help);
    if (questions.Version)
        return PrintAnswer(answers.Program, std::string(answers.Program) + " " KESTRO_VERSION "\n");
    return std::nullopt;
}

std::optional<std::string> ParseOneFile(
    int argc, const char *const *argv, std::span<const TOption> rows, std::string &file)
{
    TParsedLine line = ParseOptions(argc, argv,
        {.Options = rows,
            .MostFiles = 1,
            .TooManyFiles = "one FILE only",
            .NoFile = "no FILE given"});
    // On an error, or when the line brought no FILE, `file` is left as the caller had it.
    if (!line.Error && !line.Files.empty())
        file = line.Files.front();
    return line.Error;
}

int PrintAnswer(std::string_view program, std::string_view answer)
{
    std::optional<std::string> error = sys::WriteBytes(stdout, answer.data(), answer.size());
    // A write can succeed and the flush still fail; errno then gives the reason.
    if (!error && std::fflush(stdout) != 0)
        error = std::strerror(errno);
    if (error) {
        std::fprintf(
            stderr, "%.*s: write error: %s\n", int(program.size()), program.data(), error->c_str());
        return 1;
    }
    return 0;
}
