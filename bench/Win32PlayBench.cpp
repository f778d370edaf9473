// Playback in the Windows build (under Wine in this project): from Start to the first buffer that
// holds the first note, through FluidSynth's Windows drivers (waveOut first), the sound set
// loaded; the median of repeated runs, for comparison with PlayBench.cpp's
// BM_PlayToFirstSoundingBuffer on Linux. The sound set is the first argument, else the default.
#include "play/SongSound.h"
#include "sound/LivePlayer.h"
#include "sound/Synthesizer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fluidsynth.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 10;

SongSound DemoSound()
{
    std::ifstream in(KESTRO_EXAMPLES "/demo.seq", std::ios::binary);
    const std::vector<char> file {std::istreambuf_iterator<char>(in), {}};
    auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const int length = int(std::min<std::size_t>(file.size(), seqfile::kImageSize));
    std::copy_n(file.begin(), length, image->begin());
    if (length < seqfile::kImageSize)
        (*image)[std::size_t(length)] = 0xFF;
    return SoundOfImage(*image, length);
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

int main(int argc, char **argv)
{
    auto loaded = Synthesizer::Load(argc > 1 ? argv[1] : "");
    if (auto *error = std::get_if<PlayError>(&loaded)) {
        std::fprintf(stderr, "%s: %s\n", error->Name.c_str(), error->Reason.c_str());
        return 1;
    }
    Synthesizer &synthesizer = *std::get<std::unique_ptr<Synthesizer>>(loaded);
    const SongSound sound = DemoSound(); // a note at tick 0
    LivePlayer player(synthesizer);
    std::vector<double> times;
    std::vector<double> moving;
    std::string driver;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        if (const auto error = player.Start(sound)) {
            std::fprintf(stderr, "no sound output: %s\n", error->Reason.c_str());
            return 1;
        }
        while (fluid_synth_get_active_voice_count(synthesizer.Synth()) == 0
            && Clock::now() - start < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        times.push_back(Milliseconds(Clock::now() - start));
        while (player.Tick() == 0 && Clock::now() - start < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        moving.push_back(Milliseconds(Clock::now() - start));
        // The drivers are tried in turn and the one that played is the last one set.
        char name[64] = {};
        fluid_settings_copystr(synthesizer.Settings(), "audio.driver", name, sizeof name);
        driver = name;
        player.Stop();
    }
    std::sort(times.begin(), times.end());
    std::sort(moving.begin(), moving.end());
    std::printf("Play to the first buffer holding the first note (%s)  median %7.2f ms  min %7.2f "
                "ms  (%d runs)\n",
        driver.c_str(), times[times.size() / 2], times.front(), kRuns);
    std::printf("Play to the song's clock moving                                 median %7.2f ms\n",
        moving[moving.size() / 2]);
    return 0;
}
