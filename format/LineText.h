// A short text built in place: pieces and numbers appended to a fixed buffer, as printf's "%03d",
// "%04d", "%02X" and "%03X" would write them, without a heap allocation.
#pragma once

#include <cstddef>
#include <string_view>

namespace seqfile {

class LineText
{
public:
    static constexpr int kCapacity = 99; // the longest line has 70 characters

    LineText &operator<<(std::string_view text)
    {
        for (char c : text)
            Put(c);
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
    void Put(char c)
    {
        if (FLength < kCapacity)
            FChars[FLength++] = c;
    }
    LineText &Number(unsigned value, unsigned base, int digits)
    {
        char reversed[16];
        int count = 0;
        do {
            reversed[count++] = "0123456789ABCDEF"[value % base];
            value /= base;
        } while (value != 0);
        for (; digits > count; --digits)
            Put('0');
        while (count > 0)
            Put(reversed[--count]);
        return *this;
    }

    char FChars[kCapacity];
    int FLength = 0;
};

} // namespace seqfile
