// Reading a file on Windows. This file holds Windows code only.
#include "WideText.h"
#include "system/FileRead.h"

#include <io.h>

#include <windows.h>

namespace sys {

namespace {

HANDLE Handle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

FileReader::~FileReader()
{
    if (FOwned && Handle(FHandle) != INVALID_HANDLE_VALUE)
        CloseHandle(Handle(FHandle));
}

bool FileReader::Open(const std::string &path, std::string &reason)
{
    const std::wstring name = winapi::LongPath(path);
    if (winapi::NameTooLong(name)) {
        reason = winapi::ErrorText(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    // Others may go on reading, writing, renaming or deleting the file while it is read.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        FMissing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        // A folder cannot be opened as a file at all; say what it is.
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES
            && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            reason = "Is a directory";
        else
            reason = winapi::ErrorText(error);
        return false;
    }
    FHandle = reinterpret_cast<std::intptr_t>(file);
    FOwned = true;
    // A device (NUL, CON, a port) or a pipe is refused before anything is read from it.
    FILE_BASIC_INFO info {};
    if (GetFileType(file) != FILE_TYPE_DISK
        || !GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof info)
        || (info.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
        reason = "Not a regular file";
        return false;
    }
    return true;
}

void FileReader::Adopt(int descriptor)
{
    FHandle = _get_osfhandle(descriptor);
    FOwned = false;
}

bool FileReader::Read(std::uint8_t *data, std::size_t size, std::size_t &got, std::string &reason)
{
    DWORD count = 0;
    if (!ReadFile(Handle(FHandle), data, DWORD(size), &count, nullptr)) {
        const DWORD error = GetLastError();
        // The writer of a pipe has closed it: the end of the input.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
            got = 0;
            return true;
        }
        reason = winapi::ErrorText(error);
        return false;
    }
    got = count;
    return true;
}

} // namespace sys
