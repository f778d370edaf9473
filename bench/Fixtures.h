// Files the benchmarks make for themselves: the worst case for the listing, and eight full tracks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// One track of one-byte events (measure marks) filling the whole image: about 65,500 lines.
Bytes WorstCaseFile();
// Eight tracks of mixed events sharing the image.
Bytes EightTrackFile();
// One track of `notes` ShortNote40s of 24 ticks, 12 ticks apart, on a rising and falling line of
// pitches, a measure mark before every eighth: 16,000 notes fit in the image.
Bytes NotesFile(int notes);
// Writes the bytes to a file in the temporary folder and returns its path.
std::string WriteTempFile(const std::string &name, const Bytes &bytes);
