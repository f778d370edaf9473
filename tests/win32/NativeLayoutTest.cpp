// The window with the Windows API's own controls as the user first sees it: its frame, its font,
// each of its 78 components in place with its caption and states, and the order of the Tab key.
#include "Win32Window.h"
#include "WindowLayoutTable.h"

#include <gtest/gtest.h>

#include <map>

#include <commctrl.h>

namespace {

using namespace WindowLayout;

// The system's class of each kind of control, and the button style that tells them apart.
struct NativeClass
{
    const wchar_t *Name;
    LONG_PTR ButtonStyle; // -1: no button
};

NativeClass ClassOf(Kind kind)
{
    switch (kind) {
    case Label:
        return {L"Static", -1};
    case Edit:
        return {L"Edit", -1};
    case Button:
        return {L"Button", BS_PUSHBUTTON};
    case Radio:
        return {L"Button", BS_RADIOBUTTON}; // not the automatic kind: the control layer decides
    case Frame:
        return {L"Button", BS_GROUPBOX};
    case List:
        return {L"ListBox", -1};
    case Dialog:
        break;
    }
    return {L"", -1};
}

RECT InClient(HWND control)
{
    RECT place {};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&place), 2);
    return place;
}

TEST(NativeLayout, WindowFrameCaptionPlaceAndSize)
{
    Win32Window window;
    const HWND form = window.View().Handle();
    EXPECT_EQ(WindowTextOf(form), "KESTRO read");
    RECT client {};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, 615);
    EXPECT_EQ(client.bottom, 381);
    RECT frame {};
    GetWindowRect(form, &frame);
    EXPECT_EQ(frame.left, 319);
    EXPECT_EQ(frame.top, 117);
    // A fixed dialog frame: caption and system menu, no sizing border, no minimise or maximise.
    const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
}

TEST(NativeLayout, FontIsTheDesignedFaceOrItsSubstitute)
{
    Win32Window window;
    const auto font
        = reinterpret_cast<HFONT>(SendMessageW(window.Control("Label1"), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW description {};
    ASSERT_TRUE(GetObjectW(font, sizeof description, &description));
    EXPECT_EQ(description.lfHeight, -12) << "a character height of 12 pixels";
    const std::wstring face = description.lfFaceName;
    EXPECT_TRUE(face == L"ＭＳ Ｐゴシック" || face == L"MS PGothic" || face == L"IPAPGothic")
        << std::string(face.begin(), face.end());
    EXPECT_EQ(window.View().FontFace(), face);
}

TEST(NativeLayout, EveryComponentInPlaceWithItsCaptionAndStates)
{
    Win32Window window;
    int controls = 0;
    for (const ComponentRow &row : kComponents) {
        SCOPED_TRACE(row.name);
        const HWND control = window.Control(row.name);
        if (row.kind == Dialog) {
            EXPECT_EQ(control, nullptr) << "the dialog is no control of the window";
            continue;
        }
        ASSERT_NE(control, nullptr);
        ++controls;
        const NativeClass expected = ClassOf(row.kind);
        wchar_t className[64] = {};
        GetClassNameW(control, className, 64);
        EXPECT_EQ(std::wstring(className), expected.Name);
        const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        if (expected.ButtonStyle >= 0) {
            EXPECT_EQ(style & BS_TYPEMASK, expected.ButtonStyle);
        }
        const RECT place = InClient(control);
        EXPECT_EQ(place.left, row.left);
        EXPECT_EQ(place.top, row.top);
        EXPECT_EQ(place.bottom - place.top, row.height);
        if (row.kind == Label) {
            // AutoSize: the caption's own width, within the width it had when designed.
            EXPECT_GT(place.right - place.left, 0);
            EXPECT_LE(place.right - place.left, row.width);
        } else {
            EXPECT_EQ(place.right - place.left, row.width);
        }
        EXPECT_EQ(WindowTextOf(control), row.caption);
        // At creation every control is enabled and no radio button is checked.
        EXPECT_TRUE(IsWindowEnabled(control));
        if (row.kind == Radio) {
            EXPECT_EQ(SendMessageW(control, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        }
        if (row.kind == Edit) {
            EXPECT_EQ(bool(style & ES_READONLY), row.readOnly);
        }
        if (row.kind == List) {
            EXPECT_EQ(window.ListCount(), 0);
            EXPECT_TRUE(style & LBS_NODATA) << "the lines stay in the control object";
            EXPECT_TRUE(style & LBS_EXTENDEDSEL) << "several lines can be selected";
            EXPECT_EQ(SendMessageW(control, LB_GETITEMHEIGHT, 0, 0), 12);
        }
        // Tab stops: edits, the button and the list; no radio button while none is checked.
        const bool tabStop = row.kind == Edit || row.kind == Button || row.kind == List;
        EXPECT_EQ(bool(style & WS_TABSTOP), tabStop);
    }
    EXPECT_EQ(controls, 77);
}

// A radio button's caption fits beside its mark, as the system draws it.
TEST(NativeLayout, NoButtonCaptionIsClipped)
{
    Win32Window window;
    for (const ComponentRow &row : kComponents) {
        if (row.kind != Radio && row.kind != Button)
            continue;
        SCOPED_TRACE(row.name);
        SIZE ideal {};
        ASSERT_TRUE(SendMessageW(
            window.Control(row.name), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
        EXPECT_LE(ideal.cx, row.width);
    }
}

// The Tab key visits the tab stops in tab order, from the first, which has the focus at the start;
// a track button joins the order once it is checked, after the list.
TEST(NativeLayout, TabKeyFollowsTheTabOrder)
{
    Win32Window window;
    std::map<int, std::string> byTabOrder;
    for (const ComponentRow &row : kComponents) {
        if (row.tabOrder >= 0 && row.kind != Frame && row.kind != Radio)
            byTabOrder[row.tabOrder] = row.name;
    }
    std::vector<std::string> expected;
    for (const auto &[order, name] : byTabOrder)
        expected.push_back(name);

    const auto nameOf = [&window](HWND control) -> std::string {
        for (const ComponentRow &row : kComponents) {
            if (row.kind != Dialog && window.Control(row.name) == control)
                return row.name;
        }
        return "?";
    };
    EXPECT_EQ(nameOf(GetFocus()), expected.front()) << "the window opens on the first tab stop";
    std::vector<std::string> visited {nameOf(GetFocus())};
    for (std::size_t step = 1; step < expected.size(); ++step) {
        window.Key(VK_TAB);
        visited.push_back(nameOf(GetFocus()));
    }
    EXPECT_EQ(visited, expected);
    window.Key(VK_TAB);
    EXPECT_EQ(nameOf(GetFocus()), expected.front()) << "round to the first";

    window.Load(DemoFile());
    SetFocus(window.Control("TrackList"));
    window.Key(VK_TAB);
    EXPECT_EQ(nameOf(GetFocus()), "Trk1Sel");
    window.Key(VK_TAB, false, true);
    EXPECT_EQ(nameOf(GetFocus()), "TrackList") << "Shift+Tab goes back";
}

} // namespace
