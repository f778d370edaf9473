// The option reader the four programs share: one table of a small program's options, read by
// both rules, against what a user typed.
#include "options/OptionTable.h"

#include "options/PrintableName.h"
#include "options/SoundSetOption.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// What a program of "--track N" (1..8), "-o OUT", "--json" and "--help" (or "-h") learnt.
struct Learnt
{
    // Zero is outside 1..8, so it stands for a track never given.
    int Track = 0;
    std::optional<std::string> Output = {};
    bool Json = false;
    bool Help = false;
    // Files, Asked and Error come from the parsed line, not from the table's rows.
    std::vector<std::string> Files = {};
    bool Asked = false;
    std::optional<std::string> Error = {};

    // Defaulted equality compares every field, so one EXPECT_EQ checks the whole outcome of an
    // accepted line.
    bool operator==(const Learnt &) const = default;
};

// Google Test finds this in the type's namespace to print a Learnt on failure; an empty optional
// shows as (none).
void PrintTo(const Learnt &learnt, std::ostream *out)
{
    *out << "{track " << learnt.Track << ", output " << learnt.Output.value_or("(none)")
         << ", json " << learnt.Json << ", help " << learnt.Help << ", files "
         << testing::PrintToString(learnt.Files) << ", asked " << learnt.Asked << ", error "
         << learnt.Error.value_or("(none)") << "}";
}

