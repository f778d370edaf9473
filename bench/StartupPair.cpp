// Start-up side by side: kestro-read's window to its first paint, and to its listing of a file
// given on the command line, against a Qt window with one label of Japanese text in the viewer's
// font, the three started in turn in one run, offscreen; medians of the wall time from process
// start to exit right after the paint, and of each process's peak memory.
//
// With --marks, each probe also notes the time at its steps (StartupProbe.cpp), and the medians
// of the phases between them are printed: where the time goes.
//
// usage: kestro_bench_startup [RUNS] [--marks] (31 runs by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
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
    std::map<std::string, std::vector<double>> Phases; // milliseconds, with --marks
};

// The file the probes note their steps in, with --marks; empty without.
std::string gMarks;

// The phases between the steps a probe noted, from `start` (the spawn) to `end` (its exit).
void ReadPhases(Probe &probe, std::chrono::steady_clock::time_point start,
    std::chrono::steady_clock::time_point end)
{
    std::map<std::string, double> at; // milliseconds after the spawn
    std::ifstream in(gMarks);
    std::string name;
    long long nanoseconds = 0;
    const auto startNs
        = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    while (in >> name >> nanoseconds)
        at[name] = double(nanoseconds - startNs) / 1e6;
    const double exit = std::chrono::duration<double, std::milli>(end - start).count();
    const char *last = at.count("listed") ? "listed" : "painted";
    if (!at.count("main") || !at.count("application") || !at.count("shown") || !at.count(last))
        return;
    probe.Phases["1 exec, loading, relocation, constructors"].push_back(at["main"]);
    probe.Phases["2 QApplication"].push_back(at["application"] - at["main"]);
    probe.Phases["3 the window made, shown"].push_back(at["shown"] - at["application"]);
    probe.Phases[std::string("4 shown to ") + last].push_back(at[last] - at["shown"]);
    probe.Phases["5 exit"].push_back(exit - at[last]);
}

bool RunOnce(Probe &probe)
{
    if (!gMarks.empty())
        std::fclose(std::fopen(gMarks.c_str(), "w"));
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
    const auto end = std::chrono::steady_clock::now();
    probe.Milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    if (!gMarks.empty())
        ReadPhases(probe, start, end);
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
    int runs = 31;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--marks") == 0)
            gMarks = "/tmp/kestro-startup-marks-" + std::to_string(getpid());
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    if (!gMarks.empty())
        setenv("KESTRO_STARTUP_MARKS", gMarks.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A runtime folder of the run's own, as a desktop session gives one.
    char runtime[] = "/tmp/kestro-startup-XXXXXX";
    if (!std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime))
        setenv("XDG_RUNTIME_DIR", runtime, 1);
    std::vector<Probe> probes = {
        {"one-label window", {KESTRO_PROBE_LABEL}, {}, {}, {}},
        {"kestro-read, first paint", {KESTRO_PROBE_WINDOW}, {}, {}, {}},
        {"kestro-read FILE, listed", {KESTRO_PROBE_WINDOW, KESTRO_EXAMPLES "/demo.seq"}, {}, {},
            {}},
    };
    // One warm-up round, not counted: the first start reads the libraries from the disk.
    for (Probe &probe : probes) {
        if (!RunOnce(probe)) {
            std::fprintf(stderr, "kestro_bench_startup: %s did not start\n", probe.Name);
            return 1;
        }
        probe.Milliseconds.clear();
        probe.PeakMiB.clear();
        probe.Phases.clear();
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
    if (!gMarks.empty()) {
        std::remove(gMarks.c_str());
        std::printf("\nwhere the time goes (medians, ms)\n");
        for (const Probe &probe : probes) {
            std::printf("%s\n", probe.Name);
            for (const auto &[phase, values] : probe.Phases)
                std::printf("  %-44s %8.1f\n", phase.c_str(), Median(values));
        }
    }
    return 0;
}
