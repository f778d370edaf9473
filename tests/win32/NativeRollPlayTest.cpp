// The roll's transport on a real (virtual) screen under Wine: Play/Stop, Space, Sounds…, the
// position and the red cursor, a click on the ruler, the list's menu, the status line; and, driven
// by tests/identity/WindowsRollSoundTest.cpp on Linux with a sound server of its own, the sound
// heard and silenced (the NativeRollSound cases, skipped when run alone).
#include "ProgramRun.h"
#include "Win32Window.h"
#include "app/ListMenu.h"
#include "play/Transport.h"
#include "roll/RollPaint.h"
#include "system/windows/WideText.h"
#include "win32/RollWindow.h"
#include "win32/SongsListWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <windows.h>

namespace {

// A song whose track 1 holds 16 ShortNotes of 24 ticks, one every 24 ticks, a measure mark before
// every fourth: four bars.
Bytes FourBars()
{
    Bytes area {0xF0, 0x00};
    for (int i = 0; i < 16; ++i) {
        if (i % 4 == 0)
            area.push_back(0xF5);
        area.insert(area.end(), {0x98, std::uint8_t(60 + i % 12), 100, 0x18});
    }
    area.insert(area.end(), {0xF2, 0xF9});
    return SongFile(area, HeaderWith({{9, 3}}));
}

RollColour PixelAt(HWND window, int x, int y)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
}

// The song menu's entry of `caption` in the listing's menu as it would open now: whether it is
// there and enabled.
struct MenuEntry
{
    bool Present = false;
    bool Enabled = false;
};

MenuEntry Entry(TFormWindow &view, const std::wstring &caption)
{
    const HMENU menu = view.ListMenuNow();
    MenuEntry found;
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, UINT(item), text, 64, MF_BYPOSITION);
        if (std::wstring(text) == caption) {
            found.Present = true;
            found.Enabled = (GetMenuState(menu, UINT(item), MF_BYPOSITION) & MF_GRAYED) == 0;
        }
    }
    DestroyMenu(menu);
    return found;
}

std::string FromEnvironment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

class NativeRollPlay : public ::testing::Test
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
    Transport &Player() { return *window.View().Player(); }
    // Handles messages until `done` holds, or `seconds` have passed; whether it holds.
    bool PumpUntil(const std::function<bool()> &done, int seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < end)
            window.Pump(20);
        return done();
    }
    void ClickAt(HWND view, int x, int y)
    {
        SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        window.Pump();
    }

    TempDir folder;
    Win32Window window;
};

TEST_F(NativeRollPlay, TheTransportStandsBetweenExportAndZoom)
{
    TRollWindow &roll = Open();
    EXPECT_EQ(WindowTextOf(roll.PlayButton()), "&Play");
    EXPECT_FALSE(IsWindowEnabled(roll.PlayButton())) << "nothing loaded";
    EXPECT_EQ(WindowTextOf(roll.PositionText()), "");
    EXPECT_FALSE(IsWindowVisible(roll.StatusText()));

    window.Load(folder.Write("bars.seq", FourBars()));
    window.Pump();
    EXPECT_TRUE(IsWindowEnabled(roll.PlayButton()));
    EXPECT_EQ(WindowTextOf(roll.SoloBox()), "S&olo");
    EXPECT_EQ(WindowTextOf(roll.SoundsButton()), "So&unds\u2026");
    EXPECT_EQ(WindowTextOf(roll.PositionText()).rfind("bar 1 \u00B7 0:00.0 / ", 0), 0u)
        << WindowTextOf(roll.PositionText());
    // In one row, none over another, the position's whole text in its box.
    RECT previous {};
    for (const HWND part : {FindWindowExW(roll.Handle(), nullptr, L"Button", L"&Export MIDI\u2026"),
             roll.PlayButton(), roll.SoloBox(), roll.SoundsButton(), roll.PositionText()}) {
        RECT place {};
        GetWindowRect(part, &place);
        EXPECT_GE(place.left, previous.right) << WindowTextOf(part);
        EXPECT_GT(place.right - place.left, 0) << WindowTextOf(part);
        previous = place;
    }
    RECT zoomOut {};
    GetWindowRect(FindWindowExW(roll.Handle(), nullptr, L"Button", L"Zoom &Out"), &zoomOut);
    EXPECT_LE(previous.right, zoomOut.left);
    const HDC dc = GetDC(roll.PositionText());
    const HGDIOBJ was = SelectObject(
        dc, reinterpret_cast<HFONT>(SendMessageW(roll.PositionText(), WM_GETFONT, 0, 0)));
    const std::wstring longest = L"bar 000 \u00B7 00:00.0 / 00:00.0";
    SIZE size {};
    GetTextExtentPoint32W(dc, longest.c_str(), int(longest.size()), &size);
    SelectObject(dc, was);
    ReleaseDC(roll.PositionText(), dc);
    EXPECT_GE(previous.right - previous.left, size.cx);
}

