#include "Cp932.h"

#include "cp932/Cp932Table.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

void AppendUtf8(std::string &out, std::uint32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// How many bytes a UTF-8 sequence says it has by its first byte; 1 for a byte that begins none.
std::size_t Utf8Length(unsigned char b)
{
    if (b < 0x80)
        return 1;
    if ((b & 0xE0) == 0xC0)
        return 2;
    if ((b & 0xF0) == 0xE0)
        return 3;
    if ((b & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// The character of a whole sequence of `unit` bytes; none for a byte that begins no sequence, a
// longer form than needed, a surrogate or a number above U+10FFFF.
std::optional<std::uint32_t> DecodeUtf8(const unsigned char *bytes, std::size_t unit)
{
    const unsigned char first = bytes[0];
    if (unit == 1)
        return std::nullopt; // only ASCII stands alone
    for (std::size_t i = 1; i < unit; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return std::nullopt;
    }
    std::uint32_t code = first & (0x7F >> unit);
    for (std::size_t i = 1; i < unit; ++i)
        code = (code << 6) | (bytes[i] & 0x3F);
    constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[unit] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

const cp932::Encoding *FindEncoding(std::uint32_t code)
{
    const cp932::Encoding *end = cp932::kEncodings + cp932::kEncodingCount;
    const cp932::Encoding *found = std::lower_bound(cp932::kEncodings, end, code,
        [](const cp932::Encoding &entry, std::uint32_t value) { return entry.Code < value; });
    return found != end && found->Code == code ? found : nullptr;
}

} // namespace

std::string Cp932ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 3);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::uint32_t code = 0;
        std::size_t used = 1;
        if (b < 0x80) {
            code = b < 0x20 || b == 0x7F ? 0 : b;
        } else if (cp932::IsLeadByte(b)) {
            // A pair that does not decode gives up its lead byte alone: the second byte is read
            // again as the start of the next character.
            if (i + 1 < bytes.size()) {
                code = cp932::kPairs[cp932::LeadIndex(b)][static_cast<unsigned char>(bytes[i + 1])];
                used = code != 0 ? 2 : 1;
            }
        } else {
            code = cp932::kSingleBytes[b - 0x80];
        }
        if (code == 0)
            out += kReplacement;
        else
            AppendUtf8(out, code);
        i += used;
    }
    return out;
}

std::string Utf8ToCp932(std::string_view text)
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
        const std::size_t unit = std::min(Utf8Length(b), text.size() - i);
        const auto *bytes = reinterpret_cast<const unsigned char *>(text.data() + i);
        const std::optional<std::uint32_t> code
            = unit == Utf8Length(b) ? DecodeUtf8(bytes, unit) : std::nullopt;
        const cp932::Encoding *encoding = code ? FindEncoding(*code) : nullptr;
        if (!encoding)
            out += '?';
        else if (encoding->Length == 2)
            out += {char(encoding->Bytes >> 8), char(encoding->Bytes & 0xFF)};
        else if (encoding->Length == 1)
            out += char(encoding->Bytes);
        i += unit;
    }
    return out;
}
