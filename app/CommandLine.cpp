#include "CommandLine.h"

#include <string_view>

namespace {

constexpr const char *kProgram = "kestro-read";
constexpr const char *kUsage = "Usage: kestro-read [--] [FILE]\n";

} // namespace

TCommandLine ParseCommandLine(int argc, const char *const argv[])
{
    TCommandLine line;
    auto usageError = [&line](std::string error) {
        line = {TCommandLine::TAction::UsageError, std::nullopt, std::move(error)};
        return line;
    };
    bool options = true;
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view argument = argv[i];
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (options && argument == "--help")
            return {TCommandLine::TAction::ShowHelp, std::nullopt, {}};
        if (options && argument == "--version")
            return {TCommandLine::TAction::ShowVersion, std::nullopt, {}};
        if (options && argument.size() > 1 && argument[0] == '-')
            return usageError("unknown option '" + std::string(argument) + "'");
        if (line.File)
            return usageError("more than one file given");
        line.File = std::string(argument);
    }
    return line;
}

int AnswerCommandLine(const TCommandLine &line, std::ostream &out, std::ostream &err)
{
    switch (line.Action) {
    case TCommandLine::TAction::OpenWindow:
        break;
    case TCommandLine::TAction::ShowHelp:
        out << kUsage
            << "Show the song header and the track events of a sequencer data file in a window.\n"
               "\n"
               "  --help     print this help and exit\n"
               "  --version  print the program's name and version and exit\n"
               "  --         take the next argument as FILE, even when it begins with '-'\n";
        break;
    case TCommandLine::TAction::ShowVersion:
        out << kProgram << ' ' << KESTRO_VERSION << '\n';
        break;
    case TCommandLine::TAction::UsageError:
        err << kProgram << ": " << line.Error << '\n' << kUsage;
        return 2;
    }
    if (!out.flush()) {
        err << kProgram << ": write error\n";
        return 1;
    }
    return 0;
}
