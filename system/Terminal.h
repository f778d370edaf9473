// Whether a stream is a terminal that a person watches: the programs show a progress line there
// and nowhere else. One source per system (posix/, windows/).
#pragma once

#include <cstdio>

namespace sys {

bool IsTerminal(std::FILE *stream);

} // namespace sys
