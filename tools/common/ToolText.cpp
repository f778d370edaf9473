#include "ToolText.h"

#include "Console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

std::vector<const char *> ArgumentPointers(const std::vector<std::string> &arguments)
{
    std::vector<const char *> pointers;
    pointers.reserve(arguments.size());
    for (const std::string &argument : arguments)
        pointers.push_back(argument.c_str());
    return pointers;
}

bool ParseOneFile(int argc, const char *const *argv, std::span<const TOption> rows,
    std::string &file, std::string &error)
{
    TParsedLine line = ParseOptions(argc, argv,
        {.Options = rows,
            .MostFiles = 1,
            .TooManyFiles = "one FILE only",
            .NoFile = "no FILE given"});
    if (line.Error) {
        error = *line.Error;
        return false;
    }
    if (!line.Files.empty())
        file = line.Files.front();
    return true;
}

int ReportUsageError(std::string_view program, const std::string &error, std::string_view usage)
{
    const std::string text = UsageErrorText(program, error, usage);
    std::fputs(text.c_str(), stderr);
    return 2;
}

int PrintAnswer(std::string_view program, std::string_view answer)
{
    std::optional<std::string> error = WriteBytes(stdout, answer.data(), answer.size());
    if (!error && std::fflush(stdout) != 0)
        error = std::strerror(errno);
    if (error) {
        std::fprintf(
            stderr, "%.*s: write error: %s\n", int(program.size()), program.data(), error->c_str());
        return 1;
    }
    return 0;
}
