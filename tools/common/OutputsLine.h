// The line of a program that writes one output per FILE: `-o OUT` for one FILE, `-d DIR` for a
// folder of them, and the FILEs.
#pragma once

#include "ToolText.h"

#include <optional>
#include <string>
#include <vector>

// Where several FILEs go without -d: beside each FILE (kestro-export), or nowhere, as the program
// does one FILE alone then (kestro-play).
enum class TManyFiles { Beside, IntoFolderOnly };

// Reads the options of `rows`, -o and -d into options.Output and options.Folder, and the FILEs into
// options.Files (the first also into options.File); the usage error, or none. A question needs no
// FILE.
template<class TOptions>
std::optional<std::string> ParseOutputsLine(int argc, const char *const *argv,
    std::initializer_list<TOption> rows, TOptions &options, TManyFiles many)
{
    std::vector<TOption> all = WithQuestions(rows, options.Questions);
    all.push_back(TextOption("-o", options.Output, "-o needs a file name"));
    all.push_back(TextOption("-d", options.Folder, "-d needs a folder name"));
    TParsedLine line = ParseOptions(argc, argv, {.Options = all});
    if (line.Error || line.Asked)
        return line.Error;
    if (line.Files.empty())
        return "no FILE given";
    if (options.Output && options.Folder)
        return "-o and -d do not go together";
    if (line.Files.size() > 1 && options.Output && many == TManyFiles::Beside)
        return "-o goes with one FILE only";
    if (line.Files.size() > 1 && !options.Folder && many == TManyFiles::IntoFolderOnly)
        return "one FILE only";
    options.File = line.Files.front();
    options.Files = std::move(line.Files);
    return std::nullopt;
}
