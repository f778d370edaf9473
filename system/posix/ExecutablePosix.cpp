// The running executable on Linux. This file holds POSIX code only.
#include "system/Executable.h"

#include <array>
#include <unistd.h>

namespace sys {

std::string RunningExecutable()
{
    std::array<char, 4096> path {};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), std::size_t(length)) : std::string();
}

std::string_view FolderSeparators()
{
    return "/";
}

} // namespace sys
