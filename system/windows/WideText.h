// Text at the Windows API, which takes UTF-16: our UTF-8 turned into it and back, the long form of
// a file's name, and the system's words for an error. Windows code only.
#pragma once

#include <string>
#include <string_view>

namespace winapi {

// UTF-8 as UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring Wide(std::string_view utf8);
// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view wide);

// The name as the file functions take it without the 260-character limit: the full path with the
// \\?\ prefix (\\?\UNC\ for a share). A device's name (NUL, CON, \\.\...) stays as it is, and so
// does a name that cannot be made whole.
std::wstring LongPath(std::string_view utf8);

// Whether the file system cannot take the name in its long form: a part of it longer than 255
// characters, or the whole longer than 32767. The file functions say "not found" or "invalid
// name" for it; Linux says "File name too long", and so do the programs.
bool NameTooLong(const std::wstring &longPath);

// What an error code of GetLastError says. An error that Linux knows too is told in the words of
// the C library, as on Linux ("No such file or directory"), so that the programs print the same on
// both systems; any other in the system's own words, without the full stop and line break that
// the system ends them with.
std::string ErrorText(unsigned long code);

} // namespace winapi
