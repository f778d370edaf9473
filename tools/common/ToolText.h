// What the command-line programs share: reading their lines and printing their answers.
#pragma once

#include "options/OptionTable.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a tool's line may ask instead of the tool's work.
struct ToolQuestions
{
    bool Help = false; // --help or -h
    bool Version = false; // --version
};

// A tool's rows, and after them --help (or -h) and --version into `questions`.
std::vector<TOption> WithQuestions(std::initializer_list<TOption> rows, ToolQuestions &questions);

// Reads the options of `rows` and the one FILE of a program that takes exactly one; the usage
// error ("no FILE given", "one FILE only"), or none. A question needs no FILE.
std::optional<std::string> ParseOneFile(
    int argc, const char *const *argv, std::span<const TOption> rows, std::string &file);

// How a tool answers its line: its name, its usage line and its help.
struct ToolAnswers
{
    std::string_view Program;
    std::string_view Usage;
    std::string Help;
};

// Reports a usage error ("PROGRAM: ERROR" and the usage line on standard error), or prints the
// answer to the question asked. The exit status when that is all the line asks; none when the
// tool is to do its work.
std::optional<int> AnswerToolLine(const ToolAnswers &answers, const ToolQuestions &questions,
    const std::optional<std::string> &error);

// Prints the answer to --help or --version on standard output; returns the exit status: 0, or 1
// with "PROGRAM: write error: REASON" on standard error when it could not be written.
int PrintAnswer(std::string_view program, std::string_view answer);
