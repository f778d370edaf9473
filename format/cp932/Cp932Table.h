// CP932 as glibc's iconv converts it, in tables of our own (Cp932Table.cpp, written by
// make_table.py beside it), so that decoding needs no converter of the system.
#pragma once

#include <cstdint>

namespace cp932 {

// The character of each byte 0x80..0xFF on its own; 0 where it has none (the lead bytes among
// them, and 0x80, 0xA0, 0xFD..0xFF).
extern const std::uint16_t kSingleBytes[128];

// The lead bytes of a pair: 0x81..0x9F and 0xE0..0xFC.
inline constexpr bool IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
inline constexpr int kLeadBytes = 60;
// A lead byte's row in kPairs.
inline constexpr int LeadIndex(unsigned char lead)
{
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F;
}

// The character of each pair, by lead byte row and second byte; 0 where the pair has none.
extern const std::uint16_t kPairs[kLeadBytes][256];

// How a character from U+0080 on is written in CP932: one byte, two bytes (lead byte high), or
// nothing at all (the language tags U+E0000..U+E007F, which iconv drops). Sorted by Code.
struct Encoding
{
    std::uint32_t Code;
    std::uint16_t Bytes;
    std::uint8_t Length; // 0, 1 or 2
};
extern const int kEncodingCount;
extern const Encoding kEncodings[];

} // namespace cp932
