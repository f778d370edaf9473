#include "CommandLine.h"

#include <string_view>

namespace {

constexpr const char *kProgram = "kestro-read";
constexpr const char *kUsage = "Usage: kestro-read [--] [FILE]\n";

} // namespace

TCommandLine ParseCommandLine(int argc, const char *const argv[], TPlayback playback)
{
    TCommandLine line;
    auto usageError = [&line](std::string error) {
        line = {TCommandLine::TAction::UsageError, std::nullopt, std::move(error), {}};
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
            return {TCommandLine::TAction::ShowHelp, std::nullopt, {}, {}};
        if (options && argument == "--version")
            return {TCommandLine::TAction::ShowVersion, std::nullopt, {}, {}};
        if (options && playback == TPlayback::Offered
            && (argument == "--soundfont" || argument.starts_with("--soundfont="))) {
            std::string_view value;
            if (argument == "--soundfont") {
                if (i + 1 >= argc || !argv[i + 1])
                    return usageError("option '--soundfont' needs a file");
                value = argv[++i];
            } else {
                value = argument.substr(std::string_view("--soundfont=").size());
            }
            if (value.empty())
                return usageError("option '--soundfont' needs a file");
            line.SoundSet = std::string(value);
            continue;
        }
        if (options && argument.size() > 1 && argument[0] == '-')
            return usageError("unknown option '" + std::string(argument) + "'");
        if (line.File)
            return usageError("more than one file given");
        line.File = std::string(argument);
    }
    return line;
}

int AnswerCommandLine(
    const TCommandLine &line, std::ostream &out, std::ostream &err, TPlayback playback)
{
    switch (line.Action) {
    case TCommandLine::TAction::OpenWindow:
        break;
    case TCommandLine::TAction::ShowHelp:
        out << kUsage
            << "Show the song header and the track events of a sequencer data file in a window.\n"
               "\n"
               "  --help     print this help and exit\n"
               "  --version  print the program's name and version and exit\n";
        if (playback == TPlayback::Offered) {
            out << "  --soundfont SF  play with the sound set SF (.sf2, .sf3) instead of\n"
                   "             /usr/share/sounds/sf2/default-GM.sf2, for this run\n";
        }
        out << "  --         take the next argument as FILE, even when it begins with '-'\n";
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
