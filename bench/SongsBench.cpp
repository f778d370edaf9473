// The Songs window (offscreen) opened on a folder of 1,000 songs: from the window made to its first
// rows painted and to all of them, and the GUI thread's longest block meanwhile, as the time of the
// longest pass of the event loop.
#include "Fixtures.h"
#include "app/Unit1.h"
#include "qt/FormView.h"
#include "qt/SongsWindow.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto songs = std::make_unique<TSongsWindow>(view, form, nullptr);
        songs->ShowFolder(folder);
        songs->show();
        QTableView *table = songs->View();
        double longest = Milliseconds(Clock::now() - start);
        double firstRows = -1;
        while (songs->Reading() || table->model()->rowCount() == 0) {
            const Clock::time_point pass = Clock::now();
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (firstRows < 0 && table->model()->rowCount() > 0) {
                table->viewport()->repaint();
                firstRows = Milliseconds(Clock::now() - start);
            }
            longest = std::max(longest, Milliseconds(Clock::now() - pass));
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
    state.counters["longest_block_ms"] = block;
}
BENCHMARK(BM_SongsWindowThousandSongs)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
