/*
 * Replaces each byte 0x01..0x1F and 0x7F with the three UTF-8 bytes of U+FFFD, copying every other
 * byte unchanged.
 */
#include "PrintableName.h"

std::string PrintableName(std::string_view name)
{
    std::string printable;
    printable.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x01 && byte <= 0x1F) || byte == 0x7F)
            printable += "\xEF\xBF\xBD"; // U+FFFD
        else
            printable += c;
    }
    return printable;
}
