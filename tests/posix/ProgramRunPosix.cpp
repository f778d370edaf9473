// Running a program on Linux: fork and exec, its streams redirected by descriptor. This file holds
// POSIX code only.
#include "ProcessGuards.h"
#include "ProgramRun.h"
#include "TestFiles.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &arguments,
    const RunOptions &options)
{
    const TempDir streams; // a folder of this run's own: tests run side by side
    const std::string outPath
        = options.OutputFile.empty() ? (streams.Path() / "stdout").string() : options.OutputFile;
    const std::string errPath = (streams.Path() / "stderr").string();
    // Nobody may not pass through the folders above the build (a private temporary checkout,
    // say): that run starts a copy of the program in this run's folder, which anyone may enter.
    const std::string started = options.AsNobody
        ? (streams.Path() / std::filesystem::path(program).filename()).string()
        : program;
    if (options.AsNobody) {
        std::error_code error;
        std::filesystem::copy_file(program, started, error);
        if (error)
            return {};
    }
    std::vector<char *> argv {const_cast<char *>(started.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    if (options.InputPipe && pipe(pipeEnds) != 0)
        return {};
    int outEnds[2] = {-1, -1};
    if (options.OutputClosed && pipe(outEnds) != 0)
        return {};
    if (options.OutputClosed)
        close(outEnds[0]); // nobody reads: a write fails, or ends the program by SIGPIPE
    const HangGuard guard;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = options.OutputClosed
            ? outEnds[1]
            : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        // As a shell would: a relative input file is found where the program runs.
        if (!options.Directory.empty() && chdir(options.Directory.c_str()) != 0)
            _exit(126);
        if (options.InputPipe) {
            if (dup2(pipeEnds[0], 0) < 0)
                _exit(126);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        } else if (options.InputFile) {
            const int in = open(options.InputFile->c_str(), O_RDONLY | O_CLOEXEC);
            if (in < 0 || dup2(in, 0) < 0)
                _exit(126);
        }
        for (const std::string &name : options.Unset)
            unsetenv(name.c_str());
        if (options.AsNobody && !BecomeNobody())
            _exit(77);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (options.OutputClosed)
        close(outEnds[1]);
    if (options.InputPipe) {
        close(pipeEnds[0]);
        // A program that stops reading closes the pipe: the write then fails instead of ending
        // the test binary.
        const auto previous = std::signal(SIGPIPE, SIG_IGN);
        const std::string &bytes = *options.InputPipe;
        for (std::size_t done = 0; child > 0 && done < bytes.size();) {
            const ssize_t wrote = write(pipeEnds[1], bytes.data() + done, bytes.size() - done);
            if (wrote <= 0)
                break; // the program stopped reading
            done += std::size_t(wrote);
        }
        close(pipeEnds[1]);
        std::signal(SIGPIPE, previous);
    }
    ProgramRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.Status = WEXITSTATUS(status);
    if (options.OutputFile.empty() && !options.OutputClosed)
        run.Out = ReadAll(outPath);
    run.Err = ReadAll(errPath);
    return run;
}
