// The piano roll's window on a real (virtual) screen under Wine: opened by Ctrl+R and the
// listing's menu, its picture read back from the screen with every note at the place and in the
// colour the roll says, its keys, wheel and scroll bars moving the view as the roll's rules say,
// linked to the track list both ways, and its notes named for assistive technology.
#include "Win32Window.h"
#include "roll/RollPaint.h"
#include "roll/RollTexts.h"
#include "system/windows/WideText.h"
#include "win32/RollWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <oleacc.h>
#include <optional>
#include <vector>

#include <windows.h>

namespace {

const std::string kDash = "\u2014";

// A song whose track 1 holds `notes` ShortNotes of 24 ticks, one every 24 ticks, a measure mark
// before every fourth, on notes 48..83 with velocities 20..119.
Bytes NotesTrack(int notes)
{
    Bytes area {0xF0, 0x00};
    for (int i = 0; i < notes; ++i) {
        if (i % 4 == 0)
            area.push_back(0xF5);
        area.insert(
            area.end(), {0x98, std::uint8_t(48 + (i * 7) % 36), std::uint8_t(20 + i % 100), 0x18});
    }
    area.insert(area.end(), {0xF2, 0xF9});
    return area;
}

// The pixels of a window's client area as the screen shows them.
class Picture
{
public:
    explicit Picture(HWND window)
    {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT client {};
        GetClientRect(window, &client);
        FWidth = client.right;
        FHeight = client.bottom;
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = FWidth;
        info.bmiHeader.biHeight = -FHeight; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void *bits = nullptr;
        const HDC screen = GetDC(window);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ was = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, FWidth, FHeight, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto *pixels = static_cast<const std::uint32_t *>(bits);
        FPixels.assign(pixels, pixels + std::size_t(FWidth) * std::size_t(FHeight));
        SelectObject(memory, was);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, screen);
    }

    RollColour At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
            return {-1, -1, -1};
        const std::uint32_t pixel = FPixels[std::size_t(y) * std::size_t(FWidth) + std::size_t(x)];
        return {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
    }

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint32_t> FPixels;
};

// What a note's left edge shows at `y`: its outline, or the red cursor where the cursor stands
// over it (at the start, while stopped).
RollColour LeftEdge(const TRollModel &model, const RollRect &note, int y, RollColour outline)
{
    const std::optional<std::int64_t> cursor = model.Cursor();
    return cursor && model.CursorRect(*cursor).Contains(note.X, y) ? rollpaint::kCursor : outline;
}

