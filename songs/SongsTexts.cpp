/*
 * Builds the Songs window's status line and gives each TSongColumn its width and alignment.
 */
#include "SongsTexts.h"

#include <array>

std::string SongsStatus(int shown, int total, bool reading)
{
    // Equal counts, an empty table among them, give the short form: 0 and 0 give "0 song(s)".
    std::string text = shown == total
        ? std::to_string(shown) + " song(s)"
        : std::to_string(shown) + " of " + std::to_string(total) + " songs";
    if (reading)
        text += ", reading\u2026";
    return text;
}

int SongColumnChars(TSongColumn column)
{
    constexpr std::array<int, kSongColumns> kChars = {22, 14, 6, 6, 10, 7, 7};
    return kChars[std::size_t(column)];
}

bool SongColumnRightAligned(TSongColumn column)
{
    return column == TSongColumn::Tempo || column == TSongColumn::Notes
        || column == TSongColumn::Length;
}
