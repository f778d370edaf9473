// The song header: every field's text in its control after a load.
#include "TestWindow.h"

#include <gtest/gtest.h>

namespace {

// Pairs a control's component name with the exact text it must show after the load.
struct Field
{
    const char *control;
    std::string text;
};

// Finds the control by the component name given in a Field and reads its text.
std::string TextOf(TForm1 &form, const std::string &name)
{
    return dynamic_cast<TControl *>(form.FindComponent(name))->Text();
}

// Each field in its control; the decoding of every field and its texts are the format's own
// tests.
TEST(Header, FieldTexts)
{
    // Each row builds a header from offset and byte pairs over the default header, and checks only
    // the controls that row sets.
    const struct
    {
        const char *name;
        Bytes header;
        std::vector<Field> fields;
    } rows[] = {
        {"identifier cut at a zero byte",
            HeaderWith({{0, 'S'}, {1, 'E'}, {2, 'Q'}, {3, 0}, {4, 'X'}}), {{"SeqType", "SEQ"}}},
        // byte 8, the setup flag, is not part of the identifier
        {"identifier of eight bytes",
            HeaderWith({{0, 'A'}, {1, 'B'}, {2, 'C'}, {3, 'D'}, {4, 'E'}, {5, 'F'}, {6, 'G'},
                {7, 'H'}, {8, 'Z'}}),
            {{"SeqType", "ABCDEFGH"}}},
        {"identifier bytes handed over unchanged",
            HeaderWith({{0, 0x8E}, {1, 0xAF}, {2, 0x1B}, {3, 0xFF}, {4, 0}}),
            {{"SeqType", "\x8E\xAF\x1B\xFF"}}},
        {"setup flag", HeaderWith({{8, 0x0A}}), {{"SetupFlag", "0A"}}},
        {"tempo bit 0 of byte 10 counts 256", HeaderWith({{10, 0x01}, {11, 0x78}}),
            {{"Tempo", "376"}}},
        {"song name", HeaderWith({{12, 'M'}, {13, 'Y'}, {14, ' '}, {15, 'S'}, {16, 0}}),
            {{"SSONG", "MY S"}}},
        {"track channels",
            HeaderWith({{20, 0}, {21, 1}, {22, 2}, {23, 3}, {24, 4}, {25, 5}, {26, 6}, {27, 0xFF}}),
            {{"Trk1Tch", "00"}, {"Trk2Tch", "01"}, {"Trk3Tch", "02"}, {"Trk4Tch", "03"},
                {"Trk5Tch", "04"}, {"Trk6Tch", "05"}, {"Trk7Tch", "06"}, {"Trk8Tch", "FF"}}},
        {"enumerated names", HeaderWith({{28, 1}, {29, 2}, {30, 200}, {31, 1}, {32, 7}}),
            {{"SynthMode", "1:PERFORMANCE"}, {"VoiceType", "2:PRESET"}, {"VoiceNumber", "200"},
                {"RhythmMode", "1:SONG"}, {"RhythmNumber", "7"}}},
        {"enumerated first names", HeaderWith({{28, 0}, {29, 0}, {31, 0}}),
            {{"SynthMode", "0:SINGLE"}, {"VoiceType", "0:INTERNAL"}, {"RhythmMode", "0:PATTERN"}}},
        {"voice type card", HeaderWith({{29, 1}}), {{"VoiceType", "1:CARD"}}},
        {"enumerated values without a name show alone", HeaderWith({{28, 5}, {29, 3}, {31, 0xFF}}),
            {{"SynthMode", "5"}, {"VoiceType", "3"}, {"RhythmMode", "255"}}},
        {"time-signature index text", HeaderWith({{9, 0x1B}}), {{"TimeSIG", "1B"}}},
    };
    // Each row gets a fresh window, so no text can be carried over from an earlier row.
    TempDir dir;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestWindow window;
        // The track area is the single byte 0xF9, so only the header differs from row to row. In
        // the tempo row, bit 0 of byte 10 adds 256 to byte 11: 256 + 0x78 = 376.
        window.Load(dir.Write("h.seq", SongFile({0xF9}, row.header)));
        for (const Field &field : row.fields)
            EXPECT_EQ(TextOf(window.Form(), field.control), field.text) << field.control;
    }
}

