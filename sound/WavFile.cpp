#include "WavFile.h"

namespace {

void Put(std::vector<std::uint8_t> &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t> &out, const char (&tag)[5])
{
    // Byte by byte: GCC 12 misreads an insert of a short range at -O2.
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(tag[i]));
}

} // namespace

std::vector<std::uint8_t> WavHeader(std::uint32_t dataBytes, int rate, int channels)
{
    std::vector<std::uint8_t> out;
    out.reserve(44);
    PutTag(out, "RIFF");
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4); // the format chunk's length
    Put(out, 1, 2); // PCM
    Put(out, std::uint32_t(channels), 2);
    Put(out, std::uint32_t(rate), 4);
    Put(out, std::uint32_t(rate * channels * 2), 4); // bytes per second
    Put(out, std::uint32_t(channels * 2), 2); // bytes per frame
    Put(out, 16, 2); // bits per sample
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    return out;
}
