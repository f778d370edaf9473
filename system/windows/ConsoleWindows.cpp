// The console on Windows: the wide command line as UTF-8, binary streams, and a console that reads
// the programs' bytes as UTF-8. This file holds Windows code only.
#include "HandleWrite.h"
#include "WideText.h"
#include "system/Console.h"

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

namespace sys {

std::vector<std::string> ToolArguments(int argc, char **argv)
{
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return argv ? std::vector<std::string>(argv, argv + argc) : std::vector<std::string>();
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(winapi::Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::string_view OptionSpelling(std::string_view argument)
{
    return argument == "/?" ? std::string_view("--help") : argument;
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
    return winapi::WriteAll(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), data, size);
}

} // namespace sys
