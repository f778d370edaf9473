// The bad-input rows of Windows: a device, a pipe, a locked file, and names beyond the code page.
// This file holds Windows code only.
#include "BadInputFiles.h"
#include "format/PathText.h"
#include "system/windows/WideText.h"

#include <windows.h>

namespace BadInput {

namespace {

std::shared_ptr<void> Holding(HANDLE handle)
{
    Require(handle != INVALID_HANDLE_VALUE && handle != nullptr, "a handle to hold");
    return std::shared_ptr<void>(handle, [](HANDLE held) { CloseHandle(held); });
}

// The system's own words for an error, as FormatMessage gives them, without the final full stop.
std::string SystemWords(DWORD code)
{
    wchar_t text[512] = {};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        text, 512, nullptr);
    std::wstring words(text);
    while (!words.empty()
        && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L'.'
            || words.back() == L' '))
        words.pop_back();
    return winapi::Utf8(words);
}

} // namespace

std::vector<Case> SystemCases()
{
    const std::string kNotRegular = "Not a regular file";
    std::vector<Case> cases;

    // Refused at once, nothing read: a device and a pipe whose server waits for a client.
    cases.push_back({"NulDevice", [](const TempDir &) { return Chosen {"NUL"}; }, kNotRegular});
    cases.push_back({"NamedPipeWithAServer",
        [](const TempDir &) {
            const std::string name
                = "\\\\.\\pipe\\kestro-test-" + std::to_string(GetCurrentProcessId());
            Chosen chosen {name};
            chosen.Held = Holding(CreateNamedPipeW(winapi::Wide(name).c_str(), PIPE_ACCESS_DUPLEX,
                PIPE_TYPE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr));
            return chosen;
        },
        kNotRegular});
    // Opened by another program that lets nobody else in.
    cases.push_back({"LockedFile",
        [](const TempDir &dir) {
            Chosen chosen = Written(dir, "locked.seq", ShortTimeFile());
            chosen.Held = Holding(CreateFileW(seqfile::PathOf(chosen.Path).wstring().c_str(),
                GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            return chosen;
        },
        SystemWords(ERROR_SHARING_VIOLATION)});

    // Loaded.
    cases.push_back({"JapaneseName",
        [](const TempDir &dir) {
            return Written(dir, "\xEF\xBD\xBF\xEF\xBE\x9D\xEF\xBD\xB8\xEF\xBE\x9E曲.seq",
                ShortTimeFile()); // ｿﾝｸﾞ曲.seq
        },
        "", "TESTSONG", ShortTimeListing()});
    cases.push_back({"ReadOnlyFile",
        [](const TempDir &dir) {
            Chosen chosen = Written(dir, "read-only.seq", ShortTimeFile());
            Require(SetFileAttributesW(
                        seqfile::PathOf(chosen.Path).wstring().c_str(), FILE_ATTRIBUTE_READONLY),
                "SetFileAttributes");
            return chosen;
        },
        "", "TESTSONG", ShortTimeListing()});
    // Another program writes it and lets others read: the window reads along.
    cases.push_back({"OpenForWritingElsewhere",
        [](const TempDir &dir) {
            Chosen chosen = Written(dir, "busy.seq", ShortTimeFile());
            chosen.Held = Holding(CreateFileW(seqfile::PathOf(chosen.Path).wstring().c_str(),
                GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                OPEN_EXISTING, 0, nullptr));
            return chosen;
        },
        "", "TESTSONG", ShortTimeListing()});
    return cases;
}

} // namespace BadInput