RollColour System(int index)
{
    const COLORREF colour = GetSysColor(index);
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

class NativeRoll : public ::testing::Test
{
public:
    TRollWindow &Open()
    {
        window.Key('R', true);
        window.Pump();
        TRollWindow *roll = window.View().PianoRoll();
        EXPECT_NE(roll, nullptr);
        return *roll;
    }
    void LoadLong(int notes)
    {
        window.Load(folder.Write("long.seq", SongFile(NotesTrack(notes), HeaderWith({{9, 3}}))));
        window.Pump();
    }
    std::vector<int> NoteLines(const TRollWindow &roll) const
    {
        std::vector<int> lines;
        for (const RollNote &note : roll.Model().Layout().Notes)
            lines.push_back(note.Line);
        return lines;
    }
    void Wheel(const TRollWindow &roll, int delta, WORD keys, POINT at)
    {
        ClientToScreen(roll.View(), &at);
        SendMessageW(roll.View(), WM_MOUSEWHEEL, MAKEWPARAM(keys, WORD(short(delta))),
            MAKELPARAM(at.x, at.y));
        window.Pump();
    }

    TempDir folder;
    Win32Window window;
};

TEST_F(NativeRoll, CtrlROpensTheListedTrackOnceWithItsTitle)
{
    window.Load(DemoFile());
    TRollWindow &roll = Open();
    EXPECT_TRUE(IsWindowVisible(roll.Handle()));
    EXPECT_EQ(
        WindowTextOf(roll.Handle()), "Piano Roll " + kDash + " Track 1 " + kDash + " demo.seq");
    // Track 1 of the demo: the ShortNote (line 2), the LongNote and the LongNote40 (lines 7, 8).
    EXPECT_EQ(NoteLines(roll), (std::vector<int> {2, 7, 8}));
    EXPECT_EQ(roll.Model().Layout().Marks.size(), 3u);
    const HWND footer = FindWindowExW(roll.Handle(), nullptr, L"Static", nullptr);
    EXPECT_EQ(WindowTextOf(footer), RollFooter());
    // Again: the same window.
    const HWND first = roll.Handle();
    window.View().ShowPianoRoll();
    EXPECT_EQ(window.View().PianoRoll(), &roll);
    EXPECT_EQ(roll.Handle(), first);

    // Closed, it opens anew.
    SendMessageW(first, WM_CLOSE, 0, 0);
    window.Pump();
    EXPECT_EQ(window.View().PianoRoll(), nullptr);
    EXPECT_NE(Open().Handle(), nullptr);
}

TEST_F(NativeRoll, CtrlRInTheTrackListOpensIt)
{
    window.Load(DemoFile());
    SetFocus(window.Control("TrackList"));
    TRollWindow &roll = Open();
    EXPECT_EQ(NoteLines(roll), (std::vector<int> {2, 7, 8}));
}

// Moved to a screen of 150 % (144 dots per inch), the roll's fixed parts grow by half and it opens
// its view anew; the notes stay where the roll says on screen, the selection lit.
TEST_F(NativeRoll, MovedToAScreenOfAnotherScaling)
{
    LoadLong(40);
    TRollWindow &roll = Open();
    const int line = roll.Model().Layout().Notes.at(2).Line;
    window.View().Listing()->SelectOnly(line);
    RECT suggested {};
    GetWindowRect(roll.Handle(), &suggested);
    suggested.right = suggested.left + (suggested.right - suggested.left) * 3 / 4;
    suggested.bottom = suggested.top + (suggested.bottom - suggested.top) * 3 / 4;
    SendMessageW(
        roll.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    window.Pump();
    EXPECT_EQ(roll.Dpi(), 144);
    const TRollModel &model = roll.Model();
    EXPECT_EQ(model.Metrics().KeysWidth, 66);
    EXPECT_EQ(model.Metrics().RulerHeight, 30);
    EXPECT_EQ(model.Metrics().LaneHeight, 27);
    EXPECT_EQ(model.Layout().Notes.size(), 40u);
    EXPECT_TRUE(model.Highlighted(line));
    RECT client {};
    GetClientRect(roll.View(), &client);
    EXPECT_EQ(model.ViewportWidth(), client.right);
    EXPECT_EQ(model.ViewportHeight(), client.bottom);
    EXPECT_NEAR(TickX(4 * 96, model.Scale()), model.NotesArea().Width - model.Metrics().EndRoom, 1)
        << "the opening view at the new scale";
    Picture picture(roll.View());
    for (const RollShownNote &note : model.ShownNotes()) {
        if (note.Rect.Right() > model.NotesArea().Right())
            continue;
        const RollColour fill
            = note.Line == line ? System(COLOR_HIGHLIGHT) : VelocityShade(note.Velocity);
        EXPECT_EQ(
            picture.At(note.Rect.X + note.Rect.Width / 2, note.Rect.Y + note.Rect.Height / 2), fill)
            << note.Line;
    }

    SendMessageW(
        roll.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    window.Pump();
    EXPECT_EQ(roll.Model().Metrics().KeysWidth, 44);
}

TEST_F(NativeRoll, TheListsMenuOffersThePianoRollAndOpensIt)
{
    window.Load(DemoFile());
    const HMENU menu = window.View().ListMenuNow();
    bool offered = false;
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        wchar_t caption[64] = {};
        GetMenuStringW(menu, UINT(item), caption, 64, MF_BYPOSITION);
        if (std::wstring(caption) == L"&Piano Roll\tCtrl+R")
            offered = (GetMenuState(menu, UINT(item), MF_BYPOSITION) & MF_GRAYED) == 0;
    }
    DestroyMenu(menu);
    EXPECT_TRUE(offered);
    window.View().Run(TListCommand::PianoRoll);
    window.Pump();
    ASSERT_NE(window.View().PianoRoll(), nullptr);
    EXPECT_EQ(NoteLines(*window.View().PianoRoll()), (std::vector<int> {2, 7, 8}));
}

TEST_F(NativeRoll, FollowsTheTrackButtonsAndLoads)
{
    window.Load(DemoFile());
    TRollWindow &roll = Open();
    window.Click("Trk2Sel");
    window.Pump();
    EXPECT_EQ(
        WindowTextOf(roll.Handle()), "Piano Roll " + kDash + " Track 2 " + kDash + " demo.seq");
    ASSERT_EQ(roll.Model().Layout().Notes.size(), 16u);
    const std::vector<std::string> lines = window.ListLines();
    for (int line : NoteLines(roll))
        EXPECT_EQ(lines[std::size_t(line)].rfind(" ShortNote", 0), 0u) << line;

    window.Click("Trk4Sel");
    window.Pump();
    EXPECT_TRUE(roll.Model().Layout().Notes.empty());
    EXPECT_EQ(roll.Description(), "No notes in track 4");

    LoadLong(40);
    EXPECT_EQ(
        WindowTextOf(roll.Handle()), "Piano Roll " + kDash + " Track 1 " + kDash + " long.seq");
    EXPECT_EQ(roll.Model().Layout().Notes.size(), 40u);
}

// Every note shown is on the screen where the roll says, in its velocity's shade with its outline,
// a highlighted one in the system's highlight; the rows, keys, ruler and lane around them.
TEST_F(NativeRoll, ThePictureHasTheNotesAtTheRollsPlaces)
{
    LoadLong(40);
    TRollWindow &roll = Open();
    const TRollModel &model = roll.Model();
    Picture picture(roll.View());
    const std::vector<RollShownNote> shown = model.ShownNotes();
    ASSERT_GE(shown.size(), 8u);
    const RollRect area = model.NotesArea();
    for (const RollShownNote &note : shown) {
        const RollRect &rect = note.Rect;
        if (rect.X < area.X || rect.Right() > area.Right() || rect.Y < area.Y
            || rect.Bottom() > area.Bottom())
            continue; // cut by the area's edge
        SCOPED_TRACE(note.Line);
        ASSERT_TRUE(NoteOutlined(rect));
        EXPECT_EQ(picture.At(rect.X + rect.Width / 2, rect.Y + rect.Height / 2),
            VelocityShade(note.Velocity));
        EXPECT_EQ(picture.At(rect.X, rect.Y + rect.Height / 2),
            LeftEdge(model, rect, rect.Y + rect.Height / 2, rollpaint::kOutline));
        EXPECT_EQ(picture.At(rect.Right() - 1, rect.Y + rect.Height / 2), rollpaint::kOutline);
        EXPECT_EQ(picture.At(rect.X + rect.Width / 2, rect.Y), rollpaint::kOutline);
        EXPECT_EQ(picture.At(rect.X + rect.Width / 2, rect.Bottom() - 1), rollpaint::kOutline);
        // Nothing drawn just above or below it but its row's ground.
        const RollColour above = picture.At(rect.X + rect.Width / 2, rect.Y - 1);
        EXPECT_TRUE(above == rollpaint::kNotesBackground || above == rollpaint::kBlackKeyRow
            || above == rollpaint::kOctaveLine)
            << above.Red << "," << above.Green << "," << above.Blue;
    }
    // The keys: C4's key white with its name, C#4's black.
    for (const RollRow &row : ShownRows(model)) {
        if (row.Y < area.Y)
            continue; // its top under the ruler
        const int x = model.Metrics().KeysWidth - 3;
        EXPECT_EQ(
            picture.At(x, row.Y + 1), row.BlackKey ? rollpaint::kBlackKey : rollpaint::kWhiteKey)
            << row.Note;
    }
    // The ruler and the lane with its marks.
    EXPECT_EQ(picture.At(area.Right() - 2, 1), rollpaint::kRulerBackground);
    for (const RollLaneMark &mark : model.LaneMarks())
        EXPECT_EQ(picture.At(mark.X, area.Bottom() + model.Metrics().LaneHeight / 2),
            MarkColour(mark.Kind));

    // Selected in the list, a note is drawn in the highlight.
    const RollShownNote first = shown.front();
    SendMessageW(window.Control("TrackList"), LB_SETSEL, TRUE, first.Line);
    SendMessageW(window.View().Handle(), WM_COMMAND,
        MAKEWPARAM(GetDlgCtrlID(window.Control("TrackList")), LBN_SELCHANGE),
        reinterpret_cast<LPARAM>(window.Control("TrackList")));
    window.Pump();
    EXPECT_TRUE(model.Highlighted(first.Line));
    Picture lit(roll.View());
    EXPECT_EQ(lit.At(first.Rect.X + first.Rect.Width / 2, first.Rect.Y + first.Rect.Height / 2),
        System(COLOR_HIGHLIGHT));
    EXPECT_EQ(lit.At(first.Rect.X, first.Rect.Y + first.Rect.Height / 2),
        LeftEdge(model, first.Rect, first.Rect.Y + first.Rect.Height / 2,
            rollpaint::kHighlightedOutline));
}

TEST_F(NativeRoll, AClickOnANoteSelectsItsLineAndTheListsClickHighlightsIt)
{
    window.Load(DemoFile());
    window.Click("Trk2Sel");
    TRollWindow &roll = Open();
    const RollShownNote note = roll.Model().ShownNotes().at(3);
    SendMessageW(roll.View(), WM_LBUTTONDOWN, MK_LBUTTON,
        MAKELPARAM(note.Rect.X + note.Rect.Width / 2, note.Rect.Y + note.Rect.Height / 2));
    SendMessageW(roll.View(), WM_LBUTTONUP, 0,
        MAKELPARAM(note.Rect.X + note.Rect.Width / 2, note.Rect.Y + note.Rect.Height / 2));
    window.Pump();
    EXPECT_EQ(window.View().Listing()->SelectedLines(), (std::vector<int> {note.Line}));
    EXPECT_TRUE(roll.Model().Highlighted(note.Line));

    // A click on another line of the list, as the mouse gives it: that note is lit instead.
    const int other = roll.Model().ShownNotes().at(5).Line;
    const HWND list = window.Control("TrackList");
    SendMessageW(list, LB_SETTOPINDEX, WPARAM(other), 0);
    RECT item {};
    SendMessageW(list, LB_GETITEMRECT, WPARAM(other), reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM(item.left + 5, (item.top + item.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    window.Pump();
    EXPECT_TRUE(roll.Model().Highlighted(other));
    EXPECT_FALSE(roll.Model().Highlighted(note.Line));
}

TEST_F(NativeRoll, TheTooltipIsTheNotesLineAndItsBytes)
{
    window.Load(DemoFile());
    TRollWindow &roll = Open();
    const RollShownNote note = roll.Model().ShownNotes().at(0);
    SendMessageW(roll.View(), WM_MOUSEMOVE, 0,
        MAKELPARAM(note.Rect.X + note.Rect.Width / 2, note.Rect.Y + note.Rect.Height / 2));
    const std::vector<std::string> lines = window.ListLines();
    EXPECT_EQ(winapi::Utf8(roll.ShownTip()),
        lines[std::size_t(note.Line)] + "\n" + window->LineTip(note.Line));
    SendMessageW(roll.View(), WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_TRUE(roll.ShownTip().empty());
}

// Ctrl+plus/minus and Ctrl+wheel zoom in steps of 1.25, Shift+wheel and the horizontal bar scroll
// in time, the wheel and the vertical bar scroll the notes, Home and End go to the first and last
// notes; the scroll bars show where the view is.
TEST_F(NativeRoll, KeysWheelAndScrollBarsMoveTheView)
{
    LoadLong(400);
    TRollWindow &roll = Open();
    const TRollModel &model = roll.Model();
    const auto bar = [&](int which) {
        SCROLLINFO info {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(roll.View(), which, &info);
        return info;
    };
    const double opening = model.Scale().TickWidth;
    window.Key(VK_OEM_PLUS, true);
    EXPECT_DOUBLE_EQ(model.Scale().TickWidth, opening * 1.25);
    window.Key(VK_OEM_MINUS, true);
    window.Key(VK_OEM_MINUS, true);
    EXPECT_DOUBLE_EQ(model.Scale().TickWidth, opening / 1.25);
    window.Key(VK_ADD, true);
    EXPECT_DOUBLE_EQ(model.Scale().TickWidth, opening);

    window.Key(VK_END);
    const RollRect last = model.NoteRect(int(model.Layout().Notes.size()) - 1);
    EXPECT_GT(model.ScrollX(), 0);
    EXPECT_GT(last.Width, 0) << "the last note in view";
    EXPECT_EQ(bar(SB_HORZ).nPos, model.ScrollX());
    EXPECT_EQ(bar(SB_HORZ).nMax - int(bar(SB_HORZ).nPage) + 1, model.MaxScrollX());
    window.Key(VK_HOME);
    EXPECT_EQ(model.ScrollX(), 0);
    EXPECT_GT(model.NoteRect(0).Width, 0);

    const RollRect area = model.NotesArea();
    const POINT middle {area.X + area.Width / 2, area.Y + area.Height / 2};
    Wheel(roll, -120, MK_SHIFT, middle);
    EXPECT_EQ(model.ScrollX(), model.StepX() * 3);
    EXPECT_EQ(bar(SB_HORZ).nPos, model.ScrollX());
    SendMessageW(roll.View(), WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(model.ScrollX(), model.StepX() * 4);
    SendMessageW(roll.View(), WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(model.ScrollX(), model.StepX() * 4 + model.PageX());
    EXPECT_EQ(bar(SB_HORZ).nPos, model.ScrollX());

    const std::int64_t tick = model.TickAt(middle.x);
    Wheel(roll, 120, MK_CONTROL, middle);
    EXPECT_DOUBLE_EQ(model.Scale().TickWidth, opening * 1.25);
    EXPECT_EQ(model.TickAt(middle.x), tick) << "the tick under the mouse stays";

    const int top = model.ScrollY();
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    Wheel(roll, -120, 0, middle);
    EXPECT_EQ(model.ScrollY(), std::min(top + int(lines) * model.StepY(), model.MaxScrollY()));
    EXPECT_EQ(bar(SB_VERT).nPos, model.ScrollY());
    SendMessageW(roll.View(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(model.ScrollY(), 0);
    EXPECT_EQ(bar(SB_VERT).nPos, 0);
}

IAccessible *AccessibleOf(HWND window)
{
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
            reinterpret_cast<void **>(&object))))
        return nullptr;
    return object;
}

std::string NameOf(IAccessible &object, long child)
{
    VARIANT id {};
    id.vt = VT_I4;
    id.lVal = child;
    BSTR name = nullptr;
    if (object.get_accName(id, &name) != S_OK || !name)
        return {};
    const std::string text = winapi::Utf8(std::wstring(name, SysStringLen(name)));
    SysFreeString(name);
    return text;
}

TEST_F(NativeRoll, AssistiveTechnologyReadsTheNotesByTheirLines)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    window.Load(DemoFile());
    window.Click("Trk2Sel");
    TRollWindow &roll = Open();
    IAccessible *object = AccessibleOf(roll.View());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(NameOf(*object, CHILDID_SELF), "PianoRoll");
    long count = 0;
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, 16);
    const std::vector<std::string> lines = window.ListLines();
    const std::vector<int> noteLines = NoteLines(roll);
    for (long child = 1; child <= count; ++child)
        EXPECT_EQ(NameOf(*object, child), lines[std::size_t(noteLines[std::size_t(child - 1)])]);
    VARIANT role {};
    VARIANT first {};
    first.vt = VT_I4;
    first.lVal = 1;
    ASSERT_EQ(object->get_accRole(first, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    // Pressed, a note selects its line.
    EXPECT_EQ(object->accDoDefaultAction(first), S_OK);
    window.Pump();
    EXPECT_EQ(window.View().Listing()->SelectedLines(), (std::vector<int> {noteLines[0]}));

    // Another track: the same object tells of the new notes.
    window.Click("Trk1Sel");
    window.Pump();
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(NameOf(*object, 2), window.ListLines()[7]);
    object->Release();
    CoUninitialize();
}

} // namespace

// At the screen's scaling (100 %, and 150 % in the suite's run at 144 dots per inch): the roll's
// fixed parts grown by the scale, the window's size, and the notes' picture at the roll's places.
TEST(NativeScaling, TheRollAtTheScreensScaling)
{
    Win32Window window;
    TempDir folder;
    window.Load(folder.Write("long.seq", SongFile(NotesTrack(40), HeaderWith({{9, 3}}))));
    window.Key('R', true);
    window.Pump();
    TRollWindow *roll = window.View().PianoRoll();
    ASSERT_NE(roll, nullptr);
    const int dpi = int(GetDpiForWindow(roll->Handle()));
    if (const char *expected = std::getenv("KESTRO_EXPECTED_DPI")) {
        ASSERT_EQ(dpi, std::atoi(expected));
    }
    EXPECT_EQ(roll->Dpi(), dpi);
    const auto scaled = [dpi](int value) { return MulDiv(value, dpi, 96); };
    // Its design's size, or the screen's work area where that is smaller.
    RECT frame {};
    GetWindowRect(roll->Handle(), &frame);
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(roll->Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT &work = monitor.rcWork;
    EXPECT_GE(frame.left, work.left);
    EXPECT_LE(frame.right, work.right);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.bottom, work.bottom);
    RECT client {};
    GetClientRect(roll->Handle(), &client);
    if (frame.right - frame.left < work.right - work.left) {
        EXPECT_EQ(client.right, scaled(900));
    }
    if (frame.bottom - frame.top < work.bottom - work.top) {
        EXPECT_EQ(client.bottom, scaled(520));
    }
    const RollMetrics &metrics = roll->Model().Metrics();
    EXPECT_EQ(metrics.KeysWidth, scaled(44));
    EXPECT_EQ(metrics.RulerHeight, scaled(20));
    EXPECT_EQ(metrics.LaneHeight, scaled(18));

    // The opening view: the first four measures across the notes area.
    const TRollModel &model = roll->Model();
    EXPECT_EQ(model.Layout().Bars.size(), 10u);
    EXPECT_NEAR(TickX(4 * 96, model.Scale()), model.NotesArea().Width - metrics.EndRoom, 1);

    Picture picture(roll->View());
    int checked = 0;
    for (const RollShownNote &note : model.ShownNotes()) {
        const RollRect &rect = note.Rect;
        if (rect.Right() > model.NotesArea().Right())
            continue;
        EXPECT_EQ(picture.At(rect.X + rect.Width / 2, rect.Y + rect.Height / 2),
            VelocityShade(note.Velocity));
        EXPECT_EQ(picture.At(rect.X, rect.Y + rect.Height / 2),
            LeftEdge(model, rect, rect.Y + rect.Height / 2, rollpaint::kOutline));
        ++checked;
    }
    EXPECT_GE(checked, 8);
    // Every part of the window inside it, none over another.
    RECT footer {};
    GetWindowRect(FindWindowExW(roll->Handle(), nullptr, L"Static", nullptr), &footer);
    RECT view {};
    GetWindowRect(roll->View(), &view);
    EXPECT_LE(view.bottom, footer.top);
    EXPECT_LE(footer.bottom, frame.bottom);
}
