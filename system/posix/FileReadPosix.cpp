// Reading a file on Linux and other POSIX systems. This file holds POSIX code only.
#include "system/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

FileReader::~FileReader()
{
    if (FOwned && FHandle >= 0)
        close(int(FHandle));
}

bool FileReader::Open(const std::string &path, std::string &reason)
{
    // Non-blocking, so that opening a FIFO without a writer cannot hang; it is refused below.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        FMissing = errno == ENOENT;
        reason = std::strerror(errno);
        return false;
    }
    FHandle = descriptor;
    FOwned = true;
    struct stat info
    {
    };
    if (fstat(descriptor, &info) != 0)
        reason = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        reason = std::strerror(EISDIR);
    else if (!S_ISREG(info.st_mode))
        reason = "Not a regular file";
    else
        return true;
    return false;
}

void FileReader::Adopt(int descriptor)
{
    FHandle = descriptor;
    FOwned = false;
}

bool FileReader::Read(std::uint8_t *data, std::size_t size, std::size_t &got, std::string &reason)
{
    for (;;) {
        const ssize_t count = read(int(FHandle), data, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            reason = std::strerror(errno);
            return false;
        }
        got = std::size_t(count);
        return true;
    }
}

} // namespace sys
