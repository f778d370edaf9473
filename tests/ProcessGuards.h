// What a test that starts or acts as another process needs: a watchdog against a hang, and a way
// to drop root so that file permissions hold.
#pragma once

#include <grp.h>
#include <unistd.h>

// Ends the test binary with SIGALRM if the scope does not end within `seconds`: a read that
// waits on a FIFO or a device, or a child that never exits, fails the run instead of hanging it.
class HangGuard
{
public:
    explicit HangGuard(unsigned seconds = 120) { alarm(seconds); }
    ~HangGuard() { alarm(0); }
    HangGuard(const HangGuard &) = delete;
    HangGuard &operator=(const HangGuard &) = delete;
};

// Changes to the unprivileged user "nobody", so that file permissions hold; false when not allowed.
inline bool BecomeNobody()
{
    constexpr int kNobody = 65534;
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}
