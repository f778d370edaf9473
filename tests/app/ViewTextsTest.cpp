// What every view of the window takes from one place: the copied text of a list, the entries of
// its right-click menu, the faces of the window's font and the texts of its controls.
#include "TestWindow.h"
#include "app/ControlText.h"
#include "app/ListCopy.h"
#include "app/ListMenu.h"
#include "app/WindowFaces.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ViewTexts, CopiedLinesAreUtf8EachEndingWithALineBreak)
{
    TestWindow window;
    TStrings &items = *window->TrackList->Items();
    items.Add("first");
    items.Add("\x8E\xAF\x95\xCA\x8E\x71"); // 識別子 in Shift-JIS
    items.Add("third");
    const std::vector<int> chosen = {2, 1};
    EXPECT_EQ(CopiedText(*window->TrackList, chosen), "third\n識別子\n") << "in the order given";
    EXPECT_EQ(CopiedText(*window->TrackList, {}), "");
    EXPECT_EQ(CopiedAllText(*window->TrackList), "first\n識別子\nthird\n");
}

TEST(ViewTexts, MenuEntriesAndWhenTheyMayBeChosen)
{
    TestWindow window;
    const auto captions = [](const std::vector<TListMenuEntry> &entries) {
        std::vector<std::string> shown;
        for (const TListMenuEntry &entry : entries)
            shown.push_back(std::string(entry.StartsGroup ? "| " : "") + std::string(entry.Caption)
                + (entry.Enabled ? "" : " (disabled)"));
        return shown;
    };
    using Shown = std::vector<std::string>;
    EXPECT_EQ(captions(ListMenu(*window->TrackList, false)),
        (Shown {"&Copy (disabled)", "Copy &All (disabled)"}));
    EXPECT_EQ(captions(SongMenu(window.Form(), true)),
        (Shown {"| &Piano Roll", "&Export MIDI\u2026 (disabled)"}));

    window.Load(KESTRO_EXAMPLES "/demo.seq");
    EXPECT_EQ(captions(ListMenu(*window->TrackList, true)), (Shown {"&Copy", "Copy &All"}));
    // A view without the piano roll: Export MIDI… opens the song's group of entries.
    EXPECT_EQ(captions(SongMenu(window.Form(), false)), (Shown {"| &Export MIDI\u2026"}));
    // A view with the Songs window: Songs after the piano roll, or first of the group.
    EXPECT_EQ(captions(SongMenu(window.Form(), false, std::nullopt, true)),
        (Shown {"| &Songs", "&Export MIDI\u2026"}));
    // A view that plays the song: Play while nothing sounds, Stop while it does.
    EXPECT_EQ(captions(SongMenu(window.Form(), true, false)),
        (Shown {"| &Piano Roll", "&Export MIDI\u2026", "| Play", "Stop (disabled)"}));
    EXPECT_EQ(captions(SongMenu(window.Form(), true, true, true)),
        (Shown {"| &Piano Roll", "&Songs", "&Export MIDI\u2026", "| Play (disabled)", "Stop"}));
    EXPECT_EQ(ListMenu(*window->TrackList, true)[0].Shortcut, "Ctrl+C");
    EXPECT_EQ(SongMenu(window.Form(), false, std::nullopt, true)[0].Shortcut, "Ctrl+L");
}

TEST(ViewTexts, FontFacesFromTheDesignedOneToItsSubstitutes)
{
    TestWindow window;
    EXPECT_EQ(FontFaces(window.Form()),
        (std::vector<std::string> {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"}));
}

TEST(ViewTexts, ControlTextsAsTheScreenShowsThem)
{
    TestWindow window;
    EXPECT_EQ(ScreenTextUtf8(*window->Label1), "識別子");
    EXPECT_EQ(ScreenTextUtf8(*window->FileOpen), "ﾌｧｲﾙｵｰﾌﾟﾝ");
    EXPECT_EQ(TypedText(*window->SSONG, "ﾃﾞﾓ€"), "\xC3\xDE\xD3?");
    // A file's name is the file system's own: kept as it is.
    EXPECT_EQ(TypedText(*window->FilePath, "曲.seq"), "曲.seq");
    window->FilePath->SetText("\xE6\x9B\xB2.seq");
    EXPECT_EQ(ScreenTextUtf8(*window->FilePath), "曲.seq");
}

} // namespace
