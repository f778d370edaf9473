// UTF-16 at the Windows API. This file holds Windows code only.
#include "WideText.h"

#include <vector>

#include <windows.h>

namespace winapi {

std::wstring Wide(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    // The first call counts the UTF-16 units; the second fills a string of exactly that size.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

std::string Utf8(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    // Sized and filled in two calls, as in Wide.
    const int length = WideCharToMultiByte(
        CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(length), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring LongPath(std::string_view utf8)
{
    const std::wstring name = Wide(utf8);
    // An empty name, or one that already carries a prefix, is returned as it is.
    if (name.empty() || name.starts_with(L"\\\\?\\") || name.starts_with(L"\\\\.\\"))
        return name;
    // Asked with no buffer, the call gives the size with the NUL. The second call gives the length
    // without it, so a length not below size means the result changed between the calls, and the
    // plain name is kept.
    const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return name;
    std::vector<wchar_t> full(size);
    const DWORD length = GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return name;
    const std::wstring path(full.data(), length);
    // Full paths of devices already come back in this form.
    if (path.starts_with(L"\\\\.\\") || path.starts_with(L"\\\\?\\"))
        return path; // a device: NUL, CON and the like
    // A share \\server\share\f becomes \\?\UNC\server\share\f: its two leading backslashes are
    // dropped.
    if (path.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + path.substr(2);
    // C:\dir\f.seq becomes \\?\C:\dir\f.seq.
    return L"\\\\?\\" + path;
}

bool NameTooLong(const std::wstring &longPath)
{
    constexpr std::size_t kLongestPart = 255;
    constexpr std::size_t kLongestPath = 32767;
    if (longPath.size() > kLongestPath)
        return true;
    std::size_t part = 0;
    for (const wchar_t c : longPath) {
        // Counts characters since the last separator, so the prefix's backslashes start no part,
        // while a folder name of 256 characters is too long.
        part = c == L'\\' || c == L'/' ? 0 : part + 1;
        if (part > kLongestPart)
            return true;
    }
    return false;
}

std::string ErrorText(unsigned long code)
{
    // These codes get the C library's words, so they read as they do on Linux.
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
        return "No such file or directory";
    case ERROR_ACCESS_DENIED:
        return "Permission denied";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return "File exists";
    case ERROR_DIRECTORY:
        return "Not a directory";
    case ERROR_FILENAME_EXCED_RANGE:
        return "File name too long";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "No space left on device";
    case ERROR_WRITE_PROTECT:
        return "Read-only file system";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return "Broken pipe";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return "Cannot allocate memory";
    default:
        break;
    }
    // The system allocates the text itself and stores its address through the cast; LocalFree
    // releases it.
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring words = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    // Trailing line breaks, spaces and full stops are cut, so text ending ".\r\n" loses all three.
    while (!words.empty()
        && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' '
            || words.back() == L'.'))
        words.pop_back();
    // With no words from the system, code 1234 reads "Error 1234".
    if (words.empty())
        return "Error " + std::to_string(code);
    return Utf8(words);
}

} // namespace winapi
