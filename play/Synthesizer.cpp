#include "Synthesizer.h"

#include "FluidLog.h"
#include "system/FileRead.h"

#include <cstdint>
#include <cstring>
#include <fluidsynth.h>

namespace {

// Why a sound set cannot be read, in the file reader's words, before FluidSynth tries: a FIFO or a
// device would block its read, a folder gives no useful message. Empty when it can be read;
// `missing` when nothing is under the name.
std::string Unreadable(const std::string &path, bool &missing)
{
    sys::FileReader file;
    std::string reason;
    missing = false;
    if (!file.Open(path, reason)) {
        missing = file.Missing();
        return reason;
    }
    // A sound set is a RIFF file (SoundFont 2 and 3, DLS): anything else is not tried, as the
    // loaders would only complain in their own words on standard error.
    std::uint8_t head[4] = {};
    std::size_t got = 0;
    if (!file.Read(head, sizeof head, got, reason))
        return reason;
    if (got != sizeof head || std::memcmp(head, "RIFF", 4) != 0)
        return "not a SoundFont file";
    return {};
}

} // namespace

Synthesizer::~Synthesizer()
{
    if (FSynth)
        delete_fluid_synth(FSynth);
    if (FSettings)
        delete_fluid_settings(FSettings);
}

std::variant<std::unique_ptr<Synthesizer>, PlayError> Synthesizer::Load(
    const std::string &soundSet, const std::string &defaultSet)
{
    KeepFluidLog();
    const std::string path = soundSet.empty() ? defaultSet : soundSet;
    bool missing = false;
    if (const std::string why = Unreadable(path, missing); !why.empty()) {
        if (soundSet.empty() && missing)
            return PlayError {PlayError::TKind::NoSoundSet, path, why};
        return PlayError {PlayError::TKind::SoundSet, path, why};
    }

    std::unique_ptr<Synthesizer> synthesizer(new Synthesizer);
    synthesizer->FSoundSet = path;
    fluid_settings_t *settings = new_fluid_settings();
    synthesizer->FSettings = settings;
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    // The player's clock is the sound rendered, live as offline: the position is what was heard
    // so far, and a render is the same however fast it runs.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    // The live output's buffer: two periods of 512 frames, 23 ms as FluidSynth's sixteen of 64,
    // written to the server an eighth as often.
    fluid_settings_setint(settings, "audio.period-size", 512);
    fluid_settings_setint(settings, "audio.periods", 2);
    TakeFluidLog();
    synthesizer->FSynth = new_fluid_synth(settings);
    if (!synthesizer->FSynth)
        return PlayError {PlayError::TKind::SoundSet, path, TakeFluidLog()};
    if (fluid_synth_sfload(synthesizer->FSynth, path.c_str(), 1) == FLUID_FAILED) {
        std::string why = TakeFluidLog();
        if (why.empty())
            why = "not a SoundFont file";
        return PlayError {PlayError::TKind::SoundSet, path, why};
    }
    TakeFluidLog();
    return synthesizer;
}

void Synthesizer::Reset()
{
    fluid_synth_all_sounds_off(FSynth, -1);
    fluid_synth_system_reset(FSynth);
}
