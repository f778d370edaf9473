// A program started in the background with its standard error going to a file, so that a test
// can listen to what it does meanwhile, signal it and wait for its end. Killed if the test ends
// first.
#pragma once

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class BackgroundRun
{
public:
    BackgroundRun(const std::string &program, const std::vector<std::string> &arguments,
        const std::string &errors)
    {
        std::vector<char *> argv {const_cast<char *>(program.c_str())};
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        std::fflush(nullptr);
        FChild = fork();
        if (FChild == 0) {
            const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (err < 0 || dup2(err, 2) < 0)
                _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    BackgroundRun(const BackgroundRun &) = delete;
    BackgroundRun &operator=(const BackgroundRun &) = delete;
    ~BackgroundRun()
    {
        if (FChild > 0 && !FDone) {
            kill(FChild, SIGKILL);
            Wait();
        }
    }

    // The wait status, as waitpid gives it.
    int Wait()
    {
        if (!FDone) {
            waitpid(FChild, &FStatus, 0);
            FDone = true;
        }
        return FStatus;
    }

    void Signal(int signal) { kill(FChild, signal); }

private:
    pid_t FChild = -1;
    int FStatus = 0;
    bool FDone = false;
};
