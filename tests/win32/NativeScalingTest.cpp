// The window as it opens on a screen of the system's scaling: every place and size, the font and
// the list's rows at the design's values times the dots per inch over 96, the window inside the
// screen's work area, every caption still whole, every edit's text whole from its start however
// the focus passed, and every radio button's circle whole. The suite runs it at 100 % and, with
// Wine's LogPixels at 144, at 150 % (at-150-percent.sh); KESTRO_EXPECTED_DPI says which.
#include "Win32Window.h"
#include "WindowLayoutTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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
    // At the design's place, scaled; where the window would run off the monitor's work area there
    // (the right edge at 150 % on the suite's 1280-pixel screen), moved only as far as it must.
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(form, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT &work = monitor.rcWork;
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    EXPECT_EQ(frame.left, std::min<LONG>(scaled(319), work.right - width));
    EXPECT_EQ(frame.top, std::min<LONG>(scaled(117), work.bottom - height));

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

// Where an edit draws its text: the first character's left, and the text's width in the edit's
// font; and the room the edit gives it.
struct DrawnText
{
    int Left;
    int Width;
    RECT Room;
};

DrawnText DrawnTextOf(HWND edit)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
    DrawnText drawn {};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&drawn.Room));
    drawn.Left = short(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)));
    const HDC dc = GetDC(edit);
    const HGDIOBJ previous
        = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    SIZE size {};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(edit, dc);
    drawn.Width = size.cx;
    return drawn;
}

// The header's edits show every character of their texts, from the first, after the focus has
// passed through all of them: the two-digit boxes are narrower than two digits of some faces, and
// an edit whose text is wider than its box scrolls to the end when the Tab key reaches it.
TEST(NativeScaling, EveryEditShowsItsWholeText)
{
    TempDir dir;
    // The widest letters where the header shows text: the identifier, the song name, hex digits.
    Bytes header = HeaderWith(
        {{8, 0xDB}, {9, 0x1B}, {20, 0xDD}, {21, 0xBB}, {22, 0x0D}, {23, 0x80}, {24, 0xFF},
            {25, 0xC0}, {26, 0x0B}, {27, 0xDC}, {28, 1}, {29, 2}, {30, 255}, {31, 1}, {32, 255}});
    std::fill(header.begin(), header.begin() + 8, std::uint8_t('W'));
    std::fill(header.begin() + 12, header.begin() + 20, std::uint8_t('M'));
    const struct
    {
        const char *name;
        std::string file;
        const char *setupFlag;
        const char *timeSig;
    } files[] = {
        {"demo", DemoFile(), "01", "03"},
        {"widest", dir.Write("wide.seq", SongFile({0xF0, 0x00, 0xF2, 0xF9}, header)), "DB", "1B"},
    };
    const char *edits[] = {"SeqType", "SetupFlag", "Tempo", "TimeSIG", "SSONG", "Trk1Tch",
        "Trk2Tch", "Trk3Tch", "Trk4Tch", "Trk5Tch", "Trk6Tch", "Trk7Tch", "Trk8Tch", "SynthMode",
        "VoiceType", "VoiceNumber", "RhythmMode", "RhythmNumber"};
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        Win32Window window;
        window.Load(file.file);
        EXPECT_EQ(window.Text("SetupFlag"), file.setupFlag);
        EXPECT_EQ(window.Text("TimeSIG"), file.timeSig);
        // Once round the tab order and on to the first edit again.
        for (int stop = 0; stop < 24; ++stop)
            window.Key(VK_TAB);
        for (const char *edit : edits) {
            SCOPED_TRACE(edit);
            ASSERT_FALSE(window.Text(edit).empty());
            const DrawnText drawn = DrawnTextOf(window.Control(edit));
            EXPECT_EQ(drawn.Left, drawn.Room.left) << "scrolled";
            EXPECT_LE(drawn.Left + drawn.Width, drawn.Room.right) << "cut at the right";
        }
    }
}

// What the screen shows of a rectangle of a window's client area, pixel by pixel.
std::vector<COLORREF> ScreenPixels(HWND window, RECT area)
{
    POINT origin {area.left, area.top};
    ClientToScreen(window, &origin);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixel(memory, x, y));
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The boxes of 10/16..16/16 are wider than the 48 pixels between them and reach into the next
// button's: every circle of the row must still be drawn whole, as the first one (9/16, which
// nothing overlaps) is. All eight are unchecked and disabled after the demo's load.
TEST(NativeScaling, TheTimeSignatureCirclesAreWhole)
{
    Win32Window window;
    window.Load(DemoFile());
    const HWND form = window.View().Handle();
    RedrawWindow(
        form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    window.Pump(300);
    auto circleOf = [&](int button) {
        const std::string name = "TimeSIG" + std::to_string(button);
        const HWND radio = window.Control(name.c_str());
        RECT place {};
        GetWindowRect(radio, &place);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&place), 2);
        // The circle's square at the button's left, short of the caption after it.
        place.right = place.left + (place.bottom - place.top) * 2 / 3;
        return ScreenPixels(form, place);
    };
    const std::vector<COLORREF> first = circleOf(20);
    ASSERT_NE(std::count(first.begin(), first.end(), first.front()), std::ptrdiff_t(first.size()))
        << "no circle drawn";
    for (int button = 21; button <= 27; ++button) {
        SCOPED_TRACE(button);
        EXPECT_EQ(circleOf(button), first);
    }
}

} // namespace
