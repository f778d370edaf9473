// A place in the song as the user reads it: "bar 3 · 0:04.2 / 1:32.0", the measure, the time from
// the start and the song's length, each time in tenths of a second, rounded down.
#pragma once

#include "SongSound.h"

#include <cstdint>
#include <string>

std::string PositionText(const SongSound &sound, std::int64_t tick);

// "1:32.0": minutes, seconds and tenths, rounded down.
std::string TimeText(double seconds);
