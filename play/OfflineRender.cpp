#include "OfflineRender.h"

#include "Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <fluidsynth.h>

namespace {

constexpr int kPeriod = 64; // frames per call, as FluidSynth's file renderer
constexpr double kLongestTail = 60; // seconds after the last event at most
constexpr int kQuietPeriods = 8; // 11.6 ms below the least step of 16 bits: died away

// Whether a period is at most the least step of 16 bits.
bool Silent(std::span<const float> period)
{
    return std::all_of(period.begin(), period.end(),
        [](float sample) { return std::fabs(sample) * 32768 < 1.5F; });
}

} // namespace

std::vector<float> RenderSong(
    Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request)
{
    fluid_synth_t *synth = synthesizer.Synth();
    synthesizer.Reset();
    fluid_player_t *player = new_fluid_player(synth);
    std::vector<float> samples;
    if (!player)
        return samples;
    if (fluid_player_add_mem(player, sound.Smf.data(), sound.Smf.size()) != FLUID_OK) {
        delete_fluid_player(player);
        return samples;
    }
    const double seconds
        = SecondsAt(sound, std::max<std::int64_t>(sound.EndTick - request.FromTick, 0));
    samples.reserve(std::size_t((seconds + 3) * kSampleRate) * 2);
    // Before the start: a playing player refuses a seek until its first period has read the file.
    if (request.FromTick > 0)
        fluid_player_seek(player, int(request.FromTick * sound.TickScale));
    fluid_player_play(player);

    float period[kPeriod * 2];
    const auto renderPeriod = [&] {
        fluid_synth_write_float(synth, kPeriod, period, 0, 2, period, 1, 2);
        samples.insert(samples.end(), period, period + kPeriod * 2);
    };
    // FluidSynth's player goes on for a few seconds after the last event, for the notes to fade;
    // the render ends instead once the last note has died away: no voice left, or a run of
    // periods below the least step of 16 bits.
    const std::int64_t end = sound.EndTick * sound.TickScale;
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING
        && !(request.Tail && fluid_player_get_current_tick(player) > end))
        renderPeriod();
    if (request.Tail) {
        const auto longest = samples.size() + std::size_t(kLongestTail * kSampleRate) * 2;
        int quiet = 0;
        while (samples.size() < longest && fluid_synth_get_active_voice_count(synth) > 0
            && quiet < kQuietPeriods) {
            renderPeriod();
            quiet = Silent(period) ? quiet + 1 : 0;
        }
        // What the last voices leave in the effects dies away too.
        for (int i = 0; i < kQuietPeriods && samples.size() < longest; ++i) {
            renderPeriod();
            if (Silent(period))
                break;
        }
    }
    fluid_player_stop(player);
    delete_fluid_player(player);
    synthesizer.Reset();
    return samples;
}

std::vector<std::int16_t> ToPcm16(std::span<const float> samples)
{
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        const float scaled = std::nearbyint(sample * 32768.0F);
        return std::int16_t(std::clamp(scaled, -32768.0F, 32767.0F));
    });
    return pcm;
}
