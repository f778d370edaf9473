// Windows' side of PlayEnding.h: the console's Ctrl+C and Ctrl+Break, its closing, the user's
// logging off and the system's shutting down. This file holds Windows code only.
#include "system/PlayEnding.h"

#include <atomic>
#include <io.h>

#include <windows.h>

namespace sys {

namespace {

HANDLE gRequested = nullptr; // set when a request came
std::atomic<DWORD> gRequest {0};

// Runs on a thread of the system's own. It never returns: after a close, log-off or shutdown
// event the system would end the process as soon as it did, before the sound was stopped; the
// main thread ends the process instead, at once.
BOOL WINAPI TakeRequest(DWORD event)
{
    DWORD none = 0;
    gRequest.compare_exchange_strong(none, event + 1);
    SetEvent(gRequested);
    Sleep(INFINITE);
    return TRUE;
}

} // namespace

void TakeEndingRequests()
{
    gRequested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(TakeRequest, TRUE);
}

int WaitForEnding(int milliseconds)
{
    if (WaitForSingleObject(gRequested, DWORD(milliseconds)) != WAIT_OBJECT_0)
        return 0;
    return int(gRequest.load());
}

void EndAsRequested(int)
{
    // What a console program ended by Ctrl+C ends with when it takes no request itself.
    ExitProcess(STATUS_CONTROL_C_EXIT);
}

bool ShowsPositionLine(std::FILE *stream)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (!GetConsoleMode(handle, &mode))
        return false;
    // The line is rewritten with the same escape sequences as on a Linux terminal.
    SetConsoleMode(handle, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    return true;
}

} // namespace sys
