// Playback in the window (offscreen platform), through a sound server of the benchmark's own: the
// CPU the program takes while the eight-track song plays with the roll open and following, and the
// longest the GUI thread is kept from its events while the sound set loads.
#include "Fixtures.h"
#include "SoundServer.h"
#include "app/Unit1.h"
#include "qt/FormView.h"
#include "qt/PianoRollWindow.h"
#include "qt/SongPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <sys/resource.h>

namespace {

double CpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for `milliseconds`, keeping the longest gap between two turns of a 1 ms
// timer: how long the GUI thread was kept from its events.
double LongestGap(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start(1);
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return double(longest) / 1e6;
}

// Runs the event loop for `milliseconds`, as the program's own loop does.
void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct PlayingWindow
{
    PlayingWindow()
    {
        Form->OpenDialog->SetChooser([this](TOpenDialog &) { return File; });
        View.show();
        QApplication::processEvents();
        Form->FileOpen->Click();
        View.ShowPianoRoll();
        QApplication::processEvents();
    }

    SoundServer Server;
    std::string File = WriteTempFile("kestro-bench-eight.seq", EightTrackFile());
    std::unique_ptr<TForm1> Form = std::make_unique<TForm1>(nullptr);
    TFormView View {*Form};
};

// The share of one core the whole program takes (GUI thread, audio thread) while it plays.
void BM_QtPlayingCpu(benchmark::State &state)
{
    PlayingWindow window;
    if (!window.Server.Running()) {
        state.SkipWithError("no sound server");
        return;
    }
    for (auto _ : state) {
        window.View.Play();
        QElapsedTimer loading;
        loading.start();
        while (window.View.Player()->State() != TSongPlayer::TState::Playing
            && loading.elapsed() < 20000)
            Wait(10);
        Wait(2500); // the server takes the first buffers
        const double cpu = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        Wait(4000);
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
        state.counters["cpu_percent_of_a_core"]
            = 100 * (CpuSeconds() - cpu) / (wall.nsecsElapsed() / 1e9);
        window.View.StopPlaying();
    }
}
BENCHMARK(BM_QtPlayingCpu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Play's first press loads the sound set on a thread of its own: the GUI thread's longest block
// meanwhile.
void BM_QtLongestBlockWhileSoundsLoad(benchmark::State &state)
{
    PlayingWindow window;
    if (!window.Server.Running()) {
        state.SkipWithError("no sound server");
        return;
    }
    for (auto _ : state) {
        auto player = std::make_unique<TSongPlayer>();
        player->SetListing({window.Form->LoadedImage().data(), window.Form->LoadedLength(),
            window.Form->LoadCount(), 0, {}});
        QElapsedTimer clock;
        clock.start();
        player->Play(); // makes the song's MIDI file
        const double playCall = double(clock.nsecsElapsed()) / 1e6;
        double longest = 0;
        while (player->State() == TSongPlayer::TState::Loading && clock.elapsed() < 60000)
            longest = std::max(longest, LongestGap(20));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.counters["longest_block_ms"] = std::max(longest, playCall);
        player->Stop();
    }
}
BENCHMARK(BM_QtLongestBlockWhileSoundsLoad)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
