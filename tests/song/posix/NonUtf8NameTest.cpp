// File names are bytes on Linux: one that is not UTF-8 (here Shift-JIS) opens like any other and
// is shown as it is. This file holds POSIX code only.
#include "TestWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameBytes, NameThatIsNotUtf8Opens)
{
    TempDir dir;
    const std::string name = dir.Write("\x8B\xC8.seq", SongFile({0xF9}, HeaderWith({{9, 1}})));
    TestWindow window;
    window.Load(name);
    EXPECT_EQ(window->FilePath->Text(), name);
    EXPECT_EQ(window->TimeSIG->Text(), "01");
}

} // namespace
