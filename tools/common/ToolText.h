// What the command-line programs share: reading their lines and printing their answers.
#pragma once

#include "options/OptionTable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The arguments as the option reader takes them: pointers into `arguments`, which must outlive
// them.
std::vector<const char *> ArgumentPointers(const std::vector<std::string> &arguments);

// Reads the options of `rows` and the one FILE of a program that takes exactly one: false with
// the reason on a usage error ("no FILE given", "one FILE only"). A question needs no FILE.
bool ParseOneFile(int argc, const char *const *argv, std::span<const TOption> rows,
    std::string &file, std::string &error);

// Prints a usage error on standard error: "PROGRAM: ERROR" and the usage line. Returns the exit
// status of a usage error, 2.
int ReportUsageError(std::string_view program, const std::string &error, std::string_view usage);

// Prints the answer to --help or --version on standard output; returns the exit status: 0, or 1
// with "PROGRAM: write error: REASON" on standard error when it could not be written.
int PrintAnswer(std::string_view program, std::string_view answer);
