// Linux's side of Terminal.h; this file holds POSIX code only.
#include "system/Terminal.h"

#include <unistd.h>

namespace sys {

bool IsTerminal(std::FILE *stream)
{
    return isatty(fileno(stream)) == 1;
}

} // namespace sys
