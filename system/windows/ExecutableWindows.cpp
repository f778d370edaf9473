// The running executable on Windows. This file holds Windows code only.
#include "WideText.h"
#include "system/Executable.h"

#include <vector>

#include <windows.h>

namespace sys {

std::string RunningExecutable()
{
    // The name may be longer than 260 characters: the buffer grows until it fits.
    for (DWORD size = MAX_PATH;; size *= 2) {
        std::vector<wchar_t> name(size);
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), size);
        if (length == 0)
            return {};
        if (length < size)
            return winapi::Utf8(std::wstring_view(name.data(), length));
        if (size >= 32768)
            return {};
    }
}

std::string_view FolderSeparators()
{
    return "\\/";
}

} // namespace sys
