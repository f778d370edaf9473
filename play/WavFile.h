// A WAV file's bytes: the RIFF header of 16-bit PCM, then the samples, little-endian.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// `samples` interleaved over `channels`, at `rate` frames per second.
std::vector<std::uint8_t> WavBytes(std::span<const std::int16_t> samples, int rate, int channels);

// The 44 bytes before `dataBytes` bytes of samples.
std::vector<std::uint8_t> WavHeader(std::uint32_t dataBytes, int rate, int channels);
