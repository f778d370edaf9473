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
    // In the message font's size and `face` (see MessageFontAt).
    TBatchProgressWindow(HWND owner, std::string_view title, int total, int dpi,
        const std::wstring &face, std::function<void()> cancel);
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

// The system's message font at `dpi` dots per inch, in `face` when one is given (the main
// window's, which has the Japanese letters the system's may lack); the caller deletes it.
HFONT MessageFontAt(int dpi, const std::wstring &face = {});
