// Why a song could not be heard: what the error is about, and why, as the user is told.
#pragma once

#include <string>

struct PlayError
{
    enum class TKind {
        File, // the song's file could not be read
        NoSoundSet, // no sound set at the default place
        SoundSet, // the sound set chosen did not load
        NoOutput, // no sound server or device took the sound
        Output, // the rendered file could not be written
        TooLong, // the render could pass the 4 GiB of a WAV file
    };

    TKind Kind = TKind::File;
    std::string Name; // the file, the sound set, or "sound output"
    std::string Reason;
};

// What the window and kestro-play say when the default sound set is missing; each ends it with
// its own way to choose one ("Sounds…", "--soundfont").
inline constexpr const char *kNoSoundSetText = "No General MIDI sound set: install "
                                               "timgm6mb-soundfont or fluid-soundfont-gm, or "
                                               "choose one with ";
