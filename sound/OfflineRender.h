// The song rendered as fast as the machine allows, as FluidSynth's own file renderer does: the
// player's clock is the sound rendered, in periods of 64 frames.
#pragma once

#include "play/PlayError.h"
#include "play/SongSound.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class Synthesizer;

struct RenderRequest
{
    std::int64_t FromTick = 0; // of the song
    // Whether the render ends once the last note has died away after the song's last event;
    // without, it ends when FluidSynth's player ends, a few seconds after the last event, as
    // FluidSynth's command line does.
    bool Tail = true;
    // The render ends after this many frames at most; 0: only LongestFrames bounds it.
    std::int64_t MaxFrames = 0;
};

// The most frames a render can make, whatever the sound: the song from the start to its last
// event, then the longest the last notes and the effects may take to die away.
std::int64_t LongestFrames(const SongSound &sound, const RenderRequest &request);

// Renders, handing each period of 64 stereo frames at kSampleRate (left and right interleaved, from
// -1 to 1) to `take` as it is made, never more than LongestFrames. The synthesizer is reset before
// and after, and must play nothing else meanwhile.
void RenderSongTo(Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request,
    const std::function<void(std::span<const float> period)> &take);

// The whole render in memory.
std::vector<float> RenderSong(
    Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request = {});

// Where a render's WAV file goes: its bytes in order, then its header again once the sizes are
// known. Each returns false to stop the render (the output keeps why).
class WavOutput
{
public:
    virtual ~WavOutput() = default;
    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    virtual bool Rewrite(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
};

// The most frames of 16-bit stereo a WAV file holds: its sizes are 32-bit numbers of bytes.
inline constexpr std::int64_t kMaxWavFrames = (0xFFFFFFFFLL - 36) / 4;

enum class WavRender {
    Written,
    TooLong, // refused before a byte was written: the render could pass kMaxWavFrames
    Stopped, // the output refused a piece
};

// The render as a 16-bit stereo WAV file, written as it is made in pieces of 64 KiB at most,
// whatever the song's length.
WavRender RenderWav(Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request,
    WavOutput &output);

// Why a render of `song` (the song's file) is refused as TooLong.
PlayError TooLongError(
    const SongSound &sound, const RenderRequest &request, const std::string &song);
