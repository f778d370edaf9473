#include "LivePlayer.h"

#include "FluidLog.h"
#include "Synthesizer.h"
#include "system/AudioSystem.h"

#include <cstring>
#include <fluidsynth.h>

LivePlayer::LivePlayer(Synthesizer &synthesizer)
    : FSynthesizer(synthesizer)
{ }

LivePlayer::~LivePlayer()
{
    Stop();
}

std::optional<PlayError> LivePlayer::Start(const SongSound &sound, std::int64_t fromTick)
{
    Stop();
    KeepFluidLog();
    FScale = sound.TickScale;
    FEndTick = sound.EndTick;
    FPlayer = new_fluid_player(FSynthesizer.Synth());
    if (!FPlayer) {
        Stop();
        return PlayError {PlayError::TKind::NoOutput, "sound output", TakeFluidLog()};
    }
    // The player takes any bytes and reads them only on the audio thread, where a file it cannot
    // read would end the song in silence: what is no MIDI file at all is refused here, by the
    // mark FluidSynth knows a MIDI file by.
    if (sound.Smf.size() < 4 || std::memcmp(sound.Smf.data(), "MThd", 4) != 0) {
        Stop();
        return PlayError {PlayError::TKind::Refused, "MIDI file", "not a Standard MIDI File"};
    }
    if (fluid_player_add_mem(FPlayer, sound.Smf.data(), sound.Smf.size()) != FLUID_OK) {
        std::string reason = TakeFluidLog();
        Stop();
        return PlayError {PlayError::TKind::Refused, "MIDI file",
            reason.empty() ? "FluidSynth's player did not take it" : reason};
    }
    // Before the start: a playing player refuses a seek until its first period has read the
    // file. Time passes only as the audio thread renders, from its first buffer.
    if (fromTick > 0)
        fluid_player_seek(FPlayer, int(fromTick * FScale));
    fluid_player_play(FPlayer);

    std::string why;
    TakeFluidLog();
    for (const auto &[driver, title] : sys::AudioDrivers()) {
        fluid_settings_setstr(FSynthesizer.Settings(), "audio.driver", driver);
        FDriver = new_fluid_audio_driver(FSynthesizer.Settings(), FSynthesizer.Synth());
        if (FDriver) {
            TakeFluidLog();
            return std::nullopt;
        }
        std::string reason = TakeFluidLog();
        if (reason.empty())
            reason = "failed";
        why += (why.empty() ? "" : "; ") + std::string(title) + ": " + reason;
    }
    Stop();
    return PlayError {PlayError::TKind::NoOutput, "sound output", why};
}

void LivePlayer::Stop()
{
    // The audio thread ends first: nothing more is rendered or heard, and the player and the
    // synthesizer are the caller's alone again.
    if (FDriver) {
        delete_fluid_audio_driver(FDriver);
        FDriver = nullptr;
    }
    if (FPlayer) {
        fluid_player_stop(FPlayer);
        delete_fluid_player(FPlayer);
        FPlayer = nullptr;
        FSynthesizer.Reset();
    }
}

bool LivePlayer::Seek(std::int64_t tick)
{
    return FPlayer && fluid_player_seek(FPlayer, int(tick * FScale)) == FLUID_OK;
}

bool LivePlayer::Finished() const
{
    return !FPlayer || fluid_player_get_status(FPlayer) == FLUID_PLAYER_DONE;
}

bool LivePlayer::Quiet() const
{
    // FluidSynth's player itself ends a few seconds after the last event.
    return (Finished() || Tick() > FEndTick)
        && fluid_synth_get_active_voice_count(FSynthesizer.Synth()) == 0;
}

std::int64_t LivePlayer::Tick() const
{
    return FPlayer ? fluid_player_get_current_tick(FPlayer) / FScale : 0;
}
