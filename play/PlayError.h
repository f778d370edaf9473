// Why a song could not be heard: what the error is about, and why, as the user is told.
#pragma once

#include <string>

struct PlayError
{
    enum class TKind {
        NoSoundSet, // no sound set at the default place
        SoundSet, // the sound set chosen did not load
        NoOutput, // no sound server or device took the sound
        Refused, // FluidSynth's player did not take the song's MIDI file
        TooLong, // the render could pass the 4 GiB of a WAV file
        NoSound, // the sound's module or a library it needs is missing or does not load
    };

    TKind Kind;
    std::string Name; // the sound set, "sound output", "MIDI file", or the sound's module
    std::string Reason;

    bool operator==(const PlayError &) const = default;
};

// What the window and kestro-play say when the default sound set is missing; each ends it with
// its own way to choose one ("Sounds…", "--soundfont").
inline constexpr const char *kNoSoundSetText = "No General MIDI sound set: install "
                                               "timgm6mb-soundfont or fluid-soundfont-gm, or "
                                               "choose one with ";

// What the window says when the sound's module or a library it needs is missing, before the
// system's words, which name the file.
inline constexpr const char *kNoSoundText = "Playback is not available: ";
