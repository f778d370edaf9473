// FluidSynth with a General MIDI sound set loaded: what both the live player and the offline render
// play through. Loading a large set takes a while (FluidR3 is 140 MB): do it off a GUI's thread.
#pragma once

#include "options/DefaultSoundSet.h"
#include "play/PlayError.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

// Every render and the live output run at this rate, in frames per second.
inline constexpr int kSampleRate = 44100;

// A sound set's file read once into memory, for the synthesizers of a batch that renders on
// several threads: each loads it from here instead of the disk.
struct SoundSetFile
{
    std::string Path;
    std::vector<char> Bytes;
};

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

    // Reads `soundSet` (empty for the one at `defaultSet`) whole, with the errors of Load.
    static std::variant<std::shared_ptr<const SoundSetFile>, PlayError> Read(
        const std::string &soundSet, const std::string &defaultSet = kDefaultSoundSet);

    // Loads a sound set that Read read: the same sounds as Load gives from its file. Any thread may
    // load at once.
    static std::variant<std::unique_ptr<Synthesizer>, PlayError> LoadFrom(const SoundSetFile &file);

    const std::string &SoundSet() const { return FSoundSet; }
    fluid_settings_t *Settings() const { return FSettings; }
    fluid_synth_t *Synth() const { return FSynth; }

    // Silences every voice at once and puts every channel back as at the start.
    void Reset();

private:
    Synthesizer() = default;
    // A synthesizer set up for `path`, before its sound set is loaded.
    static std::variant<std::unique_ptr<Synthesizer>, PlayError> Made(const std::string &path);

    std::string FSoundSet;
    fluid_settings_t *FSettings = nullptr;
    fluid_synth_t *FSynth = nullptr;
};
