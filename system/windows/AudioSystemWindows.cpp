// Windows' side of AudioSystem.h; this file holds Windows code only.
#include "system/AudioSystem.h"

namespace sys {

namespace {

// FluidSynth's own drivers of the system: waveOut first, the steadiest (also through Wine's
// PulseAudio driver), then WASAPI, then DirectSound.
constexpr AudioDriver kDrivers[] = {
    {"waveout", "waveOut"},
    {"wasapi", "WASAPI"},
    {"dsound", "DirectSound"},
};

} // namespace

std::span<const AudioDriver> AudioDrivers()
{
    return kDrivers;
}

AudioBuffer LiveAudioBuffer()
{
    // Eight periods of 512 frames (93 ms): fewer or shorter ones break up under load.
    return {512, 8};
}

// The system's sound API prints nothing on standard error.
void QuietSystemAudio() { }

} // namespace sys
