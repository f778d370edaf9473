// kestro-export: the command line, and one export from a file to a Standard MIDI File.
#pragma once

#include "export/SongExport.h"
#include "tools/common/ToolText.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct ExportOptions
{
    std::optional<int> TicksPerQuarter; // --ppqn
    bool Verbose = false;
    ToolQuestions Questions;
    std::optional<std::string> Output; // -o; "-" is standard output
    std::optional<std::string> Folder; // -d: every output into this folder
    std::string File; // the first of Files
    std::vector<std::string> Files;
};

inline constexpr const char *kExportUsage
    = "usage: kestro-export [--ppqn N] [--verbose] [-o OUT | -d DIR] FILE...";

// The one sentence that says what the export assumes.
inline constexpr const char *kExportAssumption
    = "Assumption: the file does not say when its events sound; the export takes each track to "
      "start at tick 0, a time event to advance its clock by its value, every other event to "
      "happen at the current tick, a note to last its duration in ticks, and the ticks per "
      "quarter note to follow from the measure marks and the time signature (48 when they do not "
      "tell; --ppqn overrides it).";

// One line per option, for --help.
inline constexpr const char *kExportOptions
    = "  -o OUT     write OUT (- for standard output); default: FILE with .mid for its extension\n"
      "  -d DIR     write each FILE's export into DIR under its name with .mid\n"
      "  --ppqn N   N ticks per quarter note (1 to 32767) instead of the inferred resolution\n"
      "  --verbose  print the resolution and how it was found on standard error\n"
      "  --help     print this help and exit\n"
      "  --version  print the program's name and version and exit";

// Reads the command line; returns the usage error, if any.
std::optional<std::string> ParseExportArguments(
    int argc, const char *const *argv, ExportOptions &options);

// The usage, the assumption, and one line per option.
std::string ExportHelp();

// What --verbose says of the song's resolution: "24 ticks per quarter note, from measures of ...".
std::string ResolutionText(const SongExport &song, const ExportOptions &options);

// Exports options.File and reports to `err`. Returns the exit status: 0, or 1 when the file could
// not be read or the output not be written (and then no output file is left).
int RunExport(const ExportOptions &options, std::FILE *err);
