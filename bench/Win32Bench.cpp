// The window with the Windows API's own controls (under Wine in this project): a whole load of the
// worst-case file from the click on the file-open button to the list painted, and a switch to its
// 65,500-line track; the medians of repeated runs, as the Qt view's benchmark measures them.
#include "Fixtures.h"
#include "app/Unit1.h"
#include "win32/FormWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <windows.h>

namespace {

constexpr int kRuns = 31;

// The main window on screen with the worst-case file chosen by a script in its dialog.
struct Screen
{
    Screen()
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
    std::string File = WriteTempFile("kestro-bench-worst.seq", WorstCaseFile());
    std::unique_ptr<TForm1> Form = std::make_unique<TForm1>(nullptr);
    std::unique_ptr<TFormWindow> View;
};

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Report(const char *what, std::vector<double> times, int lines)
{
    std::sort(times.begin(), times.end());
    std::printf("%-60s median %7.2f ms  min %7.2f ms  (%d runs, %d lines)\n", what,
        times[times.size() / 2], times.front(), int(times.size()), lines);
}

} // namespace

int main()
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
    return 0;
}
