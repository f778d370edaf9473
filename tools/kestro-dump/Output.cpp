#include "Output.h"

#include <cerrno>
#include <cstring>

void Output::Put(std::string_view text)
{
    if (FLength + text.size() > sizeof FBuffer) {
        Flush();
        if (text.size() > sizeof FBuffer) {
            Write(text.data(), text.size());
            return;
        }
    }
    std::memcpy(FBuffer + FLength, text.data(), text.size());
    FLength += text.size();
}

void Output::Flush()
{
    Write(FBuffer, FLength);
    FLength = 0;
    if (std::fflush(FFile) != 0 && FError == 0)
        FError = errno;
}

void Output::Write(const char *data, std::size_t size)
{
    if (size > 0 && std::fwrite(data, 1, size, FFile) != size && FError == 0)
        FError = errno != 0 ? errno : EIO;
}
