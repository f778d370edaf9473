// A name from the command line or the file system, as a terminal may be sent it.
#pragma once

#include <string>
#include <string_view>

// Each control character (0x01..0x1F, 0x7F) becomes U+FFFD, every other byte stays as it is, so
// that the name can still be used.
std::string PrintableName(std::string_view name);
