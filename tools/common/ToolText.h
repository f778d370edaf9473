// What the command-line programs share: reading their options and printing names and answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A name as a terminal may be sent it: each control character (0x01..0x1F, 0x7F) becomes U+FFFD,
// every other byte stays as it is, so that the name can still be used.
std::string PrintableName(std::string_view name);

// Whether `argument` is the option `name`, given as "--name" or "--name=VALUE".
bool IsOption(std::string_view argument, std::string_view name);

// The value of the option at argv[i], given as "--name VALUE" (moving i on to it) or
// "--name=VALUE"; none when it is missing.
std::optional<std::string_view> OptionValue(
    int argc, const char *const *argv, int &i, std::string_view name);

// `text` as a whole decimal number from `low` to `high`; none otherwise.
std::optional<int> NumberIn(std::string_view text, int low, int high);

// The one FILE of a program that takes exactly one: false with the reason when `files` holds none
// or more than one.
bool OneFile(const std::vector<std::string> &files, std::string &file, std::string &error);

// Prints the answer to --help or --version on standard output; returns the exit status: 0, or 1
// with "PROGRAM: write error: REASON" on standard error when it could not be written.
int PrintAnswer(std::string_view program, std::string_view answer);
