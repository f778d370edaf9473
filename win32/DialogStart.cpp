#include "DialogStart.h"

#include "system/windows/WideText.h"

#include <vector>

#include <windows.h>

#include <shlobj.h>

namespace {

constexpr std::size_t kDialogFolderLimit = MAX_PATH - 1; // characters of a name, without the NUL
constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongSharePrefix = L"\\\\?\\UNC\\";

// A name without the long form's prefix, as the dialogs take it.
std::wstring Plain(std::wstring name)
{
    if (name.starts_with(kLongSharePrefix))
        return L"\\\\" + name.substr(kLongSharePrefix.size());
    if (name.starts_with(kLongPrefix))
        return name.substr(kLongPrefix.size());
    return name;
}

// The short form (8.3 names) of a name in its long form; empty when there is none.
std::wstring ShortForm(const std::wstring &name)
{
    std::vector<wchar_t> result(name.size() + 1);
    DWORD length = GetShortPathNameW(name.c_str(), result.data(), DWORD(result.size()));
    if (length >= result.size()) {
        result.resize(length + 1);
        length = GetShortPathNameW(name.c_str(), result.data(), DWORD(result.size()));
    }
    if (length == 0 || length >= result.size())
        return {};
    return std::wstring(result.data(), length);
}

// The folder, or else the nearest folder above it, that the dialog can show: one that the shell
// can name (Wine's shell names no folder whose long name passes 260 characters, whatever form it is
// given in). Empty when there is none.
std::wstring ShowableFolder(std::wstring folder)
{
    while (!folder.empty() && folder.size() <= kDialogFolderLimit) {
        PIDLIST_ABSOLUTE shown = nullptr;
        if (SUCCEEDED(SHParseDisplayName(folder.c_str(), nullptr, &shown, 0, nullptr))) {
            CoTaskMemFree(shown);
            return folder;
        }
        while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/'))
            folder.pop_back();
        const std::size_t slash = folder.find_last_of(L"\\/");
        folder = slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
    }
    return {};
}

// `name` with each of its folders and its file under its long name, as far as they exist; a file
// to be written does not yet and keeps the name it was given. Folder by folder, as GetLongPathNameW
// does, but also past 260 characters (Wine's leaves a long form's name as it is).
std::wstring LongNames(const std::wstring &name)
{
    std::size_t end = name.find(L'\\');
    if (end == std::wstring::npos)
        return name;
    if (name.starts_with(L"\\\\")) // \\server\share\: the share's own names stay
        end = name.find(L'\\', name.find(L'\\', 2) + 1);
    if (end == std::wstring::npos)
        return name;
    std::wstring result = name.substr(0, end + 1);
    for (std::size_t begin = end + 1; begin < name.size(); begin = end + 1) {
        end = name.find(L'\\', begin);
        if (end == std::wstring::npos)
            end = name.size();
        std::wstring part = name.substr(begin, end - begin);
        WIN32_FIND_DATAW found {};
        const HANDLE search = part.empty() || part == L"." || part == L".."
            ? INVALID_HANDLE_VALUE
            : FindFirstFileW(winapi::LongPath(winapi::Utf8(result + part)).c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            part = found.cFileName;
            FindClose(search);
        }
        result += part;
        if (end < name.size())
            result += L'\\';
    }
    return result;
}

} // namespace

TDialogStart DialogStart(const std::string &file)
{
    TDialogStart start;
    if (file.empty())
        return start;
    const std::wstring full = Plain(winapi::LongPath(file));
    const std::size_t slash = full.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        start.Name = full;
        return start;
    }
    start.Name = full.substr(slash + 1);
    start.Folder = full.substr(0, slash + 1);
    if (start.Folder.size() + start.Name.size() > kDialogFolderLimit) {
        const std::wstring longForm = winapi::LongPath(winapi::Utf8(start.Folder));
        start.Folder = ShowableFolder(Plain(ShortForm(longForm)));
        start.Shortened = !start.Folder.empty();
    }
    return start;
}

std::string ChosenName(const TDialogStart &start, const std::wstring &chosen)
{
    return winapi::Utf8(start.Shortened ? LongNames(chosen) : chosen);
}
