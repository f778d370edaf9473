/*
 * Turns catalogue entries into JSON lines and padded table rows. A small UTF-8 decoder underlies
 * both JsonText, which escapes or replaces each character, and TerminalColumns, which counts one
 * or two columns per character from a table of wide ranges. Pad uses those column counts to left-
 * or right-align each cell. CatalogTable widens its File column as names are fitted. Heading and
 * Row then lay out the same columns in the same order, with two spaces between them.
 */
#include "CatalogText.h"

#include "options/PrintableName.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The UTF-8 character at `at`: its code point and length; length 0 when the bytes there are not
// UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
struct Character
{
    char32_t Code = 0;
    std::size_t Length = 0;
};

// The lead byte gives the length and its payload bits, and each continuation byte adds six bits.
// For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which is 2 bytes long.
Character CharacterAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char first = byte(0);
    if (first < 0x80)
        return {first, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2, code = first & 0x1F, least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3, code = first & 0x0F, least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4, code = first & 0x07, least = 0x10000;
    } else {
        // A stray continuation byte, or a lead byte of F8 to FF, is not UTF-8.
        return {};
    }
    // The length is checked before any continuation byte is read, so a character cut off at the
    // end never reads past the text.
    if (at + length > text.size())
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // The `least` bound rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it is
    // refused.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length};
}

// These ranges cover Hangul, kana, CJK ideographs, fullwidth forms and some emoji. Every other
// code point counts as one column.
bool Wide(char32_t code)
{
    return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0x303E)
        || (code >= 0x3041 && code <= 0x33FF) || (code >= 0x3400 && code <= 0x4DBF)
        || (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xA000 && code <= 0xA4CF)
        || (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF)
        || (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60)
        || (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x1F300 && code <= 0x1F64F)
        || (code >= 0x20000 && code <= 0x3FFFD);
}

// Pads by the shortfall in terminal columns, not bytes. Text wider than the column is appended
// whole and pushes the later cells right. For example, "120" right-aligned in 5 columns gives "
// 120".
void Pad(std::string &row, std::string_view text, std::size_t columns, bool right)
{
    const std::size_t used = TerminalColumns(text);
    const std::string room(columns > used ? columns - used : 0, ' ');
    if (right)
        row += room;
    row += text;
    if (!right)
        row += room;
}

// The columns but File's: Song holds 8 bytes of CP932, no more than 8 columns; Time is "16/16" at
// most; Tracks "1,2,3,4,5,6,7,8"; a file of 64 KiB holds fewer than 100,000 notes.
constexpr std::size_t kSongColumns = 8;
constexpr std::size_t kTempoColumns = 5;
constexpr std::size_t kTimeColumns = 5;
constexpr std::size_t kTracksColumns = 15;
constexpr std::size_t kNotesColumns = 5;
constexpr std::size_t kLengthColumns = 6;

// With no format given, to_chars writes the shortest text that reads back as the same double,
// which fits in 32 characters.
std::string Number(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

} // namespace

std::string JsonText(std::string_view text)
{
    std::string json = "\"";
    json.reserve(text.size() + 2);
    for (std::size_t at = 0; at < text.size();) {
        const Character character = CharacterAt(text, at);
        // Each bad byte becomes its own U+FFFD, and the scan moves on by one byte only, so two bad
        // bytes give two replacements.
        if (character.Length == 0) {
            json += kReplacement;
            ++at;
            continue;
        }
        const char32_t code = character.Code;
        switch (code) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (code < 0x20) {
                constexpr char kHex[] = "0123456789abcdef";
                json += "\\u00";
                json += kHex[code >> 4];
                json += kHex[code & 0xF];
            } else {
                // The original bytes are copied as they are, since CharacterAt has already checked
                // them as UTF-8.
                json += text.substr(at, character.Length);
            }
        }
        at += character.Length;
    }
    json += '"';
    return json;
}

