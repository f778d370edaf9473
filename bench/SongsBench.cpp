// The Songs window (offscreen) opened on a folder of 1,000 songs: from the window made to its first
// rows painted and to all of them; the window's making and first paint, and the GUI thread's
// longest block after it while the rows come, as the time of the longest pass of the event loop.
#include "Fixtures.h"
#include "app/Unit1.h"
#include "qt/FormView.h"
#include "qt/SongsWindow.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The GUI thread's own CPU time: on a loaded machine a pass's wall time also counts the time
// other processes had the core.
double ThreadCpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Milliseconds(Clock::duration time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

// 1,000 songs of a few hundred notes each, one a file, in a folder of the temporary folder.
std::string ThousandSongs()
{
    const fs::path folder = fs::temp_directory_path() / "kestro-bench-songs";
    fs::create_directories(folder);
    for (int i = 0; i < 1000; ++i) {
        const fs::path file = folder / ("SONG" + std::to_string(1000 + i) + ".SEQ");
        if (fs::exists(file))
            continue;
        const Bytes bytes = NotesFile(200 + i % 300);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    return folder.string();
}

void BM_SongsWindowThousandSongs(benchmark::State &state)
{
    const std::string folder = ThousandSongs();
    TForm1 form(nullptr);
    TFormView view(form);
    double first = 0;
    double all = 0;
    double block = 0;
    double open = 0;
    double blockCpu = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto songs = std::make_unique<TSongsWindow>(view, form, nullptr);
        songs->ShowFolder(folder);
        songs->show();
        QTableView *table = songs->View();
        QApplication::processEvents(); // the first paint of the window
        open = std::max(open, Milliseconds(Clock::now() - start));
        double longest = 0;
        double firstRows = -1;
        while (songs->Reading() || table->model()->rowCount() == 0) {
            const Clock::time_point pass = Clock::now();
            const double passCpu = ThreadCpuMilliseconds();
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (firstRows < 0 && table->model()->rowCount() > 0) {
                table->viewport()->repaint();
                firstRows = Milliseconds(Clock::now() - start);
            }
            longest = std::max(longest, Milliseconds(Clock::now() - pass));
            blockCpu = std::max(blockCpu, ThreadCpuMilliseconds() - passCpu);
        }
        table->viewport()->repaint();
        const double allRows = Milliseconds(Clock::now() - start);
        state.SetIterationTime(allRows / 1000);
        first = std::max(first, firstRows);
        all = std::max(all, allRows);
        block = std::max(block, longest);
        if (table->model()->rowCount() != 1000)
            state.SkipWithError("not every song was listed");
    }
    // The worst of the runs.
    state.counters["first_rows_ms"] = first;
    state.counters["all_rows_ms"] = all;
    state.counters["open_ms"] = open;
    state.counters["longest_block_ms"] = block;
    state.counters["longest_block_cpu_ms"] = blockCpu;
}
BENCHMARK(BM_SongsWindowThousandSongs)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
