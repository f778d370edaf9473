// The 34-byte song header: each field from its bytes, and the texts the window shows for them.
#include "format/Header.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

using seqfile::SongHeader;

// Decodes a header standing at the start of an otherwise empty image.
SongHeader Decode(const Bytes &header)
{
    // The image is 64 KiB, so it is kept on the heap; make_unique value-initialises it, so every
    // byte after the header is zero.
    auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    std::copy(header.begin(), header.end(), image->begin());
    return seqfile::DecodeHeader(*image);
}

// Bytes 0..7 are the type, 8 the setup flag, 9 the time signature, 10..11 the tempo, 12..19 the
// song name, 20..27 one channel per track, and 28..32 the five mode and voice bytes; byte 33 is
// not read into any field. Tempo 01 02 is 1*256+2 = 258.
TEST(Header, EachFieldFromItsBytes)
{
    // ABCDEFGH | 0A | 1B | 01 02 | SONGNAME | 00..06 FF | 05 06 07 08 09 | EE (unused)
    const Bytes header = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0x0A, 0x1B, 0x01, 0x02, 'S', 'O',
        'N', 'G', 'N', 'A', 'M', 'E', 0, 1, 2, 3, 4, 5, 6, 0xFF, 5, 6, 7, 8, 9, 0xEE};
    const SongHeader h = Decode(header);
    EXPECT_EQ(seqfile::NameText(h.SeqType), "ABCDEFGH");
    // The eight-byte name fields hold a ninth, zero byte, so the text is terminated even when all
    // eight bytes are used.
    EXPECT_EQ(h.SeqType[8], '\0');
    EXPECT_EQ(h.SetupFlag, 0x0A);
    EXPECT_EQ(h.TimeSig, 0x1B);
    EXPECT_EQ(h.Tempo, 258);
    EXPECT_EQ(seqfile::NameText(h.SongName), "SONGNAME");
    EXPECT_EQ(h.SongName[8], '\0');
    EXPECT_EQ(h.TrackChannel, (std::array<std::uint8_t, 8> {0, 1, 2, 3, 4, 5, 6, 0xFF}));
    EXPECT_EQ(h.SynthMode, 5);
    EXPECT_EQ(h.VoiceType, 6);
    EXPECT_EQ(h.VoiceNumber, 7);
    EXPECT_EQ(h.RhythmMode, 8);
    EXPECT_EQ(h.RhythmNumber, 9);
}

// Bit 0 of byte 10 counts 256, the low seven bits of byte 11 count 0..127; no other bit counts.
TEST(Header, Tempo)
{
    // Worked: 7F FF keeps bit 0 of 0x7F and the low seven bits of 0xFF, so 256+127 = 383, the
    // largest tempo; 02 05 gives 5 because bit 1 of byte 10 is dropped.
    const struct
    {
        const char *name;
        std::uint8_t byte10, byte11;
        int tempo;
    } rows[] = {
        {"00 78: 120", 0x00, 0x78, 120},
        {"01 78: bit 0 of byte 10 counts 256", 0x01, 0x78, 376},
        {"7F FF: other bits ignored", 0x7F, 0xFF, 383},
        {"02 05: bit 1 of byte 10 ignored", 0x02, 0x05, 5},
        {"00 80: bit 7 of byte 11 ignored", 0x00, 0x80, 0},
        {"01 00: 256", 0x01, 0x00, 256},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(seqfile::TempoOf(row.byte10, row.byte11), row.tempo);
        // Decoding a whole header with these two bytes at 10 and 11 must agree with TempoOf.
        EXPECT_EQ(Decode(HeaderWith({{10, row.byte10}, {11, row.byte11}})).Tempo, row.tempo);
        EXPECT_EQ(seqfile::DecimalText(row.tempo), std::to_string(row.tempo));
    }
}

