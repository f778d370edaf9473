// The running program's file, as the application object names it. One source per system (posix/,
// windows/).
#pragma once

#include <string>
#include <string_view>

// The full name of the running executable: the file system's bytes on Linux, UTF-8 on Windows;
// empty when the system does not say.
std::string RunningExecutable();

// The characters that end a folder in a file's name: '/' on Linux, '\' and '/' on Windows.
std::string_view FolderSeparators();
