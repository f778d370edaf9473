/*
 * Parses kestro-export's line, builds its help and --verbose text, and runs a single export.
 * RunExport sends options.File through ExportFile to -o or the default name, says the resolution
 * when asked, and reports any error. HowFound turns each ResolutionFrom case into words.
 */
#include "ExportCommand.h"

#include "ExportBatch.h"
#include "export/FileExport.h"
#include "format/Header.h"
#include "options/PrintableName.h"
#include "tools/common/OutputsLine.h"

namespace {

void Report(std::FILE *err, const std::string &name, const std::string &reason)
{
    std::fprintf(err, "kestro-export: %s: %s\n", PrintableName(name).c_str(), reason.c_str());
}

// How the resolution was found, for --verbose: "from measures of 96 ticks in 4/4".
std::string HowFound(const SongExport &song, bool overridden)
{
    const seqfile::Resolution &resolution = song.Resolution;
    const std::string measures
        = "measures of " + std::to_string(resolution.MeasureTicks) + " ticks";
    // With no caption, the raw index is shown instead, as in "no time signature (index N)".
    std::string signature = "no time signature (index " + std::to_string(song.TimeSig) + ")";
    if (const auto caption = seqfile::TimeSignatureCaption(song.TimeSig))
        signature = std::string(*caption);
    std::string how;
    // For example, Measures with MeasureTicks 96 and the caption 4/4 gives "from measures of 96
    // ticks in 4/4".
    switch (resolution.From) {
    case seqfile::ResolutionFrom::Measures:
        how = "from " + measures + " in " + signature;
        break;
    case seqfile::ResolutionFrom::NoMeasureLength:
        how = "the default: no two measure marks of a track at different ticks";
        break;
    case seqfile::ResolutionFrom::NoTimeSignature:
        how = "the default: " + measures + " but " + signature;
        break;
    case seqfile::ResolutionFrom::NotWhole:
        how = "the default: " + measures + " in " + signature
            + " give no whole number from 1 to 32767";
        break;
    }
    // With --ppqn, the inferred value and its reason still appear in parentheses: "as --ppqn gives
    // (inferred: 24, from ...)".
    if (!overridden)
        return how;
    return "as --ppqn gives (inferred: " + std::to_string(resolution.TicksPerQuarter) + ", " + how
        + ")";
}

} // namespace

std::optional<std::string> ParseExportArguments(
    int argc, const char *const *argv, ExportOptions &options)
{
    return ParseOutputsLine(argc, argv,
        {
            NumberOption("--ppqn", 1, seqfile::kMaxResolution, options.TicksPerQuarter,
                "--ppqn needs a number from 1 to 32767"),
            FlagOption("--verbose", options.Verbose),
        },
        options, TManyFiles::Beside);
}

std::string ExportHelp()
{
    return std::string(kExportUsage) + "\n\n" + kExportAssumption + "\n\n" + kExportOptions + "\n";
}

std::string ResolutionText(const SongExport &song, const ExportOptions &options)
{
    // Division is the resolution written to the file. The inferred one appears only inside
    // HowFound's text when --ppqn overrode it.
    return std::to_string(song.Division) + " ticks per quarter note, "
        + HowFound(song, options.TicksPerQuarter.has_value());
}

int RunExport(const ExportOptions &options, std::FILE *err)
{
    // -o wins; otherwise DefaultOutput derives the name from the FILE.
    const std::string output = options.Output.value_or(DefaultOutput(options.File));
    const FileExport result = ExportFile(options.File, output, options.TicksPerQuarter);
    // The resolution is said whenever a song was read, even if the write then fails, and it comes
    // before the error line.
    if (result.Song && options.Verbose) {
        std::fprintf(err, "kestro-export: %s\n", ResolutionText(*result.Song, options).c_str());
    }
    if (result.Error) {
        // The name reported is the one the error carries, which need not be options.File.
        Report(err, result.Error->Name, result.Error->Reason);
        return 1;
    }
    return 0;
}
