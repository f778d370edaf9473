// Running a built program as a process, as a user or a script would: its arguments, where it runs,
// what its standard input is and where its standard output goes, with its exit status and both
// streams read back. No shell stands between the test and the program. One source per system
// (posix/, windows/).
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

struct ProgramRun
{
    int Status = -1; // the exit status; -1 when the program did not exit by itself
    std::string Out;
    std::string Err;
};

struct RunOptions
{
    std::filesystem::path Directory = {}; // where it runs; the test's own folder when empty
    std::optional<std::string> InputFile = {}; // standard input redirected from this file
    std::optional<std::string> InputPipe = {}; // or these bytes through a pipe
    std::string OutputFile = {}; // standard output into this file (not read back), e.g. /dev/full
    bool OutputClosed = false; // standard output a pipe that nobody reads, closed at its far end
    std::vector<std::string> Unset = {}; // environment variables the program does not see
    bool AsNobody = false; // as the user "nobody" (status 77 when that is not allowed)
};

inline std::string ReadAll(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `program` (its path) with `arguments`, each passed as it is, and waits for it to end; a
// program that does not end within two minutes fails the test binary.
ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &arguments,
    const RunOptions &options = {});
