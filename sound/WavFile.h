// A WAV file's bytes: the RIFF header of 16-bit PCM, then the samples, little-endian.
#pragma once

#include <cstdint>
#include <vector>

// The 44 bytes before `dataBytes` bytes of samples.
std::vector<std::uint8_t> WavHeader(std::uint32_t dataBytes, int rate, int channels);
