// The song rendered as fast as the machine allows, as FluidSynth's own file renderer does: the
// player's clock is the sound rendered, in periods of 64 frames.
#pragma once

#include "SongSound.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class Synthesizer;

struct RenderRequest
{
    std::int64_t FromTick = 0; // of the song
    // Whether the render ends once the last note has died away after the song's last event;
    // without, it ends when FluidSynth's player ends, a few seconds after the last event, as
    // FluidSynth's command line does.
    bool Tail = true;
};

// Renders, handing each period of 64 stereo frames at kSampleRate (left and right interleaved, from
// -1 to 1) to `take` as it is made. The synthesizer is reset before and after, and must play
// nothing else meanwhile.
void RenderSongTo(Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request,
    const std::function<void(std::span<const float> period)> &take);

// The whole render in memory.
std::vector<float> RenderSong(
    Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request = {});

// The render as a 16-bit stereo WAV file's bytes, each period converted as it is made.
std::vector<std::uint8_t> RenderWav(
    Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request = {});

// Samples as 16-bit integers: rounded to the nearest, clipped.
std::vector<std::int16_t> ToPcm16(std::span<const float> samples);
