// Linux's side of PlayEnding.h: SIGINT, SIGTERM, SIGHUP and SIGQUIT. This file holds POSIX code
// only.
#include "system/PlayEnding.h"

#include <csignal>
#include <ctime>
#include <initializer_list>
#include <unistd.h>

namespace sys {

namespace {

sigset_t Ending()
{
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&ending, signal);
    return ending;
}

} // namespace

void TakeEndingRequests()
{
    // Taken by the main thread alone: the audio thread inherits the mask.
    const sigset_t ending = Ending();
    sigprocmask(SIG_BLOCK, &ending, nullptr);
}

int WaitForEnding(int milliseconds)
{
    const sigset_t ending = Ending();
    const timespec wait {milliseconds / 1000, long(milliseconds % 1000) * 1'000'000};
    const int signal = sigtimedwait(&ending, nullptr, &wait);
    return signal > 0 ? signal : 0;
}

void EndAsRequested(int request)
{
    std::signal(request, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, request);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(request);
    _exit(128 + request);
}

bool ShowsPositionLine(std::FILE *stream)
{
    return isatty(fileno(stream)) == 1;
}

} // namespace sys
