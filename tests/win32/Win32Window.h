// The window with the Windows API's own controls, for its tests: the window class TForm1 and its
// view on a real (virtual) screen, an open dialog that answers as scripted, and messages handled
// as the program's message loop handles them. Controls are read back from the screen.
#pragma once

#include "TestFiles.h"
#include "app/Unit1.h"
#include "win32/FormWindow.h"

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

class Win32Window
{
public:
    Win32Window();
    ~Win32Window();

    TForm1 &Form() { return *FForm; }
    TForm1 *operator->() { return FForm.get(); }
    TFormWindow &View() { return *FView; }

    // The native control of a component, by its name.
    HWND Control(const char *name) const;
    // What a control shows: its text, its check, its state.
    std::string Text(const char *name) const;
    bool Checked(const char *name) const;
    bool Enabled(const char *name) const;

    // The next Execute of the dialog confirms `name`; nothing makes it cancel.
    void Choose(std::optional<std::string> name);
    // Chooses `name` and clicks the file-open button on the screen.
    void Load(const std::string &name);
    // A click on a button or radio button, as the mouse gives it.
    void Click(const char *name);

    // Handles the messages waiting, as the message loop would; for `milliseconds` more if asked.
    void Pump(int milliseconds = 0);
    // A key pressed and released on the control that has the focus, with Ctrl held when asked.
    void Key(UINT key, bool control = false, bool shift = false);

    // The lines the list shows, as the list box gives them out; the row count alone.
    std::vector<std::string> ListLines() const;
    int ListCount() const;

private:
    TApplication FApplication;
    std::unique_ptr<TForm1> FForm;
    std::unique_ptr<TFormWindow> FView;
    std::optional<std::string> FNext;
};

// A message box as it appeared on the screen: its caption and text, and whether it shows the
// system's error icon.
struct SeenBox
{
    std::string Title;
    std::string Text;
    bool ErrorIcon = false;
};

// The dialog window of the system (a message box, an open or save dialog) that `thread` shows, or
// null.
HWND ShownDialog(DWORD thread);

// Waits on another thread for the next message box of this thread, reads it and answers OK; empty
// when none appears within the time.
std::future<std::optional<SeenBox>> AnswerNextBox(int seconds = 20);

// A file dialog of the system (open or save) as it appeared: its caption, the folder it shows (in
// its long form, without a closing separator) and the text of its name box.
struct SeenFileDialog
{
    std::string Title;
    std::string Folder;
    std::string Name;
    bool Stayed = false; // still open after the answer, and then cancelled
};

// Waits on another thread for the next file dialog of this thread, reads it and answers it with
// `button` (IDOK, IDCANCEL); empty when none appears within the time.
std::future<std::optional<SeenFileDialog>> AnswerNextFileDialog(int button, int seconds = 20);

// A new folder under `dir` whose full name is `length` characters long (at least the length of
// `dir`'s and a separator).
std::filesystem::path DeepFolder(const TempDir &dir, std::size_t length);

// The demo's name, for loading.
std::string DemoFile();

// The UTF-8 text of a window (a control, a box).
std::string WindowTextOf(HWND window);
