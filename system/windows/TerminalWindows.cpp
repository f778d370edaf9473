// Windows' side of Terminal.h; this file holds Windows code only.
#include "system/Terminal.h"

#include <io.h>

namespace sys {

bool IsTerminal(std::FILE *stream)
{
    return _isatty(_fileno(stream)) != 0;
}

} // namespace sys
