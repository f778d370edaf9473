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

// What GetShortPathNameW or GetLongPathNameW make of `name`; empty when they cannot.
template<class TConvert>
std::wstring Converted(TConvert convert, const std::wstring &name)
{
    std::vector<wchar_t> result(name.size() + 1);
    DWORD length = convert(name.c_str(), result.data(), DWORD(result.size()));
    if (length >= result.size()) {
        result.resize(length + 1);
        length = convert(name.c_str(), result.data(), DWORD(result.size()));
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
        start.Folder = ShowableFolder(Plain(Converted(GetShortPathNameW, longForm)));
        start.Shortened = !start.Folder.empty();
    }
    return start;
}

std::string ChosenName(const TDialogStart &start, const std::wstring &chosen)
{
    if (!start.Shortened)
        return winapi::Utf8(chosen);
    // A file to be written does not exist yet: its folder is made long, and its name kept.
    const std::size_t slash = chosen.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return winapi::Utf8(chosen);
    const std::wstring folder
        = Converted(GetLongPathNameW, winapi::LongPath(winapi::Utf8(chosen.substr(0, slash + 1))));
    if (folder.empty())
        return winapi::Utf8(chosen);
    std::wstring name = Plain(folder);
    if (!name.ends_with(L'\\'))
        name += L'\\';
    return winapi::Utf8(name + chosen.substr(slash + 1));
}