// The identifier (bytes 0..7) and the song name (12..19) are the bytes before the first zero byte,
// handed over unchanged.
TEST(Header, NamesEndAtTheFirstZeroByte)
{
    const struct
    {
        const char *name;
        Bytes bytes; // the field's eight bytes
        std::string text;
    } rows[] = {
        {"zero at byte 3", {'S', 'E', 'Q', 0, 'X', 'Y', 'Z', 'W'}, "SEQ"},
        {"eight bytes without a zero", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, "ABCDEFGH"},
        {"zero first: empty", {0, 'X', 'X', 'X', 'X', 'X', 'X', 'X'}, ""},
        {"any byte but zero kept", {0x8E, 0xAF, 0x1B, 0xFF, 0, 'X', 'X', 'X'}, "\x8E\xAF\x1B\xFF"},
        {"spaces kept", {'M', 'Y', ' ', 'S', 0, 0, 0, 0}, "MY S"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Bytes header = DefaultHeader();
        // The same eight bytes go to both fields, at 0 and at 12, so both names are checked
        // against one expected text.
        std::copy(row.bytes.begin(), row.bytes.end(), header.begin());
        std::copy(row.bytes.begin(), row.bytes.end(), header.begin() + 12);
        const SongHeader h = Decode(header);
        EXPECT_EQ(seqfile::NameText(h.SeqType), row.text);
        EXPECT_EQ(seqfile::NameText(h.SongName), row.text);
    }
}

// Hex is always two upper-case digits, and decimal has no padding.
TEST(Header, NumberTexts)
{
    const struct
    {
        const char *name;
        std::string text;
        const char *expected;
    } rows[] = {
        {"hex zero", seqfile::HexText(0x00), "00"},
        {"hex with a leading zero", seqfile::HexText(0x0A), "0A"},
        {"hex upper-case", seqfile::HexText(0x1B), "1B"},
        {"hex largest", seqfile::HexText(0xFF), "FF"},
        {"decimal zero", seqfile::DecimalText(0), "0"},
        {"decimal without leading zeros", seqfile::DecimalText(7), "7"},
        {"decimal of a byte", seqfile::DecimalText(200), "200"},
        {"decimal largest tempo", seqfile::DecimalText(383), "383"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.text, row.expected);
    }
}

// Synth mode, voice type and rhythm mode: the value and its label, or the value alone.
TEST(Header, EnumeratedTexts)
{
    // std::function lets the three free text functions share one table.
    const struct
    {
        const char *name;
        std::function<std::string(std::uint8_t)> text;
        std::uint8_t value;
        const char *expected;
    } rows[] = {
        {"synth mode 0", seqfile::SynthModeText, 0, "0:SINGLE"},
        {"synth mode 1", seqfile::SynthModeText, 1, "1:PERFORMANCE"},
        {"synth mode 2 has no label", seqfile::SynthModeText, 2, "2"},
        {"synth mode 255 has no label", seqfile::SynthModeText, 255, "255"},
        {"voice type 0", seqfile::VoiceTypeText, 0, "0:INTERNAL"},
        {"voice type 1", seqfile::VoiceTypeText, 1, "1:CARD"},
        {"voice type 2", seqfile::VoiceTypeText, 2, "2:PRESET"},
        {"voice type 3 has no label", seqfile::VoiceTypeText, 3, "3"},
        {"rhythm mode 0", seqfile::RhythmModeText, 0, "0:PATTERN"},
        {"rhythm mode 1", seqfile::RhythmModeText, 1, "1:SONG"},
        {"rhythm mode 2 has no label", seqfile::RhythmModeText, 2, "2"},
        {"rhythm mode 255 has no label", seqfile::RhythmModeText, 0xFF, "255"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.text(row.value), row.expected);
    }
}

TEST(TimeSignature, CaptionsAndNumbersOfTheIndexes)
{
    // Indexes 0..3 are n/4, 4..11 are n/8 and 12..27 are n/16; index 13, for example, is 2/16.
    const char *captions[] = {"1/4", "2/4", "3/4", "4/4", "1/8", "2/8", "3/8", "4/8", "5/8", "6/8",
        "7/8", "8/8", "1/16", "2/16", "3/16", "4/16", "5/16", "6/16", "7/16", "8/16", "9/16",
        "10/16", "11/16", "12/16", "13/16", "14/16", "15/16", "16/16"};
    for (int index = 0; index < 28; ++index) {
        SCOPED_TRACE(index);
        // ASSERT stops the test before an empty result would be dereferenced on the next line.
        ASSERT_TRUE(seqfile::TimeSignatureCaption(index));
        EXPECT_EQ(*seqfile::TimeSignatureCaption(index), captions[index]);
        const auto signature = seqfile::TimeSignatureOf(index);
        ASSERT_TRUE(signature);
        EXPECT_EQ(
            std::to_string(signature->Numerator) + "/" + std::to_string(signature->Denominator),
            captions[index]);
    }
}

TEST(TimeSignature, NoneOutsideTheTwentyEightIndexes)
{
    // Values just below and just above the range, as well as larger byte values, must all give
    // neither a caption nor a signature.
    for (int index : {-1, 28, 0x40, 0xFF}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(seqfile::TimeSignatureCaption(index));
        EXPECT_FALSE(seqfile::TimeSignatureOf(index));
    }
}

} // namespace
