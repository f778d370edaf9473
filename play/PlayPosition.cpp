/*
 * Turns ticks into the text the user reads, with times cut down to whole tenths of a second.
 */
#include "PlayPosition.h"

#include <cmath>
#include <cstdio>

std::string TimeText(double seconds)
{
    // For example, 92.04 s gives 920 tenths, printed as "1:32.0". The 1e-6 keeps a product landing
    // a hair below a whole tenth in that tenth.
    const long long tenths = seconds > 0 ? (long long)(std::floor(seconds * 10 + 1e-6)) : 0;
    char text[32];
    std::snprintf(
        text, sizeof text, "%lld:%02lld.%lld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string PositionText(const SongSound &sound, std::int64_t tick)
{
    // The middle dot between the measure and the times.
    return "bar " + std::to_string(BarAt(sound, tick)) + " \u00B7 "
        + TimeText(SecondsAt(sound, tick)) + " / " + TimeText(SecondsAt(sound, sound.EndTick));
}
