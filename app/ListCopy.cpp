/*
 * Both functions turn each CP932 line into UTF-8 and end it with '\n'. CopiedText follows the
 * caller's indices in their order, repeats included.
 */
#include "ListCopy.h"

#include "format/Cp932.h"

std::string CopiedText(const TListBox &list, std::span<const int> lines)
{
    const TStrings &items = *list.Items();
    std::string text;
    for (const int line : lines) {
        // Indices outside the list are skipped without an error.
        if (line >= 0 && line < items.Count()) {
            text += Cp932ToUtf8(items[line]);
            text += '\n';
        }
    }
    return text;
}

std::string CopiedAllText(const TListBox &list)
{
    const TStrings &items = *list.Items();
    std::string text;
    for (int line = 0; line < items.Count(); ++line) {
        text += Cp932ToUtf8(items[line]);
        text += '\n';
    }
    return text;
}
