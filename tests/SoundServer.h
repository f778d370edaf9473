// A PulseAudio server of the test's own, in a temporary folder: a null sink whose monitor the test
// records, and PULSE_SERVER set in this process (and so in the programs it starts) to reach it.
// It runs as root too (PulseAudio then warns, but serves).
#pragma once

#include "TestFiles.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

class SoundServer
{
public:
    SoundServer(); // starts it and waits until it answers; Running() says whether it did
    ~SoundServer(); // ends it and restores PULSE_SERVER
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    bool Running() const { return FRunning; }
    // What it logged, to explain a failure to start.
    std::string Log() const;
    // The address a client is given: "unix:/tmp/.../native".
    const std::string &Address() const { return FAddress; }

    // Records the sink's monitor for `milliseconds`: 16-bit stereo samples at 44.1 kHz.
    std::vector<std::int16_t> Record(int milliseconds) const;

private:
    TempDir FDir;
    std::string FAddress;
    std::string FPreviousServer;
    bool FHadServer = false;
    pid_t FServer = -1;
    bool FRunning = false;
};
