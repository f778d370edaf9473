// The console on Windows: the wide command line as UTF-8, binary streams, and a console that reads
// the programs' bytes as UTF-8. This file holds Windows code only.
#include "format/windows/WideText.h"
#include "tools/common/Console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

#include <windows.h>

#include <shellapi.h>

namespace {

UINT gConsoleOutputCodePage = 0; // the console's own, given back at the end

void RestoreConsoleOutputCodePage()
{
    if (gConsoleOutputCodePage != 0)
        SetConsoleOutputCP(gConsoleOutputCodePage);
}

bool IsConsole(DWORD stream)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

} // namespace

std::vector<std::string> ToolArguments(int argc, char **argv)
{
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(winapi::Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

void PrepareStandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if ((IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE))
        && GetConsoleOutputCP() != CP_UTF8) {
        gConsoleOutputCodePage = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
        std::atexit(RestoreConsoleOutputCodePage);
    }
}

// Past the C library, whose errors tell a pipe that nobody reads as an invalid argument.
std::optional<std::string> WriteBytes(std::FILE *stream, const char *data, std::size_t size)
{
    std::fflush(stream);
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    for (std::size_t done = 0; done < size;) {
        DWORD wrote = 0;
        if (!WriteFile(handle, data + done, DWORD(std::min<std::size_t>(size - done, 1u << 30)),
                &wrote, nullptr))
            return winapi::ErrorText(GetLastError());
        if (wrote == 0)
            return winapi::ErrorText(ERROR_WRITE_FAULT);
        done += wrote;
    }
    return std::nullopt;
}