// Sets every header field in one load and checks the values the form stores, not the texts of its
// controls.
TEST(Header, ValuesAreStoredInTheSongRecord)
{
    TempDir dir;
    TestWindow window;
    window.Load(dir.Write("h.seq",
        SongFile({0xF9},
            HeaderWith({{0, 'A'}, {1, 0}, {8, 0x0A}, {9, 0x1C}, {10, 0x01}, {11, 0x02}, {12, 'B'},
                {27, 0x0F}, {28, 5}, {29, 6}, {30, 7}, {31, 8}, {32, 9}}))));
    const TForm1 &f = window.Form();
    // Byte 1 is zero, so the identifier stops after 'A'. The song name likewise ends after 'B',
    // since the bytes after it in the header stay zero.
    EXPECT_STREQ(f.SeqTypeBuf, "A");
    EXPECT_STREQ(f.SongNameBuf, "B");
    EXPECT_EQ(f.SetupFlagValue, 0x0A);
    EXPECT_EQ(f.TimeSigValue, 0x1C);
    // Byte 10 is 0x01 and byte 11 is 0x02, so the tempo is 256 + 2 = 258.
    EXPECT_EQ(f.TempoValue, 258);
    // Byte 27 is the eighth track's channel, stored at index 7.
    EXPECT_EQ(f.TrackChannel[7], 0x0F);
    EXPECT_EQ(f.SynthModeValue, 5);
    EXPECT_EQ(f.VoiceTypeValue, 6);
    EXPECT_EQ(f.VoiceNumberValue, 7);
    EXPECT_EQ(f.RhythmModeValue, 8);
    EXPECT_EQ(f.RhythmNumberValue, 9);
}

// One window loads three files in turn. The last value, 5, has no name, so the text must become
// plain "5" and keep nothing of "1:PERFORMANCE".
TEST(Header, EveryLoadRewritesTheEnumeratedTexts)
{
    TempDir dir;
    TestWindow window;
    window.Load(dir.Write("a.seq", SongFile({0xF9}, HeaderWith({{28, 0}}))));
    EXPECT_EQ(window->SynthMode->Text(), "0:SINGLE");
    window.Load(dir.Write("b.seq", SongFile({0xF9}, HeaderWith({{28, 1}}))));
    EXPECT_EQ(window->SynthMode->Text(), "1:PERFORMANCE");
    window.Load(dir.Write("c.seq", SongFile({0xF9}, HeaderWith({{28, 5}}))));
    EXPECT_EQ(window->SynthMode->Text(), "5");
}

// Indexes 0, 9 and 27 fall on the 28 buttons. Indexes 28, 0x40 and 0xFF fall past them, so n ==
// index never holds and every button must stay disabled. No button is ever checked, whatever the
// index.
TEST(Header, TimeSignatureEnablesOnlyTheFilesButton)
{
    TempDir dir;
    for (int index : {0, 9, 27, 28, 0x40, 0xFF}) {
        SCOPED_TRACE(index);
        TestWindow window;
        window.Load(dir.Write("t.seq", SongFile({0xF9}, HeaderWith({{9, std::uint8_t(index)}}))));
        for (int n = 0; n < 28; ++n) {
            EXPECT_EQ(window->TimeSigButton(n)->Enabled(), n == index) << "TimeSIG" << n;
            EXPECT_FALSE(window->TimeSigButton(n)->Checked()) << "TimeSIG" << n;
        }
    }
}

// No file is loaded here. The captions run from quarters through eighths to sixteenths, in button
// order 0 to 27.
TEST(Header, TimeSignatureCaptions)
{
    TestWindow window;
    const char *captions[] = {"1/4", "2/4", "3/4", "4/4", "1/8", "2/8", "3/8", "4/8", "5/8", "6/8",
        "7/8", "8/8", "1/16", "2/16", "3/16", "4/16", "5/16", "6/16", "7/16", "8/16", "9/16",
        "10/16", "11/16", "12/16", "13/16", "14/16", "15/16", "16/16"};
    for (int n = 0; n < 28; ++n)
        EXPECT_EQ(window->TimeSigButton(n)->Caption(), captions[n]) << n;
}

} // namespace
