// What a test that starts or acts as another process needs: a watchdog against a hang, and a way
// to drop the right to read every file so that file permissions hold. One source per system
// (posix/, windows/).
#pragma once

#include <functional>
#include <string>

// Ends the test binary if the scope does not end within `seconds`: a read that waits on a FIFO or
// a device, or a child that never exits, fails the run instead of hanging it.
class HangGuard
{
public:
    explicit HangGuard(unsigned seconds = 120);
    ~HangGuard();
    HangGuard(const HangGuard &) = delete;
    HangGuard &operator=(const HangGuard &) = delete;
};

// How `attempt` went as a user without root's right to read every file.
enum class NobodyRun {
    Passed,
    Failed, // its expectations failed (printed where they failed)
    NotAllowed, // this process may not drop its rights, or the system has no such user
};

// Runs `attempt` as the unprivileged user "nobody", who must not be able to read `unreadable`:
// in a child process when this one is root, else right here (NotAllowed when this user reads it
// all the same). Linux only; elsewhere NotAllowed.
NobodyRun RunAsNobody(const std::string &unreadable, const std::function<void()> &attempt);

// Changes this process to the user "nobody"; false when not allowed. Linux only.
bool BecomeNobody();

// Whether this process, not being root, reads `path` although it has no read permission (as a user
// with the capability to read everything would). Linux only; false elsewhere.
bool ReadsWithoutPermission(const std::string &path);
// The same for writing into the folder `path`.
bool WritesWithoutPermission(const std::string &path);
