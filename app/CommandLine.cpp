/*
 * Turns the program's arguments into a TCommandLine and answers the questions it may hold.
 * ParseCommandLine builds the option rows, whose setters write into a local TCommandLine while
 * ParseOptions reads the arguments. It then keeps only what the outcome allows. AnswerCommandLine
 * prints the answer and picks the exit status. Both take the same TPlayback, so --soundfont is
 * parsed and listed in the help together or not at all.
 */
#include "CommandLine.h"

#include "options/DefaultSoundSet.h"
#include "options/OptionTable.h"
#include "options/SoundSetOption.h"

#include <vector>

namespace {

constexpr const char *kProgram = "kestro-read";
constexpr const char *kUsage = "usage: kestro-read [--] [FILE]";

} // namespace

TCommandLine ParseCommandLine(int argc, const char *const argv[], TPlayback playback)
{
    TCommandLine line;
    // The setters capture `line` by reference, so they must run inside ParseOptions while `line`
    // lives. A question's setter only picks the action.
    std::vector<TOption> rows = {
        {.Name = "--help",
            .Set = [&line] { line.Action = TCommandLine::TAction::ShowHelp; },
            .Question = true},
        {.Name = "--version",
            .Set = [&line] { line.Action = TCommandLine::TAction::ShowVersion; },
            .Question = true},
    };
    // Without playback there is no --soundfont row, so that argument counts as an unknown option.
    if (playback == TPlayback::Offered)
        rows.push_back(SoundSetOption(line.SoundSet));
    const TParsedLine parsed = ParseOptions(argc, argv,
        {.Options = rows,
            .Reading = TReading::ToFirstQuestion,
            .MostFiles = 1,
            .TooManyFiles = "more than one file given"});
    if (parsed.Error)
        return {TCommandLine::TAction::UsageError, std::nullopt, *parsed.Error, {}};
    // A question drops any file or sound set read with it: "--help song.dat" yields ShowHelp and
    // no File.
    if (parsed.Asked)
        return {line.Action, std::nullopt, {}, {}};
    if (!parsed.Files.empty())
        line.File = parsed.Files.front();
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
            << "\nShow the song header and the track events of a sequencer data file in a "
               "window.\n"
               "\n"
               "  --help     print this help and exit\n"
               "  --version  print the program's name and version and exit\n";
        if (playback == TPlayback::Offered) {
            out << "  --soundfont SF  play with the sound set SF (.sf2, .sf3) instead of\n"
                   "             "
                << kDefaultSoundSet << ", for this run\n";
        }
        out << "  --         take the next argument as FILE, even when it begins with '-'\n";
        break;
    case TCommandLine::TAction::ShowVersion:
        out << kProgram << ' ' << KESTRO_VERSION << '\n';
        break;
    // Returns before the flush, since nothing was written to `out`.
    case TCommandLine::TAction::UsageError:
        err << UsageErrorText(kProgram, line.Error, kUsage);
        return 2;
    }
    // Also reached for OpenWindow, which wrote nothing, so it returns 0 unless `out` is already in
    // a failed state.
    if (!out.flush()) {
        err << kProgram << ": write error\n";
        return 1;
    }
    return 0;
}
