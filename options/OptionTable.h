// The programs' command lines, read by one rule from a table of their options: a row per option,
// the files after them.
//
// An argument that begins with '-' (but "-" itself, and everything after "--") is an option. A
// row's name is matched whole: "--json", "-o". An option that takes a value takes it from the next
// argument, whatever it looks like ("-o --help" writes to "--help"), or, for a name that begins
// with "--", after '=' in the same argument ("--track=2"); "-o=x" and "--json=1" are unknown.
// Any other argument is a FILE. A repeated option takes its last value. Where an option may stand,
// the system's own spelling of one is that option ("/?" for "--help" on Windows).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TOption
{
    std::string_view Name;
    std::string_view Alias = {}; // another spelling ("-h" for "--help"), or none
    // For an option without a value: what it sets.
    std::function<void()> Set = {};
    // For an option with a value: stores it, or refuses it with false.
    std::function<bool(std::string_view value)> Take = {};
    // The usage error for a value that is missing or refused.
    std::string_view Refused = {};
    // A question (--help, --version): answered instead of the program's work, so that the line
    // needs no FILE.
    bool Question = false;
};

// How a program reads its line.
enum class TReading {
    // To its end: the first wrong argument is the error; then a question is answered; only then
    // is the number of files checked.
    Whole,
    // Up to the first question, which is answered whatever follows; a file past the last allowed
    // is the error where it stands.
    ToFirstQuestion,
};

inline constexpr int kAnyNumber = -1;

struct TCommandSyntax
{
    std::span<const TOption> Options;
    TReading Reading = TReading::Whole;
    int MostFiles = kAnyNumber;
    std::string_view TooManyFiles = {}; // the usage error for a file past MostFiles
    std::string_view NoFile = {}; // the usage error for a line without one; empty when allowed
};

struct TParsedLine
{
    std::vector<std::string> Files; // as the arguments have them, in order
    bool Asked = false; // a question was on the line
    std::optional<std::string> Error; // the usage error, to be printed as it stands
};

// Reads argv[1..argc) by `syntax`, running each option's Set or Take as it is met. An unknown
// option's error shows it as PrintableName does.
TParsedLine ParseOptions(int argc, const char *const *argv, const TCommandSyntax &syntax);

// Rows for the common kinds of option: a flag, and a value stored into `target` (an int, a
// string, or an optional of either). A text is refused when empty.
TOption FlagOption(std::string_view name, bool &target, std::string_view alias = {});
TOption QuestionOption(std::string_view name, bool &target, std::string_view alias = {});

// `text` as a whole decimal number from `low` to `high`; none otherwise.
std::optional<int> NumberIn(std::string_view text, int low, int high);

template<class TTarget>
TOption NumberOption(
    std::string_view name, int low, int high, TTarget &target, std::string_view refused)
{
    return {.Name = name,
        .Take =
            [low, high, &target](std::string_view value) {
                const std::optional<int> number = NumberIn(value, low, high);
                if (number)
                    target = *number;
                return number.has_value();
            },
        .Refused = refused};
}

template<class TTarget>
TOption TextOption(std::string_view name, TTarget &target, std::string_view refused)
{
    return {.Name = name,
        .Take =
            [&target](std::string_view value) {
                if (!value.empty())
                    target = std::string(value);
                return !value.empty();
            },
        .Refused = refused};
}

// What a program prints for a usage error: "PROGRAM: ERROR", then the usage line.
std::string UsageErrorText(
    std::string_view program, std::string_view error, std::string_view usage);