// Each call builds its own Learnt and its own table bound to it, so no case sees another's values.
Learnt Read(const std::vector<const char *> &arguments, TReading reading, int mostFiles)
{
    Learnt learnt;
    // ParseOptions sets Track, Output, Json and Help through these rows; Read never assigns them
    // itself.
    const TOption rows[] = {
        NumberOption("--track", 1, 8, learnt.Track, "--track needs a number from 1 to 8"),
        TextOption("-o", learnt.Output, "-o needs a file name"),
        FlagOption("--json", learnt.Json),
        QuestionOption("--help", learnt.Help, "-h"),
    };
    // The leading program name takes argv[0], which is not read as a file: no expected Files holds
    // "program".
    std::vector<const char *> argv {"program"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // NoFile is empty unless exactly one FILE is wanted, and the "nothing at all" row expects no
    // error in that case.
    TParsedLine line = ParseOptions(int(argv.size()), argv.data(),
        {.Options = rows,
            .Reading = reading,
            .MostFiles = mostFiles,
            .TooManyFiles = "one FILE only",
            .NoFile = mostFiles == 1 ? "no FILE given" : ""});
    learnt.Files = std::move(line.Files);
    learnt.Asked = line.Asked;
    learnt.Error = std::move(line.Error);
    return learnt;
}

// Every field at its default: what a line that sets nothing leaves.
const Learnt kNothing {};

Learnt Files(std::vector<std::string> files)
{
    return {.Files = std::move(files)};
}

Learnt Error(std::string error)
{
    return {.Error = std::move(error)};
}

// Reading and mostFiles default to the whole line and any number of files; only the later groups
// set them.
struct Case
{
    const char *name;
    std::vector<const char *> arguments;
    Learnt expected;
    TReading reading = TReading::Whole;
    int mostFiles = kAnyNumber;
};

TEST(OptionTable, ReadsALineByItsTable)
{
    // Whole reads every argument, so a question excuses the FILE count but an unknown option is
    // still refused; ToFirstQuestion stops at the first question, so what follows is never read,
    // while an error met before it stands. In the control-byte row, 0x1B and 0x7F each come back
    // as the same three-byte sequence.
    const Case rows[] = {
        {"nothing at all", {}, kNothing},
        {"files in order", {"b.seq", "a.seq"}, Files({"b.seq", "a.seq"})},
        {"a flag", {"--json", "a.seq"}, {.Json = true, .Files = {"a.seq"}}},
        {"a value in the next argument", {"--track", "3", "a.seq"},
            {.Track = 3, .Files = {"a.seq"}}},
        {"a value after =", {"--track=3", "a.seq"}, {.Track = 3, .Files = {"a.seq"}}},
        {"the next argument is the value whatever it looks like", {"-o", "--help", "a.seq"},
            {.Output = "--help", .Files = {"a.seq"}}},
        {"a short name takes no =", {"-o=x.mid", "a.seq"}, Error("unknown option -o=x.mid")},
        {"a flag takes no value", {"--json=1", "a.seq"}, Error("unknown option --json=1")},
        {"a name is matched whole", {"--tra", "3"}, Error("unknown option --tra")},
        {"a repeated option keeps its last value", {"--track", "2", "--track=5", "a.seq"},
            {.Track = 5, .Files = {"a.seq"}}},
        {"- is a file", {"-", "--json"}, {.Json = true, .Files = {"-"}}},
        {"an empty argument is a file", {""}, Files({""})},
        {"after --, everything is a file", {"--", "--json", "--", "-o"},
            Files({"--json", "--", "-o"})},
        {"-- alone", {"--"}, kNothing},
        {"a missing value", {"a.seq", "--track"}, Error("--track needs a number from 1 to 8")},
        {"an empty value after =", {"--track=", "a.seq"},
            Error("--track needs a number from 1 to 8")},
        {"a value out of range", {"--track", "9"}, Error("--track needs a number from 1 to 8")},
        {"a value that is not all number", {"--track", "2x"},
            Error("--track needs a number from 1 to 8")},
        {"an empty text", {"-o", "", "a.seq"}, Error("-o needs a file name")},
        {"an unknown option shows no control byte", {"--x\x1B[31mRED\x7F", "a.seq"},
            Error("unknown option --x\xEF\xBF\xBD[31mRED\xEF\xBF\xBD")},
        {"the first wrong argument is the error", {"--bogus", "--track", "0"},
            Error("unknown option --bogus")},
        {"the alias of a question", {"-h"}, {.Help = true, .Asked = true}},

        // One FILE, the line read whole.
        {"no FILE", {"--json"}, Error("no FILE given"), TReading::Whole, 1},
        {"one FILE", {"a.seq"}, Files({"a.seq"}), TReading::Whole, 1},
        {"a second FILE", {"a.seq", "b.seq"}, Error("one FILE only"), TReading::Whole, 1},
        {"a second FILE, then a wrong option", {"a.seq", "b.seq", "--bogus"},
            Error("unknown option --bogus"), TReading::Whole, 1},
        {"a question needs no FILE", {"--help"}, {.Help = true, .Asked = true}, TReading::Whole, 1},
        {"a question excuses a second FILE", {"a.seq", "b.seq", "--help"},
            {.Help = true, .Files = {"a.seq", "b.seq"}, .Asked = true}, TReading::Whole, 1},
        {"a question does not excuse a wrong option", {"--help", "--bogus"},
            Error("unknown option --bogus"), TReading::Whole, 1},

        // Up to the first question, at most one FILE.
        {"the question ends the line", {"--help", "--bogus"}, {.Help = true, .Asked = true},
            TReading::ToFirstQuestion, 1},
        {"a question after a FILE", {"a.seq", "-h"},
            {.Help = true, .Files = {"a.seq"}, .Asked = true}, TReading::ToFirstQuestion, 1},
        {"a second FILE is the error where it stands", {"a.seq", "b.seq", "--help"},
            Error("one FILE only"), TReading::ToFirstQuestion, 1},
        {"a second FILE before a wrong option", {"a.seq", "b.seq", "--bogus"},
            Error("one FILE only"), TReading::ToFirstQuestion, 1},
        {"a wrong option before the question", {"--bogus", "--help"},
            Error("unknown option --bogus"), TReading::ToFirstQuestion, 1},
    };
    // SCOPED_TRACE adds the row's name to every failure inside this loop.
    for (const Case &row : rows) {
        SCOPED_TRACE(row.name);
        Learnt learnt = Read(row.arguments, row.reading, row.mostFiles);
        if (row.expected.Error) {
            // What a refused line set on its way does not matter: the program stops.
            EXPECT_EQ(learnt.Error, row.expected.Error);
        } else {
            // For an accepted line the whole Learnt must match, so a flag or value set by mistake
            // shows.
            EXPECT_EQ(learnt, row.expected);
        }
    }
}

// NumberIn accepts only plain decimal digits: a sign, a space at either end, a hex prefix, an
// empty text and an eleven-digit number all give nullopt.
TEST(OptionTable, NumbersAreWholeAndInRange)
{
    const struct
    {
        const char *text;
        std::optional<int> number;
    } rows[] = {
        {"1", 1},
        {"32767", 32767},
        {"0", std::nullopt},
        {"32768", std::nullopt},
        {"", std::nullopt},
        {"+5", std::nullopt},
        {"-5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        // Both bounds are inclusive: 1 and 32767 are accepted, while 0 and 32768 are not.
        EXPECT_EQ(NumberIn(row.text, 1, 32767), row.number);
    }
}

// A table of SoundSetOption alone: the value may follow as the next argument or after =, may hold
// spaces, and an absent or empty value gives the same error.
TEST(OptionTable, SoundSetOptionReadsAlikeEverywhere)
{
    const struct
    {
        std::vector<const char *> arguments;
        std::string soundSet;
        std::optional<std::string> error;
    } rows[] = {
        {{"--soundfont", "my sounds.sf2"}, "my sounds.sf2", std::nullopt},
        {{"--soundfont=a.sf3"}, "a.sf3", std::nullopt},
        {{"--soundfont"}, "", "--soundfont needs a file name"},
        {{"--soundfont="}, "", "--soundfont needs a file name"},
        {{"--soundfont", ""}, "", "--soundfont needs a file name"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        // Fresh for each row, so a value left by an earlier row cannot satisfy a later check.
        std::string soundSet;
        const TOption options[] = {SoundSetOption(soundSet)};
        std::vector<const char *> argv {"program"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        // Only the table is given; the other settings stay at their defaults.
        const TParsedLine line = ParseOptions(int(argv.size()), argv.data(), {.Options = options});
        EXPECT_EQ(line.Error, row.error);
        // As in the first table, the side effects of a refused line are not checked.
        if (!row.error) {
            EXPECT_EQ(soundSet, row.soundSet);
        }
    }
}

TEST(OptionTable, UsageErrorTextAndPrintableNames)
{
    // The message is the program name, a colon and a space, the reason, a newline, the usage, and
    // a final newline.
    EXPECT_EQ(UsageErrorText("kestro-x", "one FILE only", "usage: kestro-x FILE"),
        "kestro-x: one FILE only\nusage: kestro-x FILE\n");
    // 0x01, 0x1F and 0x7F each become the same three-byte sequence, so the result is three times
    // as long.
    EXPECT_EQ(PrintableName("\x01\x1F\x7F"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(PrintableName(" ~\x80\xFF"), " ~\x80\xFF"); // no other byte is touched
}

} // namespace
