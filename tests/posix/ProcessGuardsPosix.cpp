// The watchdog and the drop of privileges on Linux. This file holds POSIX code only.
#include "ProcessGuards.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

HangGuard::HangGuard(unsigned seconds)
{
    alarm(seconds); // SIGALRM ends the process
}

HangGuard::~HangGuard()
{
    alarm(0);
}

bool BecomeNobody()
{
    constexpr int kNobody = 65534;
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

bool ReadsWithoutPermission(const std::string &path)
{
    return geteuid() != 0 && access(path.c_str(), R_OK) == 0;
}

bool WritesWithoutPermission(const std::string &path)
{
    return geteuid() != 0 && access(path.c_str(), W_OK) == 0;
}

NobodyRun RunAsNobody(const std::string &unreadable, const std::function<void()> &attempt)
{
    if (geteuid() != 0) {
        if (ReadsWithoutPermission(unreadable))
            return NobodyRun::NotAllowed;
        attempt();
        return testing::Test::HasFailure() ? NobodyRun::Failed : NobodyRun::Passed;
    }
    // Root reads everything: the attempt runs in a child that has become "nobody"; its failed
    // expectations are printed there and fail it.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return NobodyRun::NotAllowed;
    if (child == 0) {
        if (!BecomeNobody())
            _exit(77);
        attempt();
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return NobodyRun::Failed;
    if (WEXITSTATUS(status) == 77)
        return NobodyRun::NotAllowed;
    return WEXITSTATUS(status) == 0 ? NobodyRun::Passed : NobodyRun::Failed;
}
