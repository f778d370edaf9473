// Libraries opened at run time on Windows. This file holds Windows code only.
#include "WideText.h"
#include "system/Module.h"

#include <windows.h>

namespace sys {

Module::~Module()
{
    if (FHandle)
        FreeLibrary(static_cast<HMODULE>(FHandle));
}

bool Module::Open(const std::string &path, std::string &reason)
{
    if (FHandle)
        FreeLibrary(static_cast<HMODULE>(FHandle));
    // A file named with its folder: the libraries it needs are looked for beside it first, then
    // where the system looks. A bare name is the system's library of that name.
    if (path.find_first_of("\\/") != std::string::npos)
        FHandle = LoadLibraryExW(winapi::LongPath(path).c_str(), nullptr,
            LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    else
        FHandle
            = LoadLibraryExW(winapi::Wide(path).c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!FHandle)
        reason = path + ": " + winapi::ErrorText(GetLastError());
    return FHandle != nullptr;
}

void *Module::Function(const char *name, std::string &reason) const
{
    if (!FHandle) {
        reason = "not open";
        return nullptr;
    }
    const FARPROC address = GetProcAddress(static_cast<HMODULE>(FHandle), name);
    if (!address)
        reason = std::string(name) + ": " + winapi::ErrorText(GetLastError());
    return reinterpret_cast<void *>(address);
}

std::string ModuleFileName(const std::string &base)
{
    return base + ".dll";
}

} // namespace sys
