// The running executable on Windows. This file holds Windows code only.
#include "ui/Executable.h"

#include <vector>

#include <windows.h>

namespace {

std::string Utf8(const wchar_t *wide, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

} // namespace

std::string RunningExecutable()
{
    // The name may be longer than 260 characters: the buffer grows until it fits.
    for (DWORD size = MAX_PATH;; size *= 2) {
        std::vector<wchar_t> name(size);
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), size);
        if (length == 0)
            return {};
        if (length < size)
            return Utf8(name.data(), int(length));
        if (size >= 32768)
            return {};
    }
}

std::string_view FolderSeparators()
{
    return "\\/";
}
