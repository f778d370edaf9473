// Running the built kestro-export as a process, and reading what it wrote with midicsv.
#pragma once

#include "ProgramRun.h"
#include "TestFiles.h"
#include "format/PathText.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace ExportProcess {

using Run = ProgramRun;
using ::ReadAll;

// Runs kestro-export with the arguments, its standard output into `stdoutPath` (read back when
// empty); as "nobody" when asked (status 77 when that is not allowed).
inline Run Export(const std::vector<std::string> &arguments, bool asNobody = false,
    const std::string &stdoutPath = {})
{
    return RunProgram(KESTRO_EXPORT, arguments, {.OutputFile = stdoutPath, .AsNobody = asNobody});
}

// The rows midicsv prints for the file, without their line ends; none when midicsv fails.
inline std::optional<std::vector<std::string>> MidiCsv(const std::string &path)
{
    const std::string command = "midicsv '" + path + "' 2>&1";
    std::FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::vector<std::string> rows;
    std::string row;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            rows.push_back(row);
            row.clear();
        } else if (c != '\r') {
            row += char(c);
        }
    }
    if (pclose(pipe) != 0)
        return std::nullopt;
    return rows;
}

inline bool HaveMidiCsv()
{
    return std::system("command -v midicsv >/dev/null 2>&1") == 0;
}

// The names in a folder, sorted.
inline std::vector<std::string> Names(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(seqfile::NameOf(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace ExportProcess
