// A library opened while the program runs, and the functions it exports: what is needed only for a
// feature the user may never ask for (the sound) is loaded when it is. One source per system
// (posix/, windows/).
#pragma once

#include <string>

namespace sys {

class Module
{
public:
    Module() = default;
    ~Module(); // closes the library
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    // Opens the library at `path` (the file system's bytes on Linux, UTF-8 on Windows) with the
    // libraries it needs; false with the system's words, which name the file that is missing or
    // does not load.
    bool Open(const std::string &path, std::string &reason);
    // The address of the function the library exports as `name`; null with the reason.
    void *Function(const char *name, std::string &reason) const;
    bool IsOpen() const { return FHandle != nullptr; }

private:
    void *FHandle = nullptr;
};

// The file name of a module called `base` on this system: "base.so" on Linux, "base.dll" on
// Windows.
std::string ModuleFileName(const std::string &base);

} // namespace sys
