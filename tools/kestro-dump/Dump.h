// kestro-dump: what the window shows after loading each file, as text or JSON lines.
#pragma once

#include "tools/common/ToolText.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct DumpOptions
{
    int Track = 0; // 1..8: only that track's lines; 0: everything
    bool Json = false;
    bool Bytes = false; // each listing line with its event's offset and bytes
    bool Catalog = false; // one entry per file, folders standing for the files below them
    ToolQuestions Questions;
    std::vector<std::string> Files; // "-": standard input
};

inline constexpr const char *kDumpUsage
    = "usage: kestro-dump [--track N] [--json] [--bytes] FILE...";
// The usage, what the program does, and one line per option.
inline constexpr const char *kDumpHelp
    = "usage: kestro-dump [--track N] [--json] [--bytes] FILE...\n"
      "       kestro-dump --catalog [--json] FILE|DIR...\n"
      "Print the song header and the track listings of sequencer data files as the viewer shows\n"
      "them. A FILE of - is standard input.\n"
      "\n"
      "  --track N  print only the listing lines of track N (1 to 8)\n"
      "  --json     print one JSON object per file and line\n"
      "  --bytes    put each event's offset and bytes before its line\n"
      "  --catalog  print one line per file: its song, tempo, time, tracks, notes and length; a\n"
      "             DIR stands for the files in it and below it\n"
      "  --help     print this help and exit\n"
      "  --version  print the program's name and version and exit\n";

// Reads the command line; returns the usage error, if any.
std::optional<std::string> ParseDumpArguments(
    int argc, const char *const *argv, DumpOptions &options);

// Loads every file as the window does and writes its dump to `out`, and a line per file that could
// not be read to `err`; a file that could not be read has nothing on `out`. Returns the exit
// status: 0 when every file was read and everything written, else 1 (a failed write is reported
// as "kestro-dump: write error: REASON" and ends the run).
int RunDump(const DumpOptions &options, std::FILE *out, std::FILE *err);