// A click on the ruler at the second bar's line starts the next Play there: the position says bar
// 2 and the red cursor stands at the click; Home brings both back to the start.
TEST_F(NativeRollPlay, AClickOnTheRulerMovesTheStartAndTheCursor)
{
    window.Load(folder.Write("bars.seq", FourBars()));
    TRollWindow &roll = Open();
    const TRollModel &model = roll.Model();
    ASSERT_GE(model.BarLines().size(), 2u);
    const int x = model.BarLines()[1] + 1;
    ClickAt(roll.View(), x, model.Metrics().RulerHeight / 2);
    EXPECT_EQ(WindowTextOf(roll.PositionText()).rfind("bar 2 \u00B7 ", 0), 0u)
        << WindowTextOf(roll.PositionText());
    EXPECT_GT(roll.Start(), 0);
    ASSERT_TRUE(model.CursorX().has_value());
    EXPECT_NEAR(*model.CursorX(), x, 1);
    const int below = model.NotesArea().Y + model.NotesArea().Height / 2;
    EXPECT_EQ(PixelAt(roll.View(), *model.CursorX(), below), rollpaint::kCursor);
    EXPECT_EQ(Player().State(), Transport::TState::Stopped) << "a click plays nothing";

    SetFocus(roll.View());
    window.Key(VK_HOME);
    EXPECT_EQ(roll.Start(), 0);
    EXPECT_EQ(WindowTextOf(roll.PositionText()).rfind("bar 1 \u00B7 0:00.0 / ", 0), 0u);
}

