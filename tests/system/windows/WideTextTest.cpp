// Text at the Windows API: UTF-8 to UTF-16 and back, the long form of a name, and the words of an
// error. This file holds Windows code only.
#include "system/windows/WideText.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

// Each row is converted both ways, so every pair must round-trip exactly; the zero-byte row is
// built with explicit lengths, so the NUL stays inside the text and the conversion must go by
// length rather than stop at the first NUL.
TEST(WideText, Utf8AndUtf16BothWays)
{
    const struct
    {
        const char *name;
        std::string utf8;
        std::wstring wide;
    } rows[] = {
        {"nothing", "", L""},
        {"ASCII", "song.seq", L"song.seq"},
        {"half-width katakana", "\xEF\xBE\x8C\xEF\xBD\xA7\xEF\xBD\xB2\xEF\xBE\x99",
            L"\uFF8C\uFF67\uFF72\uFF99"},
        {"outside the basic plane", "\xF0\x9F\x8E\xB9", L"\U0001F3B9"},
        {"a zero byte inside", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(winapi::Wide(row.utf8), row.wide);
        EXPECT_EQ(winapi::Utf8(row.wide), row.utf8);
    }
}

TEST(WideText, WhatIsNoTextBecomesTheReplacementCharacter)
{
    // A byte that starts no UTF-8 sequence and a lone high surrogate each become one replacement
    // character; the literals are split so that the hex escape does not swallow the following b,
    // which is itself a hex digit.
    EXPECT_EQ(winapi::Wide("a\xFF"
                           "b"),
        L"a\uFFFDb");
    EXPECT_EQ(winapi::Utf8(std::wstring(L"a") + wchar_t(0xD800) + L"b"),
        "a\xEF\xBF\xBD"
        "b");
}

TEST(WideText, LongFormOfAName)
{
    const struct
    {
        const char *name;
        std::string path;
        std::wstring longPath;
    } rows[] = {
        {"a full name", "C:\\songs\\demo.seq", L"\\\\?\\C:\\songs\\demo.seq"},
        {"slashes", "C:/songs/demo.seq", L"\\\\?\\C:\\songs\\demo.seq"},
        {"a share", "\\\\server\\share\\demo.seq", L"\\\\?\\UNC\\server\\share\\demo.seq"},
        {"the long form already", "\\\\?\\C:\\demo.seq", L"\\\\?\\C:\\demo.seq"},
        {"a device", "NUL", L"\\\\.\\NUL"},
        {"a device by its path", "\\\\.\\NUL", L"\\\\.\\NUL"},
        {"nothing", "", L""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(winapi::LongPath(row.path), row.longPath);
    }
}

// One component may hold 255 characters but not 256, and two of 200 pass; the loop adds 101
// characters per round from 7 until past 32767, here 325 rounds reaching 32832, which is too long
// as a whole.
TEST(WideText, NameTooLongForTheFileSystem)
{
    const std::wstring folder = L"\\\\?\\C:\\";
    EXPECT_FALSE(winapi::NameTooLong(folder + std::wstring(255, L'a')));
    EXPECT_TRUE(winapi::NameTooLong(folder + std::wstring(256, L'a')));
    EXPECT_FALSE(
        winapi::NameTooLong(folder + std::wstring(200, L'a') + L"\\" + std::wstring(200, L'b')));
    std::wstring deep = folder;
    while (deep.size() <= 32767)
        deep += std::wstring(100, L'c') + L"\\";
    EXPECT_TRUE(winapi::NameTooLong(deep));
}

// The errors Linux knows too in Linux's words, so that both systems print the same; others in the
// system's own, without the full stop and line break it ends them with.
TEST(WideText, ErrorsInTheWordsOfLinux)
{
    const struct
    {
        unsigned long code;
        const char *words;
    } rows[] = {
        {ERROR_FILE_NOT_FOUND, "No such file or directory"},
        {ERROR_PATH_NOT_FOUND, "No such file or directory"},
        {ERROR_ACCESS_DENIED, "Permission denied"},
        {ERROR_FILENAME_EXCED_RANGE, "File name too long"},
        {ERROR_DISK_FULL, "No space left on device"},
        {ERROR_NO_DATA, "Broken pipe"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(winapi::ErrorText(row.code), row.words);
    }
    // No row holds this code, so it gets the system's own message; the assert on empty comes first
    // so that back() is never read on an empty string.
    const std::string own = winapi::ErrorText(ERROR_SHARING_VIOLATION);
    ASSERT_FALSE(own.empty());
    EXPECT_NE(own.back(), '.');
    EXPECT_EQ(own.find_first_of("\r\n"), std::string::npos) << own;
}

} // namespace
