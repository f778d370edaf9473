/*
 * Reads a 16-bit WAV held in a string and measures stretches of its samples: where sound first and
 * last rises above a level, its peak and its root mean square. ReadWav walks the RIFF chunks to
 * fill a WavSound. The other functions take its interleaved samples and count time in frames of
 * two samples at 44100 per second, whatever channel count or rate the file declared.
 */
#include "RenderedSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kRate = 44100;

// Little-endian: the last byte is taken first and shifted up, so 44 AC 00 00 gives 0xAC44, which
// is 44100.
std::uint32_t Little(const std::string &bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

} // namespace

WavSound ReadWav(const std::string &bytes)
{
    WavSound sound;
    // Too short, or not RIFF/WAVE: the WavSound is returned as it was constructed.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return sound;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = Little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than remain ends the walk, so a cut file reads as the
        // default WavSound.
        if (body + size > bytes.size())
            return sound;
        if (id == "fmt " && size >= 16) {
            sound.Format = int(Little(bytes, body, 2));
            sound.Channels = int(Little(bytes, body + 2, 2));
            sound.Rate = int(Little(bytes, body + 4, 4));
            // The bits per sample sit at offset 14, after the format, channels, rate, byte rate
            // and block align.
            sound.Bits = int(Little(bytes, body + 14, 2));
            format = true;
        } else if (id == "data" && format) {
            // A data chunk before any fmt chunk is skipped; an odd last byte is dropped, and two
            // bytes per sample are copied as they lie.
            sound.Samples.resize(size / 2);
            std::memcpy(sound.Samples.data(), bytes.data() + body, sound.Samples.size() * 2);
            sound.Valid = true;
            return sound;
        }
        // Chunks are padded to an even length: a 3-byte chunk at 12 moves the walk to 12 + 8 + 3 +
        // 1 = 24.
        at = body + size + (size & 1);
    }
    return sound;
}

std::vector<std::int16_t> Between(const std::vector<std::int16_t> &samples, double from, double to)
{
    const auto index = [&](double seconds) {
        // Seconds become a sample index: 0.5 s is 22050 frames, so index 44100; negative times
        // give 0 and times past the end give the size.
        return std::clamp<std::size_t>(
            std::size_t(std::max(seconds, 0.0) * kRate) * 2, 0, samples.size());
    };
    return std::vector<std::int16_t>(
        samples.begin() + std::ptrdiff_t(index(from)), samples.begin() + std::ptrdiff_t(index(to)));
}

std::optional<double> FirstAbove(const std::vector<std::int16_t> &samples, int level)
{
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The frame's time, not the sample's: index 88201 is frame 44100, which is 1.0 s.
        if (std::abs(int(samples[i])) > level)
            return double(i / 2) / kRate;
    }
    return std::nullopt;
}

std::optional<double> LastAbove(const std::vector<std::int16_t> &samples, int level)
{
    // Walks back from the last sample, so the time is that of the latest loud frame.
    for (std::size_t i = samples.size(); i-- > 0;) {
        if (std::abs(int(samples[i])) > level)
            return double(i / 2) / kRate;
    }
    return std::nullopt;
}

int PeakOf(const std::vector<std::int16_t> &samples)
{
    int peak = 0;
    for (const std::int16_t sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    return peak;
}

double RmsOf(const std::vector<std::int16_t> &samples)
{
    // Empty gives 0 rather than a division by zero.
    if (samples.empty())
        return 0;
    double sum = 0;
    for (const std::int16_t sample : samples)
        sum += double(sample) * sample;
    return std::sqrt(sum / double(samples.size()));
}
