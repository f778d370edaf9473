// Reading sound back in the tests, rendered or recorded: a WAV file's header and samples, their
// levels, and where the sound in them begins and ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WavSound
{
    int Format = 0; // 1: PCM
    int Channels = 0;
    int Rate = 0;
    int Bits = 0;
    std::vector<std::int16_t> Samples; // interleaved
    bool Valid = false;

    double Seconds() const
    {
        return Channels && Rate ? double(Samples.size()) / Channels / Rate : 0;
    }
};

// The WAV file's bytes read as a RIFF file with a "fmt " and a "data" chunk.
WavSound ReadWav(const std::string &bytes);

// The samples of stereo sound at 44.1 kHz, from `from` to `to` seconds (clipped to the sound).
std::vector<std::int16_t> Between(const std::vector<std::int16_t> &samples, double from, double to);

// The time of the first and of the last sample louder than `level`; none in silence.
std::optional<double> FirstAbove(const std::vector<std::int16_t> &samples, int level);
std::optional<double> LastAbove(const std::vector<std::int16_t> &samples, int level);

// The largest absolute sample, and the root mean square, of 16-bit samples; 0 for none.
int PeakOf(const std::vector<std::int16_t> &samples);
double RmsOf(const std::vector<std::int16_t> &samples);
