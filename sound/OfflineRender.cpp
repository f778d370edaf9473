#include "OfflineRender.h"

#include "Synthesizer.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <fluidsynth.h>
#include <string>

namespace {

constexpr int kPeriod = 64; // frames per call, as FluidSynth's file renderer
constexpr double kLongestTail = 60; // seconds after the last event at most
constexpr int kQuietPeriods = 8; // 11.6 ms below the least step of 16 bits: died away

// A sample as a 16-bit integer: rounded to the nearest, clipped.
std::int16_t Pcm16(float sample)
{
    return std::int16_t(std::clamp(std::nearbyint(sample * 32768.0F), -32768.0F, 32767.0F));
}

constexpr double kTailSlack = 1; // seconds for the player to pass the last event's tick

// Room for the render: the song from the start, and a few seconds of tail.
std::size_t ExpectedSamples(const SongSound &sound, const RenderRequest &request)
{
    const double seconds
        = SecondsAt(sound, std::max<std::int64_t>(sound.EndTick - request.FromTick, 0));
    return std::size_t((seconds + 3) * kSampleRate) * 2;
}

// "47 h 2 min 13 s", rounded down.
std::string HoursText(double seconds)
{
    const auto whole = std::int64_t(seconds);
    return std::to_string(whole / 3600) + " h " + std::to_string(whole / 60 % 60) + " min "
        + std::to_string(whole % 60) + " s";
}

// Whether a period is at most the least step of 16 bits.
bool Silent(std::span<const float> period)
{
    return std::all_of(period.begin(), period.end(),
        [](float sample) { return std::fabs(sample) * 32768 < 1.5F; });
}

} // namespace

std::int64_t LongestFrames(const SongSound &sound, const RenderRequest &request)
{
    const double seconds
        = SecondsAt(sound, std::max<std::int64_t>(sound.EndTick - request.FromTick, 0));
    return std::int64_t(std::ceil((seconds + kLongestTail + kTailSlack) * kSampleRate));
}

void RenderSongTo(Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request,
    const std::function<void(std::span<const float> period)> &take)
{
    const std::int64_t longest = request.MaxFrames > 0
        ? std::min(request.MaxFrames, LongestFrames(sound, request))
        : LongestFrames(sound, request);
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
    while (frames < longest && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING
        && !(request.Tail && fluid_player_get_current_tick(player) > end))
        renderPeriod();
    if (request.Tail) {
        const std::int64_t tailEnd
            = std::min(longest, frames + std::int64_t(kLongestTail * kSampleRate));
        int quiet = 0;
        while (frames < tailEnd && fluid_synth_get_active_voice_count(synth) > 0
            && quiet < kQuietPeriods) {
            renderPeriod();
            quiet = Silent(period) ? quiet + 1 : 0;
        }
        // What the last voices leave in the effects dies away too.
        for (quiet = 0; quiet < kQuietPeriods && frames < tailEnd;) {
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

WavRender RenderWav(Synthesizer &synthesizer, const SongSound &sound, const RenderRequest &request,
    WavOutput &output)
{
    if (LongestFrames(sound, request) > kMaxWavFrames)
        return WavRender::TooLong;
    std::vector<std::uint8_t> piece = WavHeader(0, kSampleRate, 2);
    constexpr std::size_t kPiece = 1 << 16;
    piece.reserve(kPiece);
    std::uint64_t dataBytes = 0;
    bool stopped = false;
    const auto flush = [&] {
        stopped = stopped || !output.Write(piece);
        piece.clear();
    };
    RenderSongTo(synthesizer, sound, request, [&](std::span<const float> period) {
        if (stopped)
            return; // the output failed: the render runs out unheard
        for (const float sample : period) {
            const auto value = std::uint16_t(Pcm16(sample));
            piece.push_back(std::uint8_t(value));
            piece.push_back(std::uint8_t(value >> 8));
        }
        dataBytes += period.size() * 2;
        if (piece.size() + kPeriod * 2 * 2 > kPiece) // room for the next period
            flush();
    });
    if (!stopped && !piece.empty())
        flush();
    if (stopped || !output.Rewrite(0, WavHeader(std::uint32_t(dataBytes), kSampleRate, 2)))
        return WavRender::Stopped;
    return WavRender::Written;
}

PlayError TooLongError(
    const SongSound &sound, const RenderRequest &request, const std::string &song)
{
    const double seconds = double(LongestFrames(sound, request)) / kSampleRate;
    return {PlayError::TKind::TooLong, song,
        "Too long for a WAV file: the render may last " + HoursText(seconds)
            + ", and a WAV file holds " + HoursText(double(kMaxWavFrames) / kSampleRate)
            + " at most"};
}
