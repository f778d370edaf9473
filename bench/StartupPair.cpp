// Start-up side by side: kestro-read's window to its first paint, and to its listing of a file
// given on the command line, against a Qt window with one label of Japanese text in the viewer's
// font, the three started in turn in one run, offscreen; medians of the wall time from process
// start to exit right after the paint, and of each process's peak memory.
//
// usage: kestro_bench_startup [RUNS] (31 by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Probe
{
    const char *Name;
    std::vector<std::string> Command;
    std::vector<double> Milliseconds;
    std::vector<double> PeakMiB;
};

bool RunOnce(Probe &probe)
{
    std::vector<char *> argv;
    for (std::string &word : probe.Command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    probe.Milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    probe.PeakMiB.push_back(double(usage.ru_maxrss) / 1024); // ru_maxrss is in KiB
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A runtime folder of the run's own, as a desktop session gives one.
    char runtime[] = "/tmp/kestro-startup-XXXXXX";
    if (!std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime))
        setenv("XDG_RUNTIME_DIR", runtime, 1);
    std::vector<Probe> probes = {
        {"one-label window", {KESTRO_PROBE_LABEL}, {}, {}},
        {"kestro-read, first paint", {KESTRO_PROBE_WINDOW}, {}, {}},
        {"kestro-read FILE, listed", {KESTRO_PROBE_WINDOW, KESTRO_EXAMPLES "/demo.seq"}, {}, {}},
    };
    // One warm-up round, not counted: the first start reads the libraries from the disk.
    for (Probe &probe : probes) {
        if (!RunOnce(probe)) {
            std::fprintf(stderr, "kestro_bench_startup: %s did not start\n", probe.Name);
            return 1;
        }
        probe.Milliseconds.clear();
        probe.PeakMiB.clear();
    }
    for (int run = 0; run < runs; ++run)
        for (Probe &probe : probes)
            if (!RunOnce(probe)) {
                std::fprintf(stderr, "kestro_bench_startup: %s failed\n", probe.Name);
                return 1;
            }
    const double baseTime = Median(probes[0].Milliseconds);
    const double baseMemory = Median(probes[0].PeakMiB);
    std::printf("%d runs each, in turn, offscreen; medians\n", runs);
    std::printf("%-28s %10s %8s %12s %8s\n", "", "ms", "ratio", "peak MiB", "ratio");
    for (const Probe &probe : probes) {
        const double time = Median(probe.Milliseconds);
        const double memory = Median(probe.PeakMiB);
        std::printf("%-28s %10.1f %7.2fx %12.1f %7.2fx\n", probe.Name, time, time / baseTime,
            memory, memory / baseMemory);
    }
    return 0;
}
