// The window with the Windows API's own controls (under Wine in this project): a whole load of the
// worst-case file from the click on the file-open button to the list painted, and a switch to its
// 65,500-line track; the piano roll of a track of 16,000 notes from Ctrl+R to its first paint, and
// repainted after a scroll of one page in time; the medians of repeated runs, as the Qt view's
// benchmark measures them. With a sound set as its argument (and a sound server Wine reaches), also
// the share of a core the program takes while the eight-track song plays with the roll open and
// following, as PlayQtBench.cpp measures the Qt view's.
#include "Fixtures.h"
#include "app/Unit1.h"
#include "play/Transport.h"
#include "win32/FormWindow.h"
#include "win32/RollPainter.h"
#include "win32/RollWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <windows.h>

namespace {

constexpr int kRuns = 31;

// The main window on screen with the worst-case file chosen by a script in its dialog.
struct Screen
{
    explicit Screen(
        const char *name = "kestro-bench-worst.seq", const Bytes &bytes = WorstCaseFile())
        : File(WriteTempFile(name, bytes))
    {
        Application = &App;
        View = std::make_unique<TFormWindow>(*Form);
        Form->OpenDialog->SetChooser([this](TOpenDialog &) { return File; });
        View->Show();
        Pump();
    }
    ~Screen() { Application = nullptr; }

    void Pump()
    {
        MSG message {};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!View->PreTranslate(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }
    // Clicks a button as the user would, lets the window do what follows, and paints the list once
    // more so that it is on screen at the latest now.
    void ClickAndPaint(const char *name)
    {
        SendMessageW(View->ControlHandle(*Form->FindComponent(name)), BM_CLICK, 0, 0);
        Pump();
        RedrawWindow(View->ControlHandle(*Form->TrackList), nullptr, nullptr,
            RDW_INVALIDATE | RDW_UPDATENOW);
    }

    TApplication App;
    std::string File;
    std::unique_ptr<TForm1> Form = std::make_unique<TForm1>(nullptr);
    std::unique_ptr<TFormWindow> View;
};

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Report(const char *what, std::vector<double> times, int count, const char *counted = "lines")
{
    std::sort(times.begin(), times.end());
    std::printf("%-60s median %7.2f ms  min %7.2f ms  (%d runs, %d %s)\n", what,
        times[times.size() / 2], times.front(), int(times.size()), count, counted);
}

// The process's user and system time, in seconds: every thread's, the audio thread's included.
double CpuSeconds()
{
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto seconds = [](const FILETIME &time) {
        return double((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// Pumps the window's messages for `milliseconds`, as its message loop would while it plays.
void PumpFor(Screen &screen, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        screen.Pump();
    }
}

void PlayingCpu(const char *soundSet)
{
    Screen screen("kestro-bench-eight.seq", EightTrackFile());
    screen.ClickAndPaint("FileOpen");
    screen.View->ShowPianoRoll();
    screen.Pump();
    TRollWindow *roll = screen.View->PianoRoll();
    roll->ChooseSoundSet(soundSet);
    roll->Play();
    const Transport &player = *screen.View->Player();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (
        player.State() != Transport::TState::Playing && std::chrono::steady_clock::now() < giveUp)
        PumpFor(screen, 10);
    if (player.State() != Transport::TState::Playing) {
        std::printf("playing: the song did not start (no sound server or sound set?)\n");
        return;
    }
    PumpFor(screen, 2500); // the server takes the first buffers
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    PumpFor(screen, 4000);
    const double wall
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-60s %5.1f %% of a core\n",
        "playing the eight-track song, the roll open and following",
        100 * (CpuSeconds() - cpu) / wall);
    roll->Stop();
    screen.Pump();
}

} // namespace

int main(int argc, char **argv)
{
    Screen screen;
    std::vector<double> loads;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        screen.ClickAndPaint("FileOpen");
        loads.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    Report("click on the file-open button to the list painted, worst case", loads,
        screen.Form->TrackList->Items()->Count());

    std::vector<double> switches;
    for (int run = 0; run < kRuns; ++run) {
        screen.ClickAndPaint("Trk2Sel"); // an empty track
        const auto start = std::chrono::steady_clock::now();
        screen.ClickAndPaint("Trk1Sel");
        switches.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    Report("switch to the worst case's long track", switches,
        screen.Form->TrackList->Items()->Count());

    constexpr int kNotes = 16000;
    Screen rollScreen("kestro-bench-roll.seq", NotesFile(kNotes));
    rollScreen.ClickAndPaint("FileOpen");
    std::vector<double> opens;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        rollScreen.View->ShowPianoRoll();
        rollScreen.Pump();
        TRollWindow *roll = rollScreen.View->PianoRoll();
        RedrawWindow(roll->View(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        opens.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        SendMessageW(roll->Handle(), WM_CLOSE, 0, 0);
        rollScreen.Pump();
    }
    Report("piano roll: Ctrl+R to its first paint", opens, kNotes, "notes");

    rollScreen.View->ShowPianoRoll();
    rollScreen.Pump();
    TRollWindow *roll = rollScreen.View->PianoRoll();
    std::vector<double> repaints;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        SendMessageW(roll->View(), WM_HSCROLL, run % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        RedrawWindow(roll->View(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        repaints.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    Report("piano roll: repaint after a scroll of one page in time", repaints, kNotes, "notes");

    // The picture alone, into a memory bitmap: the roll's drawing without Wine's display.
    const TRollModel &model = roll->Model();
    const HDC screenDc = GetDC(roll->View());
    const HDC memory = CreateCompatibleDC(screenDc);
    const HBITMAP bitmap
        = CreateCompatibleBitmap(screenDc, model.ViewportWidth(), model.ViewportHeight());
    const HGDIOBJ was = SelectObject(memory, bitmap);
    RollPaintStyle style;
    style.Font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    style.KeyFont = style.Font;
    std::vector<double> pictures;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        PaintRoll(memory, model, style, L"");
        GdiFlush();
        pictures.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    SelectObject(memory, was);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(roll->View(), screenDc);
    Report("piano roll: its picture alone into a memory bitmap", pictures, kNotes, "notes");
    if (argc > 1)
        PlayingCpu(argv[1]);
    return 0;
}
