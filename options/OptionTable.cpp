/*
 * Reads a command line in one pass against a table of option rows. Each argument is a file, the
 * "--" marker, or a name looked up in the table, and its Set or Take runs at once. An error
 * returns early with Error set, keeping the files read before it. A question on the line skips the
 * later file checks.
 */
#include "OptionTable.h"

#include "PrintableName.h"
#include "system/Console.h"

#include <charconv>

namespace {

// Rows are searched in table order, so if two rows share a name the first one wins. A row's alias
// is compared only when it is not empty, and null means the option is unknown.
const TOption *RowOf(const TCommandSyntax &syntax, std::string_view name)
{
    for (const TOption &option : syntax.Options) {
        if (name == option.Name || (!option.Alias.empty() && name == option.Alias))
            return &option;
    }
    return nullptr;
}

bool IsLongName(std::string_view name)
{
    return name.starts_with("--");
}

} // namespace

TParsedLine ParseOptions(int argc, const char *const *argv, const TCommandSyntax &syntax)
{
    TParsedLine line;
    // Returns a copy of the line with the error set, keeping the files read so far.
    auto refuse = [&line](std::string error) {
        line.Error = std::move(error);
        return line;
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc && argv[i]; ++i) {
        // The system spelling is applied only while options may still appear, so after "--" each
        // argument is taken exactly as written.
        const std::string_view argument
            = optionsEnded ? std::string_view(argv[i]) : sys::OptionSpelling(argv[i]);
        // A bare "-" and anything not starting with '-' are files. Under ToFirstQuestion the count
        // is checked here: with MostFiles 1, a second file is refused even if --help follows it.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            if (syntax.Reading == TReading::ToFirstQuestion && syntax.MostFiles != kAnyNumber
                && int(line.Files.size()) == syntax.MostFiles)
                return refuse(std::string(syntax.TooManyFiles));
            line.Files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=VALUE" is the long option "--name" with its value.
        const std::size_t equals = IsLongName(argument) ? argument.find('=') : argument.npos;
        const std::string_view name = argument.substr(0, equals);
        const TOption *option = RowOf(syntax, name);
        if (!option || (equals != argument.npos && !option->Take))
            return refuse("unknown option " + PrintableName(argument));
        if (!option->Take) {
            option->Set();
        } else {
            std::optional<std::string_view> value;
            if (equals != argument.npos)
                value = argument.substr(equals + 1);
            else if (i + 1 < argc && argv[i + 1])
                value = argv[++i];
            // Both a missing next argument and a value the row's Take rejects give the row's
            // Refused text. A value beginning with '-' is still taken as the value.
            if (!value || !option->Take(*value))
                return refuse(std::string(option->Refused));
        }
        if (option->Question) {
            line.Asked = true;
            if (syntax.Reading == TReading::ToFirstQuestion)
                return line;
        }
    }
    // Once a question was asked, a line with no file, or with too many files, is still accepted.
    if (line.Asked)
        return line;
    if (line.Files.empty() && !syntax.NoFile.empty())
        return refuse(std::string(syntax.NoFile));
    if (syntax.MostFiles != kAnyNumber && int(line.Files.size()) > syntax.MostFiles)
        return refuse(std::string(syntax.TooManyFiles));
    return line;
}

TOption FlagOption(std::string_view name, bool &target, std::string_view alias)
{
    return {.Name = name, .Alias = alias, .Set = [&target] { target = true; }};
}

TOption QuestionOption(std::string_view name, bool &target, std::string_view alias)
{
    TOption option = FlagOption(name, target, alias);
    option.Question = true;
    return option;
}

std::optional<int> NumberIn(std::string_view text, int low, int high)
{
    int number = 0;
    // from_chars rejects a leading '+' or space and reports overflow, and the end check rejects
    // trailing text. So "+3", " 3", "3x" and "99999999999" all give none.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (status != std::errc() || end != text.data() + text.size() || number < low || number > high)
        return std::nullopt;
    return number;
}

std::string UsageErrorText(std::string_view program, std::string_view error, std::string_view usage)
{
    std::string text(program);
    text += ": ";
    text += error;
    text += '\n';
    text += usage;
    text += '\n';
    return text;
}
