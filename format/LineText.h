// A short text built in place: pieces and numbers appended to a fixed buffer, as printf's "%03d",
// "%04d", "%02X" and "%03X" would write them, without a heap allocation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace seqfile {

class LineText
{
public:
    static constexpr int kCapacity = 99; // the longest line has 70 characters

    LineText &operator<<(std::string_view text)
    {
        if (text.size() > std::size_t(kCapacity - FLength)) [[unlikely]]
            text = text.substr(0, std::size_t(kCapacity - FLength));
        // The labels are literals: once inlined, a copy of a known length, not a call.
        std::memcpy(FChars + FLength, text.data(), text.size());
        FLength += int(text.size());
        return *this;
    }
    // At least `digits` decimal digits, more where the value needs them.
    LineText &Decimal(unsigned value, int digits) { return Number(value, 10, digits); }
    // At least `digits` upper-case hexadecimal digits, more where the value needs them.
    LineText &Hex(unsigned value, int digits) { return Number(value, 16, digits); }

    std::string_view View() const { return {FChars, std::size_t(FLength)}; }
    int Length() const { return FLength; }
    bool Empty() const { return FLength == 0; }

private:
    // Base 10 or 16. One check up front, not one per character: a number takes at most 16
    // characters (an unsigned value has at most 10 decimal digits, the padding is cut to 16).
    LineText &Number(unsigned value, unsigned base, int digits)
    {
        if (FLength > kCapacity - 16) [[unlikely]]
            return *this; // no room: a line never comes near it
        char reversed[16];
        int count = 0;
        do {
            reversed[count++] = "0123456789ABCDEF"[value % base];
            value /= base;
        } while (value != 0);
        const int zeros = std::clamp(digits - count, 0, 16 - count);
        for (int i = 0; i < zeros; ++i)
            FChars[FLength++] = '0';
        while (count > 0)
            FChars[FLength++] = reversed[--count];
        return *this;
    }

    char FChars[kCapacity];
    int FLength = 0;
};

} // namespace seqfile
