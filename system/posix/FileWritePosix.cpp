// Writing an output file on Linux and other POSIX systems. This file holds POSIX code only.
#include "system/FileWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// Writes all of `bytes`; the errno of the failure, or 0.
int WriteAll(int descriptor, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return errno;
        if (wrote == 0)
            return EIO;
        done += std::size_t(wrote);
    }
    return 0;
}

std::optional<std::string> Words(int error)
{
    if (error == 0)
        return std::nullopt;
    return std::string(std::strerror(error));
}

// The process's file-creation mask. Reading it means setting it and setting it back, which two
// threads writing files at once (a batch export) must not do at the same time: it is read once.
mode_t CreationMask()
{
    static const mode_t mask = [] {
        const mode_t read = umask(0);
        umask(read);
        return read;
    }();
    return mask;
}

} // namespace

std::string FinalName(const std::string &path)
{
    // As many links as the system follows in a name before it gives up (ELOOP).
    constexpr int kMostLinks = 40;
    std::string name = path;
    for (int link = 0; link < kMostLinks; ++link) {
        struct stat info
        {
        };
        if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return name;
        std::string target(std::size_t(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = readlink(name.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size())
            return name;
        target.resize(std::size_t(length));
        if (target.empty() || target[0] != '/') {
            const std::size_t slash = name.rfind('/');
            target
                = (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) + target;
        }
        struct stat next
        {
        };
        // A link that leads nowhere, or to what is no name of the file system (a pipe's
        // "pipe:[…]" under /proc), is written as the link's own name says.
        if (lstat(target.c_str(), &next) != 0)
            return name;
        name = target;
    }
    return path;
}

Target LookAt(const std::string &path, const std::string &input)
{
    Target found;
    struct stat target
    {
    };
    if (stat(path.c_str(), &target) != 0)
        return found;
    struct stat source
    {
    };
    found.IsInput = stat(input.c_str(), &source) == 0 && source.st_dev == target.st_dev
        && source.st_ino == target.st_ino;
    found.Kind = S_ISDIR(target.st_mode) ? Holds::Folder
        : S_ISREG(target.st_mode)        ? Holds::RegularFile
                                         : Holds::Other;
    return found;
}

HiddenFile::~HiddenFile()
{
    if (FHandle >= 0)
        close(int(FHandle));
    if (!FHidden.empty() && !FCommitted)
        unlink(FHidden.c_str());
}

bool HiddenFile::Create(const std::string &path, std::string &reason)
{
    // A hidden name beside the target, so that the rename stays within one file system.
    const std::filesystem::path name(path);
    std::string hidden = "."; // appended piece by piece: GCC 12 misreads "." + string at -O3
    hidden += name.filename().string();
    hidden += ".XXXXXX";
    std::string temporary = (name.parent_path() / hidden).string();
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return false;
    }
    FHandle = descriptor;
    FPath = path;
    FHidden = temporary;
    return true;
}

bool HiddenFile::Write(std::span<const std::uint8_t> bytes, std::string &reason)
{
    if (const int error = WriteAll(int(FHandle), bytes)) {
        reason = std::strerror(error);
        return false;
    }
    return true;
}

bool HiddenFile::WriteAt(
    std::uint64_t offset, std::span<const std::uint8_t> bytes, std::string &reason)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote
            = pwrite(int(FHandle), bytes.data() + done, bytes.size() - done, off_t(offset + done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            reason = std::strerror(wrote < 0 ? errno : EIO);
            return false;
        }
        done += std::size_t(wrote);
    }
    return true;
}

bool HiddenFile::Commit(std::string &reason)
{
    // The file gets the permissions a new file gets here: mkostemp made it readable by its owner
    // alone.
    const mode_t mask = CreationMask();
    int error = fchmod(int(FHandle), 0666 & ~mask) != 0 ? errno : 0;
    const int descriptor = int(FHandle);
    FHandle = -1;
    if (close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(FHidden.c_str(), FPath.c_str()) != 0)
        error = errno;
    if (error != 0) {
        reason = std::strerror(error);
        return false;
    }
    FCommitted = true;
    return true;
}

DirectFile::~DirectFile()
{
    if (FHandle >= 0)
        close(int(FHandle));
}

bool DirectFile::Open(const std::string &path, std::string &reason)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return false;
    }
    FHandle = descriptor;
    return true;
}

bool DirectFile::Write(std::span<const std::uint8_t> bytes, std::string &reason)
{
    if (const int error = WriteAll(int(FHandle), bytes)) {
        reason = std::strerror(error);
        return false;
    }
    return true;
}

bool DirectFile::Close(std::string &reason)
{
    const int descriptor = int(FHandle);
    FHandle = -1;
    if (close(descriptor) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

std::optional<std::string> WriteDirectly(
    const std::string &path, std::span<const std::uint8_t> bytes)
{
    DirectFile file;
    std::string reason;
    if (!file.Open(path, reason) || !file.Write(bytes, reason) || !file.Close(reason))
        return reason;
    return std::nullopt;
}

std::optional<std::string> WriteStandardOutput(std::span<const std::uint8_t> bytes)
{
    return Words(WriteAll(STDOUT_FILENO, bytes));
}

} // namespace sys
