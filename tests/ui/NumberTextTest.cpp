// Number conversions of the window's texts.
#include "ui/SysUtils.h"

#include <gtest/gtest.h>

namespace {

// Padding to the given width never cuts a longer value, so 0x1B0 keeps three digits at width 2,
// and the letters are upper case.
TEST(NumberText, HexAndDecimal)
{
    EXPECT_EQ(IntToHex(0, 2), "00");
    EXPECT_EQ(IntToHex(0x0A, 2), "0A");
    EXPECT_EQ(IntToHex(0xFF, 2), "FF");
    EXPECT_EQ(IntToHex(0x1B0, 2), "1B0");
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(383), "383");
    EXPECT_EQ(IntToStr(-5), "-5");
}

} // namespace
