// Many songs at once, whole processes: the catalogue of a folder of 1,000 generated songs against
// cat of the same files, and four renders by one kestro-play -d against the same four one after
// another. Both sides run in turn within each iteration; the counters are their medians and ratio.
#include "Fixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// Runs the program to its end, its output and messages to /dev/null: the seconds it took, or -1
// when it failed.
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
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0
        ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
        : -1;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A folder of `count` songs of 100 to 1,099 notes, in folders of 100 as a card holds them.
fs::path SongFolder(int count)
{
    const fs::path folder = fs::temp_directory_path() / "kestro-bench-archive";
    fs::remove_all(folder);
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "kestro-bench-archive/CARD%02d/SONG%04d.SEQ", i / 100, i);
        fs::create_directories((fs::temp_directory_path() / name).parent_path());
        WriteTempFile(name, NotesFile(100 + (i * 37) % 1000));
    }
    return folder;
}

void BM_CatalogAgainstCat(benchmark::State &state)
{
    const fs::path folder = SongFolder(1000);
    std::vector<std::string> cat = {"cat"};
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            cat.push_back(entry.path().string());
    }
    std::vector<double> ours;
    std::vector<double> theirs;
    for (auto _ : state) {
        ours.push_back(RunProcess({KESTRO_DUMP, "--catalog", "--json", folder.string()}));
        theirs.push_back(RunProcess(cat));
        if (ours.back() < 0 || theirs.back() < 0) {
            state.SkipWithError("a process failed");
            return;
        }
        state.SetIterationTime(ours.back());
    }
    state.counters["catalog_ms"] = Median(ours) * 1000;
    state.counters["cat_ms"] = Median(theirs) * 1000;
    state.counters["ratio"] = Median(ours) / Median(theirs);
}
BENCHMARK(BM_CatalogAgainstCat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_FourRendersAtOnceAgainstInTurn(benchmark::State &state)
{
    std::vector<std::string> songs;
    for (int i = 0; i < 4; ++i)
        songs.push_back(WriteTempFile(
            "kestro-bench-four-" + std::to_string(i) + ".seq", NotesFile(3000 + 1000 * i)));
    const fs::path out = fs::temp_directory_path() / "kestro-bench-four";
    fs::create_directories(out);
    std::vector<std::string> atOnce = {KESTRO_PLAY, "-d", out.string()};
    atOnce.insert(atOnce.end(), songs.begin(), songs.end());
    std::vector<double> ours;
    std::vector<double> theirs;
    for (auto _ : state) {
        ours.push_back(RunProcess(atOnce));
        double inTurn = 0;
        for (const std::string &song : songs) {
            const double one = RunProcess({KESTRO_PLAY, "-o", (out / "one.wav").string(), song});
            inTurn = one < 0 || inTurn < 0 ? -1 : inTurn + one;
        }
        theirs.push_back(inTurn);
        if (ours.back() < 0 || theirs.back() < 0) {
            state.SkipWithError("a render failed");
            return;
        }
        state.SetIterationTime(ours.back());
    }
    state.counters["at_once_ms"] = Median(ours) * 1000;
    state.counters["in_turn_ms"] = Median(theirs) * 1000;
    state.counters["ratio"] = Median(ours) / Median(theirs);
}
BENCHMARK(BM_FourRendersAtOnceAgainstInTurn)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
