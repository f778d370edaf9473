// The running program's file, of which the application object makes its title. One source per
// system (posix/, windows/).
#pragma once

#include <string>
#include <string_view>

namespace sys {

// The full name of the running executable: the file system's bytes on Linux, UTF-8 on Windows;
// empty when the system does not say.
std::string RunningExecutable();

// The characters that end a folder in a file's name: '/' on Linux, '\' and '/' on Windows.
std::string_view FolderSeparators();

} // namespace sys
