// The main of every command-line tool: its arguments as the system gives them whole, its options
// read from its table, a usage error or a question answered, and only then its work.
#pragma once

#include "ToolText.h"
#include "system/Console.h"

#include <optional>
#include <string>
#include <vector>

// `parse` reads the line into the tool's options (which hold its ToolQuestions as `Questions`)
// and returns the usage error, if any; `work` does the tool's work and returns the exit status.
template<class TOptions, class TParse, class TWork>
int RunTool(int argc, char **argv, const ToolAnswers &answers, TParse parse, TWork work)
{
    sys::PrepareStandardStreams();
    const std::vector<std::string> arguments = sys::ToolArguments(argc, argv);
    std::vector<const char *> pointers;
    for (const std::string &argument : arguments)
        pointers.push_back(argument.c_str());
    TOptions options;
    const std::optional<std::string> error = parse(int(pointers.size()), pointers.data(), options);
    if (const std::optional<int> status = AnswerToolLine(answers, options.Questions, error))
        return *status;
    return work(options);
}
