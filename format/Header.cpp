/*
 * Decodes the header bytes of an image into a SongHeader and turns its fields into the texts the
 * window shows. DecodeHeader copies each field from its fixed offset, and the two names go through
 * Name. The text functions stand alone; the three enumerated ones share Enumerated, which writes
 * the decimal value and then a name when the table has one. TimeSignatureCaption and
 * TimeSignatureOf accept the same index range, the first from a table and the second by
 * arithmetic.
 */
#include "Header.h"

#include <cstring>

namespace seqfile {

namespace {

// Only eight bytes are copied. The ninth stays zero from the value-initialised field, so the
// result ends in a NUL even when all eight bytes are nonzero.
NameField Name(const std::uint8_t *bytes)
{
    NameField field {};
    std::memcpy(field.data(), bytes, 8);
    return field;
}

std::string Enumerated(std::uint8_t value, std::span<const std::string_view> names)
{
    std::string text = DecimalText(value);
    // A value past the table gets the number alone: VoiceTypeText(1) gives "1:CARD" and
    // VoiceTypeText(5) gives "5".
    if (value < names.size())
        text += names[value];
    return text;
}

constexpr std::string_view kTimeSignatures[kTimeSignatureCount] = {"1/4", "2/4", "3/4", "4/4",
    "1/8", "2/8", "3/8", "4/8", "5/8", "6/8", "7/8", "8/8", "1/16", "2/16", "3/16", "4/16", "5/16",
    "6/16", "7/16", "8/16", "9/16", "10/16", "11/16", "12/16", "13/16", "14/16", "15/16", "16/16"};

} // namespace

SongHeader DecodeHeader(std::span<const std::uint8_t, kImageSize> image)
{
    SongHeader header;
    header.SeqType = Name(&image[0]);
    header.SetupFlag = image[8];
    header.TimeSig = image[9];
    // Bytes 0x01 and 0x05 give 256 + 5 = 261; the other bits of both bytes are dropped.
    header.Tempo = TempoOf(image[10], image[11]);
    header.SongName = Name(&image[12]);
    std::memcpy(header.TrackChannel.data(), &image[20], kTrackCount);
    header.SynthMode = image[28];
    header.VoiceType = image[29];
    header.VoiceNumber = image[30];
    header.RhythmMode = image[31];
    header.RhythmNumber = image[32];
    return header;
}

std::string NameText(const NameField &field)
{
    // Capped at 8, so a name with no zero byte gives all eight characters.
    return std::string(field.data(), strnlen(field.data(), 8));
}

std::string HexText(std::uint8_t value)
{
    const char digits[] = "0123456789ABCDEF";
    // The high nibble comes first: 0xA5 gives "A5".
    return {digits[value >> 4], digits[value & 0x0F]};
}

std::string DecimalText(int value)
{
    return std::to_string(value);
}

std::string SynthModeText(std::uint8_t value)
{
    static constexpr std::string_view kNames[] = {":SINGLE", ":PERFORMANCE"};
    return Enumerated(value, kNames);
}

std::string VoiceTypeText(std::uint8_t value)
{
    static constexpr std::string_view kNames[] = {":INTERNAL", ":CARD", ":PRESET"};
    return Enumerated(value, kNames);
}

std::string RhythmModeText(std::uint8_t value)
{
    static constexpr std::string_view kNames[] = {":PATTERN", ":SONG"};
    return Enumerated(value, kNames);
}

std::optional<std::string_view> TimeSignatureCaption(int index)
{
    if (index < 0 || index >= kTimeSignatureCount)
        return std::nullopt;
    return kTimeSignatures[index];
}

// Indexes 0..3 are quarters, 4..11 eighths, 12..27 sixteenths, each counting from one.
std::optional<TimeSignature> TimeSignatureOf(int index)
{
    if (index < 0 || index >= kTimeSignatureCount)
        return std::nullopt;
    if (index < 4)
        return TimeSignature {index + 1, 4};
    if (index < 12)
        return TimeSignature {index - 3, 8};
    return TimeSignature {index - 11, 16};
}

} // namespace seqfile
