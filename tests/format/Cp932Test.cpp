// The window's 8-bit texts are CP932: decoding them for the screen, and encoding typed text back.
#include "format/Cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row is decoded whole and compared. Control bytes and bytes with no character each become
// U+FFFD, and a lead byte without a trail byte becomes one U+FFFD, so in 82 0A the line feed gives
// a second U+FFFD.
TEST(Cp932, DecodesToUtf8AndReplacesWhatCannotBeShown)
{
    const struct
    {
        // Passed to SCOPED_TRACE, so a failure names its row.
        const char *name;
        std::string bytes;
        std::string utf8;
    } rows[] = {
        {"ascii", "SONG 01", "SONG 01"},
        {"kanji", "\x8E\xAF\x95\xCA\x8E\x71", "識別子"},
        {"half-width katakana", "\xCC\xA7\xB2\xD9", "ﾌｧｲﾙ"},
        {"control characters", "A\x1B[2J\x7F", "A\uFFFD[2J\uFFFD"},
        {"bytes with no character", "\x80\xA0\xFD\xFE\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead byte at the end", "AB\x82", "AB\uFFFD"},
        {"lead byte before a control character", "\x82\x0A", "\uFFFD\uFFFD"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Cp932ToUtf8(row.bytes), row.utf8);
    }
}

TEST(Cp932, EncodesTypedTextBack)
{
    EXPECT_EQ(Utf8ToCp932("識別子"), "\x8E\xAF\x95\xCA\x8E\x71");
    EXPECT_EQ(Utf8ToCp932("ﾌｧｲﾙｵｰﾌﾟﾝ"), "\xCC\xA7\xB2\xD9\xB5\xB0\xCC\xDF\xDD");
    // A character CP932 cannot hold, é here, is encoded as '?'.
    EXPECT_EQ(Utf8ToCp932("a\u00E9b"), "a?b");
}

} // namespace
