/*
 * Put copies text into the 64 KiB buffer, flushing first when the text would overflow it and
 * writing text larger than the buffer straight through. Write and Flush keep only the first error.
 */
#include "Output.h"

#include "system/Console.h"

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
    if (std::fflush(FFile) != 0 && !FError)
        FError = std::strerror(errno);
}

void Output::Write(const char *data, std::size_t size)
{
    std::optional<std::string> error = sys::WriteBytes(FFile, data, size);
    if (error && !FError)
        FError = std::move(error);
}
