// The watchdog on Windows; it has no user to drop to. This file holds Windows code only.
#include "ProcessGuards.h"

#include <cstdio>

#include <windows.h>

namespace {

// One watchdog thread at a time, armed by the outermost guard.
struct Watch
{
    HANDLE Disarmed;
    DWORD Seconds;
};
HANDLE gDisarmed = nullptr;
int gDepth = 0;

DWORD WINAPI Wait(void *parameter)
{
    const Watch watch = *static_cast<Watch *>(parameter);
    delete static_cast<Watch *>(parameter);
    if (WaitForSingleObject(watch.Disarmed, watch.Seconds * 1000) == WAIT_TIMEOUT) {
        std::fputs("HangGuard: the test did not end in time\n", stderr);
        std::fflush(stderr);
        ExitProcess(14); // as SIGALRM would end it
    }
    CloseHandle(watch.Disarmed);
    return 0;
}

} // namespace

HangGuard::HangGuard(unsigned seconds)
{
    if (gDepth++ > 0)
        return;
    gDisarmed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE thread
        = CreateThread(nullptr, 0, Wait, new Watch {gDisarmed, seconds}, 0, nullptr);
    if (thread)
        CloseHandle(thread);
}

HangGuard::~HangGuard()
{
    if (--gDepth == 0)
        SetEvent(gDisarmed); // the thread closes it
}

bool BecomeNobody()
{
    return false;
}

bool ReadsWithoutPermission(const std::string &)
{
    return false;
}

bool WritesWithoutPermission(const std::string &)
{
    return false;
}

NobodyRun RunAsNobody(const std::string &, const std::function<void()> &)
{
    return NobodyRun::NotAllowed;
}
