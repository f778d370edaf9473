#include "ImageReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace seqfile {

namespace {

ReadError Failure(const std::string &name, int error)
{
    return {name, std::strerror(error)};
}

// Closes the file however the read ends.
class Descriptor
{
public:
    explicit Descriptor(int descriptor)
        : FDescriptor(descriptor)
    { }
    ~Descriptor()
    {
        if (FDescriptor >= 0)
            close(FDescriptor);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int Get() const { return FDescriptor; }

private:
    int FDescriptor;
};

} // namespace

ImageRead ReadImageFrom(int descriptor, const std::string &name, Image image)
{
    ImageRead result;
    int length = 0;
    while (length < kImageSize) {
        const ssize_t got
            = read(descriptor, image.data() + length, std::size_t(kImageSize - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.Error = Failure(name, errno);
            return result;
        }
        if (got == 0)
            break;
        length += int(got);
    }
    if (length < kImageSize) {
        image[std::size_t(length)] = 0xFF; // where the end of the file was met
        std::memset(image.data() + length + 1, 0, std::size_t(kImageSize - length - 1));
    }
    result.Length = length;
    return result;
}

ImageRead ReadImage(const std::string &path, Image image)
{
    ImageRead refused;
    // Non-blocking, so that opening a FIFO without a writer cannot hang; it is refused below.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        refused.Error = Failure(path, errno);
        return refused;
    }
    struct stat info
    {
    };
    if (fstat(file.Get(), &info) != 0)
        refused.Error = Failure(path, errno);
    else if (S_ISDIR(info.st_mode))
        refused.Error = Failure(path, EISDIR);
    else if (!S_ISREG(info.st_mode))
        refused.Error = ReadError {path, "Not a regular file"};
    if (refused.Error)
        return refused;
    return ReadImageFrom(file.Get(), path, image);
}

} // namespace seqfile
