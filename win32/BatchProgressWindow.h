// The progress of a batch over a window that waits for it: the file begun last and n of N, a bar,
// and Cancel (also Escape), which asks the batch to stop after the files under way and says so.
// The window it stands over takes no input meanwhile.
#pragma once

#include "songs/BatchJob.h"

#include <functional>
#include <string>
#include <string_view>

#include <windows.h>

class TBatchProgressWindow
{
public:
    TBatchProgressWindow(
        HWND owner, std::string_view title, int total, int dpi, std::function<void()> cancel);
    ~TBatchProgressWindow();
    TBatchProgressWindow(const TBatchProgressWindow &) = delete;
    TBatchProgressWindow &operator=(const TBatchProgressWindow &) = delete;

    HWND Handle() const { return FWindow; }
    HWND CancelButton() const { return FCancel; }
    void Show(const TBatchProgress &progress);
    bool PreTranslate(MSG &message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Cancel();

    HWND FOwner;
    HWND FWindow = nullptr;
    HWND FText = nullptr;
    HWND FBar = nullptr;
    HWND FCancel = nullptr;
    HFONT FFont = nullptr;
    bool FCancelled = false;
    std::function<void()> FOnCancel;
};

// The system's message font at `dpi` dots per inch; the caller deletes it.
HFONT MessageFontAt(int dpi);