std::size_t TerminalColumns(std::string_view text)
{
    std::size_t columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character character = CharacterAt(text, at);
        // A byte that is not UTF-8 counts one column and advances one byte, matching how JsonText
        // replaces it.
        columns += character.Length != 0 && Wide(character.Code) ? 2 : 1;
        at += character.Length != 0 ? character.Length : 1;
    }
    return columns;
}

std::string SongLength(double seconds)
{
    // Zero, negative and NaN lengths give 0:00. The fraction is cut, so 92.9 gives "1:32" and 3665
    // gives "61:05".
    const auto whole = seconds > 0 ? static_cast<std::int64_t>(std::floor(seconds)) : 0;
    const std::int64_t second = whole % 60;
    return std::to_string(whole / 60) + (second < 10 ? ":0" : ":") + std::to_string(second);
}

std::string TrackNumbers(const CatalogEntry &entry)
{
    std::string numbers;
    for (const int track : entry.Tracks) {
        if (!numbers.empty())
            numbers += ',';
        numbers += std::to_string(track);
    }
    return numbers;
}

std::string CatalogJson(const CatalogEntry &entry)
{
    std::string json = "{\"file\": " + JsonText(entry.File);
    // An entry with an error carries only its file and the reason.
    if (!entry.Error.empty())
        return json + ", \"error\": " + JsonText(entry.Error) + "}";
    json += ", \"identifier\": " + JsonText(entry.Identifier);
    json += ", \"song\": " + JsonText(entry.Song);
    json += ", \"tempo\": " + std::to_string(entry.Tempo);
    json += ", \"time_signature\": "
        + (entry.TimeSignature.empty() ? std::string("null") : JsonText(entry.TimeSignature));
    json += ", \"tracks\": [";
    for (std::size_t i = 0; i < entry.Tracks.size(); ++i)
        json += (i ? ", " : "") + std::to_string(entry.Tracks[i]);
    json += "], \"notes\": " + std::to_string(entry.Notes);
    // To the millisecond, in the fewest digits that say it: 92.5, not 92.500000.
    json += ", \"seconds\": " + Number(std::round(entry.Seconds * 1000) / 1000);
    return json + "}";
}

// The name is measured after PrintableName, as Row prints it. FileColumns only grows from its
// starting 4, the width of "File", so every Fit must come before Heading and the rows.
void CatalogTable::Fit(std::string_view file)
{
    FileColumns = std::max(FileColumns, TerminalColumns(PrintableName(file)));
}

std::string CatalogTable::Heading() const
{
    std::string row;
    Pad(row, "File", FileColumns, false);
    row += "  ";
    Pad(row, "Song", kSongColumns, false);
    row += "  ";
    Pad(row, "Tempo", kTempoColumns, true);
    row += "  ";
    Pad(row, "Time", kTimeColumns, false);
    row += "  ";
    Pad(row, "Tracks", kTracksColumns, false);
    row += "  ";
    Pad(row, "Notes", kNotesColumns, true);
    row += "  ";
    Pad(row, "Length", kLengthColumns, true);
    return row;
}

std::string CatalogTable::Row(const CatalogEntry &entry) const
{
    // An entry with an error gives an empty string rather than a row.
    if (!entry.Error.empty())
        return {};
    std::string row;
    Pad(row, PrintableName(entry.File), FileColumns, false);
    row += "  ";
    Pad(row, PrintableName(entry.Song), kSongColumns, false);
    row += "  ";
    Pad(row, std::to_string(entry.Tempo), kTempoColumns, true);
    row += "  ";
    Pad(row, entry.TimeSignature, kTimeColumns, false);
    row += "  ";
    Pad(row, TrackNumbers(entry), kTracksColumns, false);
    row += "  ";
    Pad(row, std::to_string(entry.Notes), kNotesColumns, true);
    row += "  ";
    Pad(row, SongLength(entry.Seconds), kLengthColumns, true);
    return row;
}
