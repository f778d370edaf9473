// Playback on any bytes taken as a file: the song played (the whole song, or one track alone) on
// its finer grid of ticks, its positions, and a short offline render through a real FluidSynth
// with the small General MIDI set, written as a WAV file. Whatever the file describes, the numbers
// stay in their ranges, a render stays within what a WAV file holds or is refused before a byte,
// and the bytes written are a WAV file whose sizes tell what follows its header.
#include "export/SongExport.h"
#include "format/Limits.h"
#include "play/PlayPosition.h"
#include "play/SongSound.h"
#include "sound/OfflineRender.h"
#include "sound/Synthesizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

namespace {

// A render long enough to pass a few notes' starts, short enough for milliseconds an input.
constexpr std::int64_t kFramesPerInput = 2048;
constexpr const char *kSoundSet = "/usr/share/sounds/sf2/TimGM6mb.sf2";

void Check(bool holds, const char *what, const std::string &detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "kestro-fuzz-play: property violated: %s %s\n", what, detail.c_str());
    std::abort();
}

std::uint32_t Little32(const std::vector<std::uint8_t> &bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8
        | std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

// The WAV file in memory, checking that the header is the only thing written again.
class MemoryWav : public WavOutput
{
public:
    bool Write(std::span<const std::uint8_t> bytes) override
    {
        Check(bytes.size() <= 1 << 16, "a piece of at most 64 KiB");
        Bytes.insert(Bytes.end(), bytes.begin(), bytes.end());
        return true;
    }
    bool Rewrite(std::uint64_t offset, std::span<const std::uint8_t> bytes) override
    {
        Check(offset == 0 && bytes.size() == 44 && Bytes.size() >= 44, "only the header again");
        std::copy(bytes.begin(), bytes.end(), Bytes.begin());
        ++Rewrites;
        return true;
    }

    std::vector<std::uint8_t> Bytes;
    int Rewrites = 0;
};

Synthesizer &TheSynthesizer()
{
    // Loaded once: a sound set takes far longer to load than an input to run.
    static const std::unique_ptr<Synthesizer> synthesizer = [] {
        auto loaded = Synthesizer::Load(kSoundSet);
        if (auto *error = std::get_if<PlayError>(&loaded)) {
            std::fprintf(
                stderr, "kestro-fuzz-play: %s: %s\n", error->Name.c_str(), error->Reason.c_str());
            std::exit(1);
        }
        return std::move(std::get<std::unique_ptr<Synthesizer>>(loaded));
    }();
    return *synthesizer;
}

void CheckSound(const SongSound &sound, const SongSound &timing)
{
    Check(sound.TickScale >= 1, "a tick scale of 1 at least");
    Check(std::int64_t(sound.Division) * sound.TickScale <= seqfile::kMaxResolution,
        "a division a file can hold");
    Check(sound.TickScale == 1 || sound.EndTick * sound.TickScale <= (1 << 30),
        "FluidSynth's ticks within a signed 32-bit number", std::to_string(sound.EndTick));
    Check(sound.EndTick >= 0 && sound.MeasureTicks > 0 && sound.QuarterMicroseconds > 0,
        "an end, a measure and a tempo");
    Check(timing.TickScale == sound.TickScale && timing.EndTick == sound.EndTick
            && timing.Division == sound.Division
            && timing.QuarterMicroseconds == sound.QuarterMicroseconds
            && timing.MeasureTicks == sound.MeasureTicks && timing.Smf.empty(),
        "the timing alone is the timing of the song played");
    Check(sound.Smf.size() >= 14 && std::memcmp(sound.Smf.data(), "MThd", 4) == 0, "a MIDI file");
    // The last measure's number and start go back and forth (a measure shorter than a tick
    // starts on the tick after it).
    const int lastBar = BarAt(sound, sound.EndTick);
    Check(lastBar >= 1 && BarStart(sound, lastBar) <= sound.EndTick, "the last measure");
    Check(sound.MeasureTicks < 1 || BarAt(sound, BarStart(sound, lastBar)) == lastBar,
        "the last measure's start in that measure");
    Check(!PositionText(sound, sound.EndTick).empty(), "a position text");
}

void CheckRender(const SongSound &sound, const RenderRequest &request)
{
    MemoryWav wav;
    const WavRender result = RenderWav(TheSynthesizer(), sound, request, wav);
    const std::int64_t longest = LongestFrames(sound, request);
    if (longest > kMaxWavFrames) {
        Check(result == WavRender::TooLong && wav.Bytes.empty(),
            "a render past a WAV file's size refused before a byte");
        return;
    }
    Check(result == WavRender::Written, "a render written");
    Check(wav.Bytes.size() >= 44 && wav.Rewrites == 1, "a header, written again once");
    const std::size_t data = wav.Bytes.size() - 44;
    Check(std::memcmp(wav.Bytes.data(), "RIFF", 4) == 0
            && std::memcmp(wav.Bytes.data() + 36, "data", 4) == 0,
        "a WAV file's header");
    Check(Little32(wav.Bytes, 40) == data && Little32(wav.Bytes, 4) == data + 36,
        "sizes that tell the bytes after the header");
    Check(data % 4 == 0 && std::int64_t(data / 4) <= request.MaxFrames,
        "whole frames, no more than asked for", std::to_string(data));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The image as ReadImage leaves it: the file's first bytes, then 0xFF where it ended, zeros.
    const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const int length = int(std::min<std::size_t>(size, seqfile::kImageSize));
    std::copy_n(data, length, image->data());
    if (length < seqfile::kImageSize)
        (*image)[std::size_t(length)] = 0xFF;
    // The input's last byte chooses the solo (0: the whole song) and the measure to start from.
    const std::uint8_t last = size > 0 ? data[size - 1] : 0;
    const int onlyTrack = last % 9;
    const SongSound sound = SoundOfImage(*image, length, onlyTrack);
    CheckSound(sound, TimingOfImage(*image, length, onlyTrack));

    RenderRequest request;
    request.FromTick = std::min(BarStart(sound, 1 + last / 9 % 4), sound.EndTick);
    request.MaxFrames = kFramesPerInput;
    CheckRender(sound, request);
    return 0;
}
