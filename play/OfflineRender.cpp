#include "OfflineRender.h"

#include "Synthesizer.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <fluidsynth.h>

namespace {

constexpr int kPeriod = 64; // frames per call, as FluidSynth's file renderer
constexpr double kLongestTail = 60; // seconds after the last event at most
constexpr int kQuietPeriods = 8; // 11.6 ms below the least step of 16 bits: died away

// A sample as a 16-bit integer: rounded to the nearest, clipped.
std::int16_t Pcm16(float sample)
{
    return std::int16_t(std::clamp(std::nearbyint(sample * 32768.0F), -32768.0F, 32767.0F));
}

// Room for the render: the song from the start, and a few seconds of tail.
std::size_t ExpectedSamples(const SongSound &sound, const RenderRequest &request)
{
    const double seconds
        = SecondsAt(sound, std::max<std::int64_t>(sound.EndTick - request.FromTick, 0));
    return std::size_t((seconds + 3) * kSampleRate) * 2;
}

// Whether a period is at most the least step of 16 bits.
bool Silent(std::span<const float> period)
{
    return std::all_of(period.begin(), period.end(),
        [](float sample) { return std::fabs(sample) * 32768 < 1.5F; });
}

} // namespace

void RenderSongTo(Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request,
    const std::function<void(std::span<const float> period)> &take)
{
    fluid_synth_t *synth = synthesizer.Synth();
    synthesizer.Reset();
    fluid_player_t *player = new_fluid_player(synth);
    if (!player)
        return;
    if (fluid_player_add_mem(player, sound.Smf.data(), sound.Smf.size()) != FLUID_OK) {
        delete_fluid_player(player);
        return;
    }
    // Before the start: a playing player refuses a seek until its first period has read the file.
    if (request.FromTick > 0)
        fluid_player_seek(player, int(request.FromTick * sound.TickScale));
    fluid_player_play(player);

    float period[kPeriod * 2];
    std::int64_t frames = 0;
    const auto renderPeriod = [&] {
        fluid_synth_write_float(synth, kPeriod, period, 0, 2, period, 1, 2);
        frames += kPeriod;
        take(period);
    };
    // FluidSynth's player goes on for a few seconds after the last event, for the notes to fade;
    // the render ends instead once the last note has died away: no voice left, or a run of
    // periods below the least step of 16 bits.
    const std::int64_t end = sound.EndTick * sound.TickScale;
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING
        && !(request.Tail && fluid_player_get_current_tick(player) > end))
        renderPeriod();
    if (request.Tail) {
        const std::int64_t longest = frames + std::int64_t(kLongestTail * kSampleRate);
        int quiet = 0;
        while (frames < longest && fluid_synth_get_active_voice_count(synth) > 0
            && quiet < kQuietPeriods) {
            renderPeriod();
            quiet = Silent(period) ? quiet + 1 : 0;
        }
        // What the last voices leave in the effects dies away too.
        for (quiet = 0; quiet < kQuietPeriods && frames < longest;) {
            renderPeriod();
            quiet = Silent(period) ? quiet + 1 : 0;
        }
    }
    fluid_player_stop(player);
    delete_fluid_player(player);
    synthesizer.Reset();
}

std::vector<float> RenderSong(
    Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request)
{
    std::vector<float> samples;
    samples.reserve(ExpectedSamples(sound, request));
    RenderSongTo(synthesizer, sound, request, [&samples](std::span<const float> period) {
        samples.insert(samples.end(), period.begin(), period.end());
    });
    return samples;
}

std::vector<std::uint8_t> RenderWav(
    Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request)
{
    std::vector<std::uint8_t> wav = WavHeader(0, kSampleRate, 2);
    const std::size_t header = wav.size();
    wav.reserve(header + ExpectedSamples(sound, request) * 2);
    RenderSongTo(synthesizer, sound, request, [&wav](std::span<const float> period) {
        for (const float sample : period) {
            const auto value = std::uint16_t(Pcm16(sample));
            wav.push_back(std::uint8_t(value));
            wav.push_back(std::uint8_t(value >> 8));
        }
    });
    const std::vector<std::uint8_t> sized
        = WavHeader(std::uint32_t(wav.size() - header), kSampleRate, 2);
    std::copy(sized.begin(), sized.end(), wav.begin());
    return wav;
}

std::vector<std::int16_t> ToPcm16(std::span<const float> samples)
{
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), Pcm16);
    return pcm;
}
