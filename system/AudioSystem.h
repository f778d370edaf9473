// What the live sound output is on this system: FluidSynth's audio drivers in the order they are
// tried, the buffer they play through, and the system's own sound library kept quiet. Data and
// the system's API only: the playback layer sets these on FluidSynth itself. One source per system
// (posix/, windows/).
#pragma once

#include <span>

namespace sys {

struct AudioDriver
{
    const char *Name; // FluidSynth's name of the driver
    const char *Title; // as an error names it
};

// The drivers, the first tried first.
std::span<const AudioDriver> AudioDrivers();

// The live output's buffer: `Periods` periods of `PeriodSize` frames.
struct AudioBuffer
{
    int PeriodSize;
    int Periods;
};

AudioBuffer LiveAudioBuffer();

// The system's sound library prints nothing of its own on standard error: FluidSynth says what
// failed. Called once FluidSynth's library is loaded (and with it the system's), before any
// driver is made; nothing happens when the system's library is not loaded.
void QuietSystemAudio();

} // namespace sys
