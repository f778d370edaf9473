// The song played to the sound server or device through FluidSynth's own audio drivers: its audio
// thread renders and plays; the caller starts, stops and seeks, and reads the position that
// thread has reached. No call waits for the sound.
#pragma once

#include "play/PlayError.h"
#include "play/SongSound.h"

#include <cstdint>
#include <optional>

class Synthesizer;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;
typedef struct _fluid_player_t fluid_player_t;

class LivePlayer
{
public:
    // The synthesizer must outlive the player, and play nothing else meanwhile.
    explicit LivePlayer(Synthesizer &synthesizer);
    ~LivePlayer();
    LivePlayer(const LivePlayer &) = delete;
    LivePlayer &operator=(const LivePlayer &) = delete;

    // Plays `sound` from `fromTick`, stopping what played before. Refused when FluidSynth's player
    // does not take the MIDI file; NoOutput, saying why each driver failed, when no sound server
    // or device took it.
    std::optional<PlayError> Start(const SongSound &sound, std::int64_t fromTick = 0);
    // Silence at once: the output closes, every voice stops, every channel is reset.
    void Stop();
    // Moves on to `tick` while playing; what sounds is cut off. False when FluidSynth refuses: a
    // seek still pending, a tick past the file's last event (or any tick before the audio thread
    // has read the file), or nothing started.
    [[nodiscard]] bool Seek(std::int64_t tick);

    // Started and not stopped, including the tail after the song's last event.
    bool Active() const { return FDriver != nullptr; }
    // The player is past the song's last event.
    bool Finished() const;
    // Past the song's last event, and no note sounds any more.
    bool Quiet() const;
    // The song's tick the audio thread has played up to.
    std::int64_t Tick() const;

private:
    Synthesizer &FSynthesizer;
    fluid_player_t *FPlayer = nullptr;
    fluid_audio_driver_t *FDriver = nullptr;
    std::int64_t FEndTick = 0; // of the song
    int FScale = 1; // ticks of the file played per tick of the song
};
