// Linux's side of Terminal.h; this file holds POSIX code only.
#include "tools/common/Terminal.h"

#include <unistd.h>

bool IsTerminal(std::FILE *stream)
{
    return isatty(fileno(stream)) == 1;
}
