// FluidSynth with a General MIDI sound set loaded: what both the live player and the offline render
// play through. Loading a large set takes a while (FluidR3 is 140 MB): do it off a GUI's thread.
#pragma once

#include "PlayError.h"
#include "options/DefaultSoundSet.h"

#include <memory>
#include <string>
#include <variant>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

// Every render and the live output run at this rate, in frames per second.
inline constexpr int kSampleRate = 44100;

class Synthesizer
{
public:
    ~Synthesizer();
    Synthesizer(const Synthesizer &) = delete;
    Synthesizer &operator=(const Synthesizer &) = delete;

    // Loads `soundSet` (a .sf2 or .sf3 file; empty for the one at `defaultSet`). Errors:
    // NoSoundSet when the default is missing, SoundSet with the file's name and why when it does
    // not load.
    static std::variant<std::unique_ptr<Synthesizer>, PlayError> Load(
        const std::string &soundSet, const std::string &defaultSet = kDefaultSoundSet);

    const std::string &SoundSet() const { return FSoundSet; }
    fluid_settings_t *Settings() const { return FSettings; }
    fluid_synth_t *Synth() const { return FSynth; }

    // Silences every voice at once and puts every channel back as at the start.
    void Reset();

private:
    Synthesizer() = default;

    std::string FSoundSet;
    fluid_settings_t *FSettings = nullptr;
    fluid_synth_t *FSynth = nullptr;
};
