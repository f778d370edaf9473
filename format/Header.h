// The 34-byte song header, as typed values and as the texts the window shows.
//
//  0..7  identifier     8  setup flag      9  time-signature index   10,11  tempo
// 12..19 song name  20..27  track channels  28  synth mode  29  voice type  30  voice number
// 31  rhythm mode   32  rhythm number       33  unused
#pragma once

#include "Limits.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace seqfile {

// Eight bytes of text and a NUL; the text is what stands before the first zero byte.
using NameField = std::array<char, 9>;

struct SongHeader
{
    NameField SeqType {};
    std::uint8_t SetupFlag = 0;
    std::uint8_t TimeSig = 0; // the time-signature index
    int Tempo = 0;
    NameField SongName {};
    std::array<std::uint8_t, kTrackCount> TrackChannel {};
    std::uint8_t SynthMode = 0;
    std::uint8_t VoiceType = 0;
    std::uint8_t VoiceNumber = 0;
    std::uint8_t RhythmMode = 0;
    std::uint8_t RhythmNumber = 0;
};

// The fields of the image's first 33 bytes. Every byte value is accepted.
SongHeader DecodeHeader(std::span<const std::uint8_t, kImageSize> image);

// Bit 0 of byte 10 counts 256 and the low seven bits of byte 11 count 0..127, so a tempo is
// 0..127 or 256..383.
inline int TempoOf(std::uint8_t byte10, std::uint8_t byte11)
{
    return ((byte10 & 0x01) << 8) + (byte11 & 0x7F);
}

// The texts, in the window's 8-bit characters (the names are CP932 as stored).

// The bytes before the first zero byte: 0 to 8 characters.
std::string NameText(const NameField &field);
// Two upper-case hexadecimal digits: "0A".
std::string HexText(std::uint8_t value);
// Decimal, without leading zeros.
std::string DecimalText(int value);
// The value followed by its name ("1:PERFORMANCE"), or the value alone when it has none.
std::string SynthModeText(std::uint8_t value);
std::string VoiceTypeText(std::uint8_t value);
std::string RhythmModeText(std::uint8_t value);

inline constexpr int kTimeSignatureCount = 28;
// The time signature of an index 0..27: "1/4".."4/4", "1/8".."8/8", "1/16".."16/16"; none above.
std::optional<std::string_view> TimeSignatureCaption(int index);
// The signature as numbers: {numerator, denominator}; none above 27.
struct TimeSignature
{
    int Numerator = 0;
    int Denominator = 0;
};
std::optional<TimeSignature> TimeSignatureOf(int index);

} // namespace seqfile
