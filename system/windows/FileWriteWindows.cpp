// Writing an output file on Windows. This file holds Windows code only.
#include "HandleWrite.h"
#include "WideText.h"
#include "system/FileWrite.h"

#include <random>

#include <windows.h>

namespace sys {

namespace {

// The shared types keep a handle as std::intptr_t; each call to the system turns it back into a
// HANDLE here.
HANDLE Handle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// The system's words for the failure the thread last met; call it right after the failing call,
// before another call replaces GetLastError's value.
std::string LastError()
{
    return winapi::ErrorText(GetLastError());
}

// Opens a name only to look at it: a folder too, and whatever others do with it meanwhile.
HANDLE OpenToLook(const std::wstring &name)
{
    // FILE_FLAG_BACKUP_SEMANTICS is what lets a folder open at all; OPEN_EXISTING makes a missing
    // name fail instead of creating a file.
    return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IsDevice(const std::wstring &name)
{
    return name.starts_with(L"\\\\.\\");
}

} // namespace

// Links are rare on Windows and made only with privileges: a name is written as it stands.
std::string FinalName(const std::string &path)
{
    return path;
}

Target LookAt(const std::string &path, const std::string &input)
{
    // A name that cannot be opened, such as one not created yet, comes back as a default Target.
    Target found;
    const std::wstring name = winapi::LongPath(path);
    if (IsDevice(name)) {
        found.Kind = Holds::Other; // NUL, CON, a port: written as they are
        return found;
    }
    const HANDLE target = OpenToLook(name);
    if (target == INVALID_HANDLE_VALUE)
        return found;
    BY_HANDLE_FILE_INFORMATION targetInfo {};
    // A pipe or character device reached through an ordinary name is Other and is never compared
    // with the input.
    if (GetFileType(target) != FILE_TYPE_DISK) {
        found.Kind = Holds::Other;
    } else if (GetFileInformationByHandle(target, &targetInfo)) {
        found.Kind = (targetInfo.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Holds::Folder
                                                                              : Holds::RegularFile;
        // Two names are the same file when the volume serial number and both halves of the file
        // index match, as for a hard link or for "a.mid" and ".\a.mid".
        const HANDLE source = OpenToLook(winapi::LongPath(input));
        BY_HANDLE_FILE_INFORMATION sourceInfo {};
        if (source != INVALID_HANDLE_VALUE) {
            found.IsInput = GetFileInformationByHandle(source, &sourceInfo)
                && sourceInfo.dwVolumeSerialNumber == targetInfo.dwVolumeSerialNumber
                && sourceInfo.nFileIndexHigh == targetInfo.nFileIndexHigh
                && sourceInfo.nFileIndexLow == targetInfo.nFileIndexLow;
            CloseHandle(source);
        }
    }
    CloseHandle(target);
    return found;
}

HiddenFile::~HiddenFile()
{
    if (FHandle != -1)
        CloseHandle(Handle(FHandle));
    if (!FHidden.empty() && !FCommitted)
        DeleteFileW(winapi::Wide(FHidden).c_str());
}

bool HiddenFile::Create(const std::string &path, std::string &reason)
{
    // Beside the target, so that the rename stays on one volume; a name starting with a dot as on
    // Linux, and hidden from Explorer while it is written.
    const std::wstring full = winapi::LongPath(path);
    // The hidden name adds eight characters, a leading dot and a dot with six letters, as many as
    // "..XXXXXX"; checking once here keeps every attempt from failing for length.
    if (winapi::NameTooLong(full + L"..XXXXXX")) { // as long as the hidden name
        reason = winapi::ErrorText(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    const std::size_t slash = full.find_last_of(L'\\');
    const std::wstring folder = slash == std::wstring::npos ? L"" : full.substr(0, slash + 1);
    const std::wstring name = full.substr(slash == std::wstring::npos ? 0 : slash + 1);
    std::random_device random;
    const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // CREATE_NEW fails with ERROR_FILE_EXISTS when the drawn name is taken, and a new name is then
    // drawn; any other error ends the loop. For example out\song.wav becomes out\.song.wav.aB3x9Q,
    // one of 62^6 (about 57 billion) names.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring hidden = folder + L"." + name + L".";
        for (int i = 0; i < 6; ++i)
            hidden += kLetters[random() % 62];
        const HANDLE file = CreateFileW(
            hidden.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            FHandle = reinterpret_cast<std::intptr_t>(file);
            FPath = path;
            // FHidden is stored in UTF-8; the destructor and Commit turn it back with Wide.
            FHidden = winapi::Utf8(hidden);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    reason = LastError();
    return false;
}

bool HiddenFile::Write(std::span<const std::uint8_t> bytes, std::string &reason)
{
    if (std::optional<std::string> error
        = winapi::WriteAll(Handle(FHandle), bytes.data(), bytes.size())) {
        reason = *error;
        return false;
    }
    return true;
}

bool HiddenFile::WriteAt(
    std::uint64_t offset, std::span<const std::uint8_t> bytes, std::string &reason)
{
    LARGE_INTEGER distance {};
    distance.QuadPart = LONGLONG(offset);
    LARGE_INTEGER end {};
    const LARGE_INTEGER none {};
    // Back to the end afterwards, for the next Write.
    std::optional<std::string> error;
    // A move of zero bytes from FILE_CURRENT reads the position, which is the end Write has
    // reached. If either move fails, nothing is written.
    if (!SetFilePointerEx(Handle(FHandle), none, &end, FILE_CURRENT)
        || !SetFilePointerEx(Handle(FHandle), distance, nullptr, FILE_BEGIN))
        error = LastError();
    if (!error)
        error = winapi::WriteAll(Handle(FHandle), bytes.data(), bytes.size());
    // Rewriting 4 bytes at offset 4 after 1000 written leaves the pointer at 1000 again; a failed
    // write leaves it where the write stopped.
    if (!error && !SetFilePointerEx(Handle(FHandle), end, nullptr, FILE_BEGIN))
        error = LastError();
    if (error) {
        reason = *error;
        return false;
    }
    return true;
}

bool HiddenFile::Commit(std::string &reason)
{
    // Shown again under its own name, as any new file.
    FILE_BASIC_INFO basic {};
    // FILE_ATTRIBUTE_NORMAL clears the hidden attribute; the zeroed time fields leave the file's
    // times as they are.
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    bool done = SetFileInformationByHandle(Handle(FHandle), FileBasicInfo, &basic, sizeof basic);
    DWORD error = done ? 0 : GetLastError();
    const HANDLE file = Handle(FHandle);
    // Cleared before closing, so the destructor never closes the handle again. The first error
    // among the attribute change, the close and the move is the one reported, and the move is
    // tried only when the others succeeded.
    FHandle = -1;
    if (!CloseHandle(file) && error == 0)
        error = GetLastError();
    // The move replaces an existing target, and MOVEFILE_WRITE_THROUGH makes it return only once
    // the move is written out. On failure FCommitted stays false, so the destructor deletes the
    // hidden file.
    if (error == 0
        && !MoveFileExW(winapi::Wide(FHidden).c_str(), winapi::LongPath(FPath).c_str(),
            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != 0) {
        reason = winapi::ErrorText(error);
        return false;
    }
    FCommitted = true;
    return true;
}

DirectFile::~DirectFile()
{
    if (FHandle != -1)
        CloseHandle(Handle(FHandle));
}

bool DirectFile::Open(const std::string &path, std::string &reason)
{
    // The name must already exist. Others may read and write it meanwhile, but with no
    // FILE_SHARE_DELETE they cannot delete or rename it.
    const HANDLE file = CreateFileW(winapi::LongPath(path).c_str(), GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = LastError();
        return false;
    }
    FHandle = reinterpret_cast<std::intptr_t>(file);
    return true;
}

bool DirectFile::Write(std::span<const std::uint8_t> bytes, std::string &reason)
{
    if (std::optional<std::string> error
        = winapi::WriteAll(Handle(FHandle), bytes.data(), bytes.size())) {
        reason = *error;
        return false;
    }
    return true;
}

bool DirectFile::Close(std::string &reason)
{
    const HANDLE file = Handle(FHandle);
    // Cleared first, so a failed close is not tried a second time by the destructor.
    FHandle = -1;
    if (!CloseHandle(file)) {
        reason = LastError();
        return false;
    }
    return true;
}

std::optional<std::string> WriteDirectly(
    const std::string &path, std::span<const std::uint8_t> bytes)
{
    DirectFile file;
    std::string reason;
    // The chain stops at the first failure and returns its words; the destructor closes the file
    // when Close was never reached.
    if (!file.Open(path, reason) || !file.Write(bytes, reason) || !file.Close(reason))
        return reason;
    return std::nullopt;
}

std::optional<std::string> WriteStandardOutput(std::span<const std::uint8_t> bytes)
{
    return winapi::WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), bytes.size());
}

} // namespace sys
