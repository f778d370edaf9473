// Windows' side of SoundSetPlaces.h; this file holds Windows code only.
#include "WideText.h"
#include "system/Executable.h"
#include "system/SoundSetPlaces.h"

#include <filesystem>

#include <windows.h>

namespace sys {

namespace {

constexpr const wchar_t *kSoundSetName = L"TimGM6mb.sf2";

// An environment variable's value, empty when unset.
std::wstring Environment(const wchar_t *variable)
{
    // Asked with no buffer, the call gives the size needed with the terminating NUL, or 0 when the
    // variable is unset.
    const DWORD size = GetEnvironmentVariableW(variable, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(variable, value.data(), size);
    // The second call gives the length without the NUL, so it is below size; otherwise the value
    // grew between the calls and the result is left empty.
    value.resize(length < size ? length : 0);
    return value;
}

} // namespace

// The argument is unused. Places come in order: beside the executable, then a soundfonts folder
// under each variable that is set.
std::vector<std::string> SoundSetPlaces(const std::string &)
{
    std::vector<std::filesystem::path> folders;
    folders.push_back(std::filesystem::path(winapi::Wide(RunningExecutable())).parent_path());
    for (const wchar_t *variable : {L"ProgramData", L"USERPROFILE"}) {
        if (const std::wstring root = Environment(variable); !root.empty())
            folders.push_back(std::filesystem::path(root) / L"soundfonts");
    }
    std::vector<std::string> places;
    for (const std::filesystem::path &folder : folders)
        places.push_back(winapi::Utf8((folder / kSoundSetName).wstring()));
    return places;
}

} // namespace sys
