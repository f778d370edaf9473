// Linux's side of AudioSystem.h; this file holds POSIX code only.
#include "system/AudioSystem.h"

#include <dlfcn.h>

namespace sys {

namespace {

// PulseAudio (which PipeWire also serves), then the ALSA device.
constexpr AudioDriver kDrivers[] = {
    {"pulseaudio", "PulseAudio"},
    {"alsa", "ALSA"},
};

// ALSA's error handler, as its library declares it.
using AlsaErrorHandler = void (*)(const char *, int, const char *, int, const char *, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

// ALSA's library prints its own steps on standard error when a device does not open.
void DropAlsa(const char *, int, const char *, int, const char *, ...) { }

} // namespace

std::span<const AudioDriver> AudioDrivers()
{
    return kDrivers;
}

AudioBuffer LiveAudioBuffer()
{
    // Two periods of 512 frames, 23 ms as FluidSynth's sixteen of 64, written to the server an
    // eighth as often.
    return {512, 2};
}

void QuietSystemAudio()
{
    // ALSA's library is FluidSynth's, not ours: it is looked up where FluidSynth's loading put
    // it, among the program's libraries or as one loaded on its own, and never loaded here.
    void *set = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler");
    if (!set) {
        if (void *alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
            set = dlsym(alsa, "snd_lib_error_set_handler");
            dlclose(alsa);
        }
    }
    if (set)
        reinterpret_cast<SetAlsaErrorHandler>(set)(DropAlsa);
}

} // namespace sys
