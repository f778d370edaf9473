/*
 * Steps round from `from`, skipping buttons not Enabled, at most count − 1 times, so `from` itself
 * is never returned and a single button gives -1.
 */
#include "RadioChoice.h"

int NextChoice(std::span<const TRadioButton *const> buttons, int from, bool forward)
{
    const int count = int(buttons.size());
    if (from < 0 || from >= count)
        return -1;
    int index = from;
    for (int step = 1; step < count; ++step) {
        index = forward ? (index + 1) % count : (index + count - 1) % count;
        if (buttons[std::size_t(index)]->Enabled())
            return index;
    }
    return -1;
}
