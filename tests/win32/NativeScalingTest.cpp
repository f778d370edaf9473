// The window as it opens on a screen of the system's scaling: every place and size, the font and
// the list's rows at the design's values times the dots per inch over 96, and every caption still
// whole. The suite runs it at 100 % and, with Wine's LogPixels at 144, at 150 %
// (at-150-percent.sh); KESTRO_EXPECTED_DPI says which.
#include "Win32Window.h"
#include "WindowLayoutTable.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace WindowLayout;

TEST(NativeScaling, OpensAtTheScreensScaling)
{
    Win32Window window;
    window.Load(DemoFile());
    const HWND form = window.View().Handle();
    const int dpi = int(GetDpiForWindow(form));
    if (const char *expected = std::getenv("KESTRO_EXPECTED_DPI")) {
        ASSERT_EQ(dpi, std::atoi(expected));
    }
    EXPECT_EQ(window.View().Dpi(), dpi);
    const auto scaled = [dpi](int value) { return MulDiv(value, dpi, 96); };

    RECT client {};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, scaled(615));
    EXPECT_EQ(client.bottom, scaled(381));
    RECT frame {};
    GetWindowRect(form, &frame);
    EXPECT_EQ(frame.left, scaled(319));
    EXPECT_EQ(frame.top, scaled(117));

    for (const ComponentRow &row : kComponents) {
        if (row.kind == Dialog)
            continue;
        SCOPED_TRACE(row.name);
        const HWND control = window.Control(row.name);
        RECT place {};
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&place), 2);
        EXPECT_EQ(place.left, scaled(row.left));
        EXPECT_EQ(place.top, scaled(row.top));
        EXPECT_EQ(place.bottom - place.top, scaled(row.height));
        if (row.kind == Label) {
            EXPECT_LE(place.right - place.left, scaled(row.width)) << "the caption in its room";
        } else {
            EXPECT_EQ(place.right - place.left, scaled(row.width));
        }
        if (row.kind == Radio || row.kind == Button) {
            SIZE ideal {};
            SendMessageW(control, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
            EXPECT_LE(ideal.cx, scaled(row.width)) << "the caption whole";
        }
    }
    LOGFONTW font {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window.Control("SeqType"), WM_GETFONT, 0, 0)),
        sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -scaled(12));
    EXPECT_EQ(SendMessageW(window.Control("TrackList"), LB_GETITEMHEIGHT, 0, 0), scaled(12));
    EXPECT_EQ(window.Text("SSONG"), "ﾃﾞﾓSONG");
}

} // namespace
