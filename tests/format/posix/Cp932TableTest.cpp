// The decoding table of our own against the converter it was made from: glibc's iconv, taken the
// way the window took it before it had a table. Every single byte, every pair of bytes and every
// character must come out the same.
#include "format/Cp932.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iconv.h>
#include <string>
#include <string_view>

namespace {

// One iconv conversion, one character at a time, as the window's texts were converted.
class Iconv
{
public:
    Iconv(const char *to, const char *from)
        : FHandle(iconv_open(to, from))
    { }
    ~Iconv()
    {
        if (Valid())
            iconv_close(FHandle);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool Valid() const { return FHandle != iconv_t(-1); }

    // Converts `unit` bytes (or what is left of them) at `in`; the bytes used, 0 when they do not
    // convert as whole characters.
    std::size_t One(const char *in, std::size_t available, std::size_t unit, std::string &out)
    {
        char buffer[16];
        char *source = const_cast<char *>(in);
        std::size_t sourceLeft = unit < available ? unit : available;
        char *target = buffer;
        std::size_t targetLeft = sizeof buffer;
        iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
        const std::size_t want = sourceLeft;
        if (iconv(FHandle, &source, &sourceLeft, &target, &targetLeft) == std::size_t(-1)
            || sourceLeft != 0)
            return 0;
        out.append(buffer, std::size_t(target - buffer));
        return want;
    }

private:
    iconv_t FHandle;
};

// The rule the window's texts are shown by: control characters and what does not decode become
// U+FFFD; a lead byte takes the byte after it, and gives it back when the pair does not decode.
std::string ReferenceDecode(Iconv &iconv, std::string_view bytes)
{
    std::string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x20 || b == 0x7F) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else if (b < 0x80) {
            out += char(b);
            ++i;
        } else {
            const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            const std::size_t used
                = iconv.One(bytes.data() + i, bytes.size() - i, lead ? 2 : 1, out);
            if (used == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                i += used;
            }
        }
    }
    return out;
}

// Typed text back to CP932: ASCII as it is, each other UTF-8 sequence converted whole or '?'.
std::string ReferenceEncode(Iconv &iconv, std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += char(b);
            ++i;
            continue;
        }
        const std::size_t unit = b >= 0xF0 && b < 0xF8 ? 4
            : b >= 0xE0 && b < 0xF0                    ? 3
            : b >= 0xC0 && b < 0xE0                    ? 2
                                                       : 1;
        const std::size_t used = iconv.One(text.data() + i, text.size() - i, unit, out);
        if (used == 0) {
            out += '?';
            i += unit < text.size() - i ? unit : text.size() - i;
        } else {
            i += used;
        }
    }
    return out;
}

std::string Hex(std::string_view bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 15];
        hex += ' ';
    }
    return hex;
}

// Counts the strings on which the table and iconv differ, and shows the first few.
class Comparison
{
public:
    void Check(std::string_view input, const std::string &ours, const std::string &reference)
    {
        if (ours == reference)
            return;
        if (++FDifferences <= 10)
            ADD_FAILURE() << "input " << Hex(input) << ": ours " << Hex(ours) << ", iconv "
                          << Hex(reference);
    }
    int Differences() const { return FDifferences; }

private:
    int FDifferences = 0;
};

TEST(Cp932Table, DecodesEveryByteAndEveryPairAsIconv)
{
    Iconv iconv("UTF-8", "CP932");
    ASSERT_TRUE(iconv.Valid());
    Comparison comparison;
    for (int first = 0; first < 256; ++first) {
        const std::string one(1, char(first));
        comparison.Check(one, Cp932ToUtf8(one), ReferenceDecode(iconv, one));
        for (int second = 0; second < 256; ++second) {
            // The pair alone, and between ASCII letters, where a pair that does not decode gives
            // its second byte back to the text after it.
            const std::string pair {char(first), char(second)};
            comparison.Check(pair, Cp932ToUtf8(pair), ReferenceDecode(iconv, pair));
            const std::string framed = "A" + pair + "B";
            comparison.Check(framed, Cp932ToUtf8(framed), ReferenceDecode(iconv, framed));
        }
    }
    EXPECT_EQ(comparison.Differences(), 0);
}

TEST(Cp932Table, EncodesEveryCharacterAsIconv)
{
    Iconv iconv("CP932", "UTF-8");
    ASSERT_TRUE(iconv.Valid());
    Comparison comparison;
    // Every character, surrogates included, written as UTF-8 would write it.
    for (std::uint32_t code = 0x80; code <= 0x10FFFF; ++code) {
        std::string utf8;
        if (code < 0x800) {
            utf8 = {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
        } else if (code < 0x10000) {
            utf8 = {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)),
                char(0x80 | (code & 0x3F))};
        } else {
            utf8 = {char(0xF0 | (code >> 18)), char(0x80 | ((code >> 12) & 0x3F)),
                char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
        }
        comparison.Check(utf8, Utf8ToCp932(utf8), ReferenceEncode(iconv, utf8));
    }
    EXPECT_EQ(comparison.Differences(), 0);
}

// What is not UTF-8: every string of one or two bytes, and every three bytes from a lead byte of
// three (too long forms, broken sequences, surrogates), each also cut short by the end.
TEST(Cp932Table, EncodesBrokenTextAsIconv)
{
    Iconv iconv("CP932", "UTF-8");
    ASSERT_TRUE(iconv.Valid());
    Comparison comparison;
    for (int first = 0x80; first < 256; ++first) {
        const std::string one(1, char(first));
        comparison.Check(one, Utf8ToCp932(one), ReferenceEncode(iconv, one));
        for (int second = 0; second < 256; ++second) {
            const std::string two {char(first), char(second), 'z'};
            comparison.Check(two, Utf8ToCp932(two), ReferenceEncode(iconv, two));
            if (first < 0xE0 || first >= 0xF8)
                continue;
            for (int third = 0; third < 256; ++third) {
                const std::string three {char(first), char(second), char(third)};
                comparison.Check(three, Utf8ToCp932(three), ReferenceEncode(iconv, three));
            }
        }
    }
    EXPECT_EQ(comparison.Differences(), 0);
}

} // namespace
