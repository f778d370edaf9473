#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WriteError Failure(const std::string &name, int error)
{
    return {name, std::strerror(error)};
}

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

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<WriteError> WriteDirectly(
    const std::string &path, std::span<const std::uint8_t> bytes)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return Failure(path, errno);
    const int error = WriteAll(descriptor, bytes);
    if (close(descriptor) != 0 && error == 0)
        return Failure(path, errno);
    if (error != 0)
        return Failure(path, error);
    return std::nullopt;
}

} // namespace

std::optional<WriteError> WriteToStandardOutput(std::span<const std::uint8_t> bytes)
{
    if (const int error = WriteAll(STDOUT_FILENO, bytes))
        return Failure("-", error);
    return std::nullopt;
}

std::optional<WriteError> WriteFileInPlace(
    const std::string &path, const std::string &input, std::span<const std::uint8_t> bytes)
{
    struct stat target
    {
    };
    if (stat(path.c_str(), &target) == 0) {
        struct stat source
        {
        };
        if (stat(input.c_str(), &source) == 0 && SameFile(source, target))
            return WriteError {path, "Is the input file"};
        if (S_ISDIR(target.st_mode))
            return Failure(path, EISDIR);
        if (!S_ISREG(target.st_mode))
            return WriteDirectly(path, bytes);
    }

    // A hidden name beside the target, so that the rename stays within one file system.
    const std::filesystem::path name(path);
    std::string hidden = "."; // appended piece by piece: GCC 12 misreads "." + string at -O3
    hidden += name.filename().string();
    hidden += ".XXXXXX";
    std::string temporary = (name.parent_path() / hidden).string();
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return Failure(path, errno);

    const mode_t mask = umask(0);
    umask(mask);
    int error = WriteAll(descriptor, bytes);
    if (error == 0 && fchmod(descriptor, 0666 & ~mask) != 0)
        error = errno;
    if (close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return Failure(path, error);
    }
    return std::nullopt;
}
