// Running the built kestro-export as a process, and reading what it wrote with midicsv.
#pragma once

#include "BadInputFiles.h"
#include "TestFiles.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace ExportProcess {

struct Run
{
    int Status = -1;
    std::string Out;
    std::string Err;
};

inline std::string ReadAll(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs kestro-export with the arguments, its standard output into `stdoutPath` (a file of its own
// in `work` when empty) and its errors into a file of `work`; as "nobody" when asked (status 77
// when that is not allowed). `work` must not be a folder the test looks into.
inline Run Export(const TempDir &work, const std::vector<std::string> &arguments,
    bool asNobody = false, const std::string &stdoutPath = {})
{
    const std::string outPath = stdoutPath.empty() ? (work.Path() / "stdout").string() : stdoutPath;
    const std::filesystem::path errPath = work.Path() / "stderr";
    std::vector<char *> argv {const_cast<char *>(KESTRO_EXPORT)};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    BadInput::HangGuard guard;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        if (asNobody && !BadInput::BecomeNobody())
            _exit(77);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Run run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.Status = WEXITSTATUS(status);
    if (stdoutPath.empty())
        run.Out = ReadAll(outPath);
    run.Err = ReadAll(errPath);
    return run;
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
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace ExportProcess
