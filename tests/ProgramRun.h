// Running a built program as a process, its standard output and errors into files, for the tests
// of the command-line programs.
#pragma once

#include "BadInputFiles.h"
#include "TestFiles.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct ProgramRun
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

// Runs `program` with the arguments, its standard output into `stdoutPath` (a file of its own in
// `dir` when empty, then read into Out) and its errors into a file of `dir`; as "nobody" when
// asked (status 77 when that is not allowed).
inline ProgramRun RunProgram(const char *program, const TempDir &dir,
    const std::vector<std::string> &arguments, bool asNobody = false,
    const std::string &stdoutPath = {})
{
    const std::string outPath = stdoutPath.empty() ? (dir.Path() / "stdout").string() : stdoutPath;
    const std::filesystem::path errPath = dir.Path() / "stderr";
    std::vector<char *> argv {const_cast<char *>(program)};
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
    ProgramRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.Status = WEXITSTATUS(status);
    if (stdoutPath.empty())
        run.Out = ReadAll(outPath);
    run.Err = ReadAll(errPath);
    return run;
}
