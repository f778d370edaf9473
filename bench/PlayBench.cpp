// Playback's speed: the offline render of the eight-track song against FluidSynth's own command
// line on the exported file, run in turn in one run; and how soon a Play sounds, with the sound
// set loaded, through a sound server of the benchmark's own.
#include "Fixtures.h"
#include "SoundServer.h"
#include "play/SongSound.h"
#include "sound/LivePlayer.h"
#include "sound/OfflineRender.h"
#include "sound/Synthesizer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fcntl.h>
#include <fluidsynth.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <variant>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

SongSound SoundOf(const Bytes &file)
{
    auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const int length = int(std::min<std::size_t>(file.size(), seqfile::kImageSize));
    std::copy_n(file.begin(), length, image->begin());
    if (length < seqfile::kImageSize)
        (*image)[std::size_t(length)] = 0xFF;
    return SoundOfImage(*image, length);
}

SongSound EightTrackSound()
{
    return SoundOf(EightTrackFile());
}

std::unique_ptr<Synthesizer> LoadDefault()
{
    auto loaded = Synthesizer::Load({});
    if (auto *synthesizer = std::get_if<std::unique_ptr<Synthesizer>>(&loaded))
        return std::move(*synthesizer);
    return nullptr;
}

// The render in memory: seconds of sound per second of the machine's time.
void BM_RenderEightTracks(benchmark::State &state)
{
    const SongSound sound = EightTrackSound();
    const std::unique_ptr<Synthesizer> synthesizer = LoadDefault();
    if (!synthesizer) {
        state.SkipWithError("no sound set");
        return;
    }
    double rendered = 0;
    for (auto _ : state) {
        const std::vector<float> samples = RenderSong(*synthesizer, sound);
        rendered += double(samples.size()) / 2 / kSampleRate;
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["x_real_time"] = benchmark::Counter(rendered, benchmark::Counter::kIsRate);
    state.counters["song_s"] = double(SecondsAt(sound, sound.EndTick));
}
BENCHMARK(BM_RenderEightTracks)->Unit(benchmark::kMillisecond)->MinTime(3.0);

double RunProcess(std::vector<std::string> arguments)
{
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0
        ? std::chrono::duration<double>(Clock::now() - start).count()
        : -1;
}

// kestro-play -o and fluidsynth -ni -F on kestro-export's file, whole processes (the sound set's
// load is in both), in turn within each iteration: the time is kestro-play's, the counters both
// medians' and their ratio.
void BM_RenderProcessAgainstFluidSynth(benchmark::State &state)
{
    const std::string song = WriteTempFile("kestro-bench-eight.seq", EightTrackFile());
    const std::string midi = "/tmp/kestro-bench-eight.mid";
    if (RunProcess({KESTRO_EXPORT, "-o", midi, song}) < 0) {
        state.SkipWithError("kestro-export failed");
        return;
    }
    std::vector<double> ours;
    std::vector<double> theirs;
    for (auto _ : state) {
        ours.push_back(RunProcess({KESTRO_PLAY, "-o", "/tmp/kestro-bench-ours.wav", song}));
        theirs.push_back(RunProcess({"fluidsynth", "-ni", "-F", "/tmp/kestro-bench-theirs.wav",
            "-r", "44100", kDefaultSoundSet, midi}));
        if (ours.back() < 0 || theirs.back() < 0) {
            state.SkipWithError("a render failed");
            return;
        }
        state.SetIterationTime(ours.back());
    }
    const auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    state.counters["kestro_play_ms"] = median(ours) * 1000;
    state.counters["fluidsynth_ms"] = median(theirs) * 1000;
    state.counters["ratio"] = median(ours) / median(theirs);
}
BENCHMARK(BM_RenderProcessAgainstFluidSynth)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

// With the sound set loaded: from Start to the first buffer that holds the first note (its voice
// is on once the audio thread has rendered it, and that buffer goes to the server next), and to
// the server having taken buffers (the song's clock moves on).
void BM_PlayToFirstSoundingBuffer(benchmark::State &state)
{
    const SoundServer server;
    if (!server.Running()) {
        state.SkipWithError("no sound server");
        return;
    }
    const std::unique_ptr<Synthesizer> synthesizer = LoadDefault();
    if (!synthesizer) {
        state.SkipWithError("no sound set");
        return;
    }
    // The demo: a note at tick 0.
    const std::string text = [] {
        std::string bytes;
        std::FILE *file = std::fopen(KESTRO_EXAMPLES "/demo.seq", "rb");
        for (int c; file && (c = std::fgetc(file)) != EOF;)
            bytes.push_back(char(c));
        if (file)
            std::fclose(file);
        return bytes;
    }();
    const SongSound sound = SoundOf(Bytes(text.begin(), text.end()));
    LivePlayer player(*synthesizer);
    double taken = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (player.Start(sound)) {
            state.SkipWithError("no sound output");
            return;
        }
        while (fluid_synth_get_active_voice_count(synthesizer->Synth()) == 0
            && Clock::now() - start < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        while (player.Tick() == 0 && Clock::now() - start < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        taken += std::chrono::duration<double>(Clock::now() - start).count();
        player.Stop();
    }
    state.counters["to_clock_moving_ms"]
        = benchmark::Counter(taken * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayToFirstSoundingBuffer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
