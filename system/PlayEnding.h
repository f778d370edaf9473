// What ends a program that plays sound, and its position line: the signals that end a program on
// Linux, the console's Ctrl+C, Ctrl+Break and closing on Windows. One source per system (posix/,
// windows/).
#pragma once

#include <cstdio>

namespace sys {

// From now on the requests are kept for WaitForEnding instead of ending the program. Called before
// the audio thread starts (on Linux it inherits the signal mask).
void TakeEndingRequests();

// Waits up to `milliseconds` for a request; its number (a signal on Linux, the console's event on
// Windows), or 0 when none came.
int WaitForEnding(int milliseconds);

// Ends the program as the request would have ended it had it not been taken: the shell sees an
// interrupted program.
[[noreturn]] void EndAsRequested(int request);

// Whether `stream` is a terminal that the position line, rewritten in place with a carriage
// return and an erase to the line's end, can be shown on.
bool ShowsPositionLine(std::FILE *stream);

} // namespace sys
