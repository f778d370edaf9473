// What makes the sound, as the transport and the views' renders reach it: FluidSynth with its
// drivers lives in a module of its own (sound/, kestro-sound), opened on the first Play or render,
// so that a window which never plays never loads it. The module's one exported function returns
// the engine; nothing else crosses.
#pragma once

#include "PlayError.h"
#include "SongSound.h"
#include "export/OutputFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

// A sound set loaded and the live output over it: the synthesizer and its player.
class LiveSound
{
public:
    virtual ~LiveSound() = default; // silence first, as Stop

    // Plays `sound` from `fromTick`, stopping what played before; or why not.
    virtual std::optional<PlayError> Start(const SongSound &sound, std::int64_t fromTick) = 0;
    // Silence at once: the output closes, every voice stops, every channel is reset.
    virtual void Stop() = 0;
    // Moves on to `tick` while playing; false when FluidSynth refuses (see LivePlayer::Seek).
    [[nodiscard]] virtual bool Seek(std::int64_t tick) = 0;
    // Past the song's last event, and no note sounds any more.
    virtual bool Quiet() const = 0;
    // The song's tick the audio thread has played up to.
    virtual std::int64_t Tick() const = 0;
};

struct FileRenderRequest
{
    std::string File;
    std::string Output; // the WAV file, written as WriteFileInPlace writes
    int Track = 0; // 1..8: that track alone (beside the tempo); 0 for every track
    int FromBar = 1;
};

// A sound set read once into memory, from which each render loads a synthesizer of its own; any
// thread may render at once.
class SoundSetRenders
{
public:
    virtual ~SoundSetRenders() = default;
    // Reads the file, renders it with a synthesizer of its own and writes the WAV file. The error
    // names the file, the sound set or the output, with the reason; none when it was written.
    virtual std::optional<WriteError> Render(const FileRenderRequest &request) const = 0;
};

class SoundEngine
{
public:
    // Loads `soundSet` (empty for the one at `defaultSet`) for live playing, with the errors of
    // Synthesizer::Load.
    virtual std::variant<std::unique_ptr<LiveSound>, PlayError> Live(
        const std::string &soundSet, const std::string &defaultSet) const = 0;
    // Reads `soundSet` (empty for the default) for renders, with the errors of Synthesizer::Read.
    virtual std::variant<std::shared_ptr<const SoundSetRenders>, PlayError> Renders(
        const std::string &soundSet) const = 0;

protected:
    ~SoundEngine() = default; // the module's own, for the program's life
};

// The module's one exported function: `extern "C" const SoundEngine *KestroSoundEngine()`.
inline constexpr const char *kSoundEngineFunction = "KestroSoundEngine";
using SoundEngineFunction = const SoundEngine *();

// The engine, from the module opened on the first call (beside the program, else at its installed
// place), or NoSound naming what is missing or does not load. Any thread may ask.
std::variant<const SoundEngine *, PlayError> TheSoundEngine();