// Solo, checked, plays the listed track alone (the transport's solo); a roll opened anew starts
// without it, as closing the roll ends what played.
TEST_F(NativeRollPlay, SoloIsTheTransportsAndEndsWithTheRoll)
{
    window.Load(folder.Write("bars.seq", FourBars()));
    TRollWindow &roll = Open();
    EXPECT_FALSE(Player().Solo());
    SendMessageW(roll.SoloBox(), BM_CLICK, 0, 0);
    window.Pump();
    EXPECT_TRUE(Player().Solo());
    SendMessageW(roll.Handle(), WM_CLOSE, 0, 0);
    window.Pump();
    TRollWindow &again = Open();
    EXPECT_FALSE(Player().Solo());
    EXPECT_EQ(SendMessageW(again.SoloBox(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// A sound set that does not load: the status line names it and says why, the button is Play
// again, and the roll gives the line its room.
TEST_F(NativeRollPlay, ASoundSetThatDoesNotLoadIsNamedWithTheReason)
{
    const std::string text = folder.Write("text.sf2", Bytes {'n', 'o', 't', ' ', 's', 'f', '2'});
    const std::string missing = (folder.Path() / "missing.sf2").string();
    struct Case
    {
        std::string File;
        std::string Shown; // the status line once chosen
        std::string Reason; // empty: any
    };
    for (const Case &set : {Case {missing, "Sounds: missing.sf2", "No such file or directory"},
             Case {text, "Sounds: text.sf2", ""}}) {
        SCOPED_TRACE(set.File);
        window.Load(folder.Write("bars.seq", FourBars()));
        TRollWindow &roll = Open();
        RECT before {};
        GetClientRect(roll.View(), &before);
        roll.ChooseSoundSet(set.File);
        window.Pump();
        EXPECT_EQ(WindowTextOf(roll.StatusText()), set.Shown);
        EXPECT_TRUE(IsWindowVisible(roll.StatusText()));

        SetFocus(roll.View());
        window.Key(VK_SPACE);
        ASSERT_TRUE(PumpUntil([&] { return Player().State() == Transport::TState::Stopped; }, 30));
        const std::string status = WindowTextOf(roll.StatusText());
        const std::string start = "The sound set " + set.File + " does not load: ";
        EXPECT_EQ(status.rfind(start, 0), 0u) << status;
        EXPECT_GT(status.size(), start.size()) << "a reason";
        if (!set.Reason.empty()) {
            EXPECT_EQ(status.substr(start.size()), set.Reason);
        }
        EXPECT_EQ(WindowTextOf(roll.PlayButton()), "&Play");
        RECT after {};
        GetClientRect(roll.View(), &after);
        EXPECT_LT(after.bottom, before.bottom) << "the status line's room";
        SendMessageW(roll.Handle(), WM_CLOSE, 0, 0);
        window.Pump();
    }
}

// The list's menu offers Play while nothing sounds and Stop while the sound loads or plays; Play
// there opens the roll, which shows "Loading sounds…" until the set has loaded (or not).
TEST_F(NativeRollPlay, TheListsMenuPlaysAndStops)
{
    EXPECT_FALSE(Entry(window.View(), L"Play").Enabled) << "nothing loaded";
    window.Load(folder.Write("bars.seq", FourBars()));
    window.Pump();
    EXPECT_TRUE(Entry(window.View(), L"Play").Enabled);
    EXPECT_TRUE(Entry(window.View(), L"Stop").Present);
    EXPECT_FALSE(Entry(window.View(), L"Stop").Enabled);

    // A set that takes no time to fail leaves the loading state to the next message.
    window.View().SetSoundSet((folder.Path() / "missing.sf2").string());
    window.View().Run(TListCommand::Play);
    TRollWindow *roll = window.View().PianoRoll();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(Player().State(), Transport::TState::Loading);
    EXPECT_EQ(WindowTextOf(roll->PlayButton()), "&Stop");
    EXPECT_EQ(WindowTextOf(roll->StatusText()), "Loading sounds\u2026");
    EXPECT_FALSE(Entry(window.View(), L"Play").Enabled);
    EXPECT_TRUE(Entry(window.View(), L"Stop").Enabled);
    window.View().Run(TListCommand::Stop);
    EXPECT_EQ(Player().State(), Transport::TState::Stopped);
    EXPECT_EQ(WindowTextOf(roll->PlayButton()), "&Play");
}

// What stops the sound ends a Play still loading too: closing the roll, the Stop button. (A new
// load is heard stopping the sound in NativeRollSound.)
TEST_F(NativeRollPlay, ClosingTheRollAndStopEndAPlay)
{
    const std::string song = folder.Write("bars.seq", FourBars());
    const std::function<void(TRollWindow &)> stops[] = {
        [](TRollWindow &roll) { SendMessageW(roll.Handle(), WM_CLOSE, 0, 0); },
        [](TRollWindow &roll) { SendMessageW(roll.PlayButton(), BM_CLICK, 0, 0); },
    };
    int index = 0;
    for (const auto &stop : stops) {
        SCOPED_TRACE(index++);
        window.Load(song);
        TRollWindow &roll = Open();
        window.View().SetSoundSet((folder.Path() / "missing.sf2").string());
        roll.Play();
        ASSERT_EQ(Player().State(), Transport::TState::Loading);
        stop(roll);
        EXPECT_EQ(Player().State(), Transport::TState::Stopped);
        window.Pump();
    }
}

// Handed a folder by the Linux test (KESTRO_ROLL_SOUND, as Wine names it), which records the sound
// server's sink: each side leaves a file there when it has done its part and waits for the other's.
class NativeRollSound : public NativeRollPlay
{
public:
    void SetUp() override
    {
        handshake = FromEnvironment("KESTRO_ROLL_SOUND");
        soundSet = FromEnvironment("KESTRO_ROLL_SOUND_SET");
        if (handshake.empty())
            GTEST_SKIP() << "run by the Linux test that records the sound";
        window.View().SetSoundSet(soundSet);
    }
    void Tell(const std::string &name) const
    {
        std::ofstream((std::filesystem::path(handshake) / name).string()) << name;
    }
    // Handles messages (the cursor follows meanwhile) until the Linux side has left `name` (what
    // was told, and " listened").
    bool Await(const std::string &name)
    {
        return PumpUntil(
            [&] { return std::filesystem::exists(std::filesystem::path(handshake) / name); }, 120);
    }

    std::string handshake;
    std::string soundSet;
};

TEST_F(NativeRollSound, PlayIsHeardStopAndANewLoadSilenceIt)
{
    const std::string demo = DemoFile();
    window.Load(demo);
    TRollWindow &roll = Open();
    SetFocus(roll.View());
    window.Key(VK_SPACE);
    // Wine takes seconds to open the output on a busy machine.
    ASSERT_TRUE(PumpUntil([&] { return Player().State() == Transport::TState::Playing; }, 60))
        << WindowTextOf(roll.StatusText());
    EXPECT_EQ(WindowTextOf(roll.PlayButton()), "&Stop");
    EXPECT_EQ(WindowTextOf(roll.StatusText()), "");
    const std::string first = WindowTextOf(roll.PositionText());
    ASSERT_TRUE(PumpUntil([&] { return WindowTextOf(roll.PositionText()) != first; }, 10))
        << "the position advances: " << first;
    ASSERT_TRUE(roll.Model().Cursor().has_value());
    EXPECT_GT(*roll.Model().Cursor(), 0) << "the cursor moves with the sound";
    Tell("playing");
    ASSERT_TRUE(Await("playing listened"));

    SetFocus(roll.View());
    window.Key(VK_SPACE);
    EXPECT_EQ(Player().State(), Transport::TState::Stopped);
    EXPECT_EQ(WindowTextOf(roll.PlayButton()), "&Play");
    Tell("stopped");
    ASSERT_TRUE(Await("stopped listened"));

    SendMessageW(roll.PlayButton(), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Player().State() == Transport::TState::Playing; }, 60));
    Tell("playing again");
    ASSERT_TRUE(Await("playing again listened"));
    window.Load(demo);
    window.Pump();
    EXPECT_EQ(Player().State(), Transport::TState::Stopped);
    EXPECT_EQ(WindowTextOf(roll.PositionText()).rfind("bar 1 \u00B7 0:00.0 / ", 0), 0u);
    Tell("loaded");
    ASSERT_TRUE(Await("loaded listened"));
}

// Space on a row of the Songs window plays its song through the roll; Space again stops it.
TEST_F(NativeRollSound, SpaceInTheSongsWindowPlaysAndStops)
{
    window.Load(folder.Write("bars.seq", FourBars()));
    const std::string bytes = ReadAll(std::filesystem::path(winapi::Wide(DemoFile())));
    folder.Write("demo.seq", Bytes(bytes.begin(), bytes.end()));
    window.View().ShowSongs();
    TSongsListWindow *songs = window.View().Songs();
    ASSERT_NE(songs, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !songs->Reading() && songs->Rows().Count() == 2; }, 30));
    // The demo's row: "bars.seq" sorts first.
    SetFocus(songs->Table());
    window.Key(VK_DOWN);
    window.Key(VK_SPACE);
    EXPECT_EQ(std::filesystem::path(winapi::Wide(window->LoadedFile())).filename(), L"demo.seq");
    ASSERT_TRUE(PumpUntil([&] { return Player().State() == Transport::TState::Playing; }, 60));
    EXPECT_EQ(GetFocus(), songs->Table());
    Tell("playing");
    ASSERT_TRUE(Await("playing listened"));
    SetFocus(songs->Table());
    window.Key(VK_SPACE);
    EXPECT_EQ(Player().State(), Transport::TState::Stopped);
    Tell("stopped");
    ASSERT_TRUE(Await("stopped listened"));
}

// Run with a server address that answers nothing: the status line says there is no sound output,
// and why.
TEST_F(NativeRollSound, WithoutAServerTheStatusLineSaysSo)
{
    window.Load(DemoFile());
    TRollWindow &roll = Open();
    roll.Play();
    ASSERT_TRUE(PumpUntil([&] { return Player().State() != Transport::TState::Loading; }, 60));
    if (Player().State() == Transport::TState::Playing)
        GTEST_SKIP() << "a device took the sound";
    const std::string status = WindowTextOf(roll.StatusText());
    EXPECT_EQ(status.rfind("No sound output: ", 0), 0u) << status;
    EXPECT_GT(status.size(), std::string("No sound output: ").size());
    EXPECT_EQ(WindowTextOf(roll.PlayButton()), "&Play");
}

} // namespace
