// Windows' side of Terminal.h; this file holds Windows code only.
#include "tools/common/Terminal.h"

#include <io.h>

bool IsTerminal(std::FILE *stream)
{
    return _isatty(_fileno(stream)) != 0;
}
