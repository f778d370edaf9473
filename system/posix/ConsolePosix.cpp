// The terminal on Linux: the arguments and the streams are bytes already. This file holds POSIX
// code only.
#include "system/Console.h"

#include <cerrno>
#include <cstring>

namespace sys {

std::vector<std::string> ToolArguments(int argc, char **argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

std::string_view OptionSpelling(std::string_view argument)
{
    return argument;
}

void PrepareStandardStreams() { }

std::optional<std::string> WriteBytes(std::FILE *stream, const char *data, std::size_t size)
{
    if (size > 0 && std::fwrite(data, 1, size, stream) != size)
        return std::string(std::strerror(errno != 0 ? errno : EIO));
    return std::nullopt;
}

} // namespace sys
