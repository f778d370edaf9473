// The program's entry: the window of the control layer, drawn with the Windows API's own controls.
#include "Win32Platform.h"
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "system/Console.h"
#include "system/windows/HandleWrite.h"
#include "system/windows/WideText.h"
#include "ui/Forms.h"

#include <objbase.h>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

namespace {

bool Usable(HANDLE stream)
{
    return stream && stream != INVALID_HANDLE_VALUE && GetFileType(stream) != FILE_TYPE_UNKNOWN;
}

// Writes `text` where the stream goes: a console gets characters, a file or a pipe UTF-8 bytes.
bool Write(HANDLE stream, const std::string &text)
{
    DWORD mode = 0;
    if (GetConsoleMode(stream, &mode)) {
        const std::wstring wide = winapi::Wide(text);
        DWORD written = 0;
        return WriteConsoleW(stream, wide.data(), DWORD(wide.size()), &written, nullptr) != 0;
    }
    return !winapi::WriteAll(stream, text.data(), text.size());
}

// A program of the window subsystem has no console of its own: it answers where its output was
// sent, or in the console it was started from; started from Explorer, in a message box.
int Answer(const TCommandLine &line)
{
    std::ostringstream out;
    std::ostringstream err;
    int status = AnswerCommandLine(line, out, err, TPlayback::Offered);
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    if (!Usable(output) && !Usable(errors) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
            OPEN_EXISTING, 0, nullptr);
        errors = output;
    }
    if (!Usable(output) && !Usable(errors)) {
        const std::string text = out.str() + err.str();
        MessageBoxW(nullptr, winapi::Wide(text).c_str(), L"kestro-read",
            status == 2 ? MB_OK | MB_ICONERROR : MB_OK | MB_ICONINFORMATION);
        return status;
    }
    if (!Write(output, out.str()) && status == 0) {
        Write(errors, "kestro-read: write error\n");
        status = 1;
    }
    Write(errors, err.str());
    return status;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Read before any window: --help and --version open none, and a usage error neither.
    // Entered at wWinMain, the program has no narrow arguments: the system's wide ones are read.
    const std::vector<std::string> arguments = sys::ToolArguments(0, nullptr);
    std::vector<const char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(argument.c_str());
    const TCommandLine line = ParseCommandLine(int(argv.size()), argv.data(), TPlayback::Offered);
    if (line.Action != TCommandLine::TAction::OpenWindow)
        return Answer(line);

    // The system's file dialogs show the shell's folders, which want COM on this thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    TApplication application;
    Application = &application;
    InstallWin32Platform(application, line.File, line.SoundSet);
    const int status = RunKestroRead();
    CoUninitialize();
    return status;
}
