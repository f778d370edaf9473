// The window with the Windows API's own controls through a load: the header in the edits, the
// track buttons, the listing, a track switch, a cancelled dialog, a file that cannot be read, the
// longest listing, and the window at 150 % scaling.
#include "DemoListing.h"
#include "ListingLines.h"
#include "Win32Window.h"
#include "WindowLayoutTable.h"
#include "format/PathText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include <commctrl.h>

namespace {

std::vector<std::string> DemoTrack1()
{
    std::vector<std::string> lines;
    for (const DemoLine &line : kDemoTrack1)
        lines.push_back(line.text);
    return lines;
}

// The header and its 65,498 measure marks, the track's end and the end of the track list: 65,536
// bytes, 65,500 lines.
Bytes LongestListing()
{
    Bytes file = SongFile({0xF0, 0x00}, HeaderWith({{9, 3}}));
    file.resize(65536 - 2, 0xF5);
    file.push_back(0xF2);
    file.push_back(0xF9);
    return file;
}

TEST(NativeLoad, TheHeaderTheTrackButtonsAndTheListing)
{
    Win32Window window;
    window.Load(DemoFile());
    const struct
    {
        const char *edit;
        const char *text;
    } edits[] = {
        {"SeqType", "SEQFILE1"},
        {"SetupFlag", "01"},
        {"TimeSIG", "03"},
        {"Tempo", "120"},
        {"SSONG", "ﾃﾞﾓSONG"},
        {"Trk1Tch", "00"},
        {"Trk8Tch", "07"},
        {"SynthMode", "1:PERFORMANCE"},
        {"VoiceNumber", "12"},
        {"VoiceType", "0:INTERNAL"},
        {"RhythmMode", "0:PATTERN"},
        {"RhythmNumber", "3"},
    };
    for (const auto &edit : edits)
        EXPECT_EQ(window.Text(edit.edit), edit.text) << edit.edit;
    EXPECT_EQ(window.Text("FilePath"), DemoFile());
    // Only the file's time-signature button (index 3, 4/4) may be operated; track 1 is listed.
    for (int n = 0; n < 28; ++n) {
        const std::string name = "TimeSIG" + std::to_string(n);
        EXPECT_EQ(window.Enabled(name.c_str()), n == 3) << name;
        EXPECT_FALSE(window.Checked(name.c_str())) << name;
    }
    EXPECT_TRUE(window.Checked("Trk1Sel"));
    EXPECT_TRUE(GetWindowLongPtrW(window.Control("Trk1Sel"), GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(window.ListLines(), DemoTrack1());
}

// The radio group rule holds on the screen: one checked button among the 36, only track buttons
// list, a click on the checked one lists nothing again, a disabled button cannot be clicked.
TEST(NativeLoad, RadioButtonsFollowTheGroupRule)
{
    Win32Window window;
    window.Click("TimeSIG5");
    EXPECT_TRUE(window.Checked("TimeSIG5"));
    EXPECT_TRUE(window->TimeSIG5->Checked());
    window.Click("Trk3Sel");
    EXPECT_TRUE(window.Checked("Trk3Sel"));
    EXPECT_FALSE(window.Checked("TimeSIG5")) << "one group for both frames";
    EXPECT_EQ(window.ListCount(), 0) << "nothing loaded: the slot lists nothing";

    window.Load(DemoFile());
    window.Click("Trk2Sel");
    EXPECT_FALSE(window.Checked("Trk1Sel"));
    EXPECT_TRUE(window.Checked("Trk2Sel"));
    const std::vector<std::string> track2 = window.ListLines();
    ASSERT_GT(track2.size(), 2u);
    EXPECT_EQ(track2.front(), kStart);
    EXPECT_NE(track2, DemoTrack1());

    // The enabled time-signature button takes the check; the list keeps its lines.
    window.Click("TimeSIG3");
    EXPECT_TRUE(window.Checked("TimeSIG3"));
    EXPECT_FALSE(window.Checked("Trk2Sel"));
    EXPECT_EQ(window.ListLines(), track2);
    // A disabled one cannot be operated.
    window.Click("TimeSIG7");
    EXPECT_FALSE(window.Checked("TimeSIG7"));
    EXPECT_TRUE(window.Checked("TimeSIG3"));
}

// The arrow keys move the choice among the buttons the user may operate, in tab order and round;
// the focus coming back to a button that has lost its check does not check it again.
TEST(NativeLoad, ArrowKeysMoveTheChoice)
{
    Win32Window window;
    window.Load(DemoFile());
    SetFocus(window.Control("Trk1Sel"));
    window.Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), window.Control("Trk2Sel"));
    EXPECT_TRUE(window.Checked("Trk2Sel"));
    EXPECT_FALSE(window.Checked("Trk1Sel"));
    EXPECT_EQ(window.ListLines().at(1), "-----------(MEAS)------------") << "track 2 listed";
    window.Key(VK_UP);
    window.Key(VK_UP);
    // Before Trk1Sel in tab order: the time-signature buttons, of which only 4/4 is enabled.
    EXPECT_EQ(GetFocus(), window.Control("TimeSIG3"));
    EXPECT_TRUE(window.Checked("TimeSIG3"));
    EXPECT_FALSE(window.Checked("Trk1Sel"));
    EXPECT_EQ(window.ListLines(), DemoTrack1()) << "track 1, listed on the way; no handler since";

    window.Click("Trk4Sel");
    SetFocus(window.Control("Trk4Sel"));
    window.Click("TimeSIG3");
    ASSERT_FALSE(window.Checked("Trk4Sel"));
    SetFocus(window.Control("FilePath"));
    SetFocus(window.Control("Trk4Sel"));
    window.Pump();
    EXPECT_FALSE(window.Checked("Trk4Sel"));
    EXPECT_FALSE(window->Trk4Sel->Checked());
    EXPECT_TRUE(window.Checked("TimeSIG3"));
}

TEST(NativeLoad, CancelledDialogLoadsTheLastFileAgainFromTheDisk)
{
    TempDir dir;
    const std::string path = dir.Write("song.seq", SongFile({0xF0, 0x00, 0x05, 0xF2, 0xF9}));
    Win32Window window;
    window.Choose(std::nullopt);
    window.Click("FileOpen");
    EXPECT_EQ(window.Text("FilePath"), "") << "nothing chosen yet: nothing changes";
    EXPECT_EQ(window.ListCount(), 0);

    window.Load(path);
    EXPECT_EQ(window.ListLines(), (std::vector<std::string> {kStart, " Short Time: 005", kEnd}));
    dir.Write("song.seq", SongFile({0xF0, 0x00, 0xF5, 0xF2, 0xF9}));
    window.Choose(std::nullopt);
    window.Click("FileOpen");
    EXPECT_EQ(window.Text("FilePath"), path);
    EXPECT_EQ(window.ListLines(), (std::vector<std::string> {kStart, kMeasure, kEnd}));
}

// The system's own open dialog, cancelled: the last file is loaded again, as after any cancel.
TEST(NativeLoad, SystemOpenDialogCancelledLoadsTheLastFileAgain)
{
    Win32Window window;
    window.Load(DemoFile());
    window->SSONG->SetText("typed");
    window.View().InstallOpenDialog();
    auto cancel = std::async(std::launch::async, [thread = GetCurrentThreadId()] {
        // The dialog's window, once it is there; then its Cancel button.
        for (int attempt = 0; attempt < 400; ++attempt) {
            const HWND dialog = ShownDialog(thread);
            if (dialog) {
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                return true;
            }
            Sleep(50);
        }
        return false;
    });
    SendMessageW(window.Control("FileOpen"), BM_CLICK, 0, 0);
    window.Pump();
    EXPECT_TRUE(cancel.get()) << "no open dialog appeared";
    EXPECT_EQ(window.Text("FilePath"), DemoFile());
    EXPECT_EQ(window.Text("SSONG"), "ﾃﾞﾓSONG") << "loaded again: the typed text is gone";
    EXPECT_EQ(window.ListLines(), DemoTrack1());
}

// A file whose name passes 260 characters: the system's open dialog starts in its folder with its
// name, as for any other; cancelled, it loads the file again under its long name. A folder whose
// own name passes 260 characters may be more than the system's shell can show (Wine's cannot): the
// dialog starts in it or the nearest folder above it that it can, never elsewhere (what the dialog
// tells of such a folder is cut at 260 characters).
TEST(NativeLoad, SystemOpenDialogStartsAtAFileOfALongName)
{
    const struct
    {
        const char *name;
        std::size_t folderLength;
        bool folderShown;
    } cases[] = {{"FolderWithin260", 220, true}, {"FolderPast260", 300, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::filesystem::path folder = DeepFolder(dir, row.folderLength);
        const std::filesystem::path path = folder / "a song whose name takes its path past 260.seq";
        std::filesystem::copy_file(seqfile::PathOf(DemoFile()), path);
        const std::string name = seqfile::NameOf(path);
        ASSERT_GT(name.size(), 260u);
        Win32Window window;
        window.Load(name);
        ASSERT_EQ(window.ListLines(), DemoTrack1());
        window->SSONG->SetText("typed");
        window.View().InstallOpenDialog();
        auto answer = AnswerNextFileDialog(IDCANCEL);
        SendMessageW(window.Control("FileOpen"), BM_CLICK, 0, 0);
        window.Pump();
        const std::optional<SeenFileDialog> seen = answer.get();
        ASSERT_TRUE(seen) << "no open dialog appeared";
        EXPECT_EQ(seen->Name, "a song whose name takes its path past 260.seq");
        if (row.folderShown)
            EXPECT_EQ(seen->Folder, seqfile::NameOf(folder));
        else
            EXPECT_TRUE(seen->Folder.starts_with(seqfile::NameOf(dir.Path()))) << seen->Folder;
        EXPECT_EQ(window.Text("FilePath"), name) << "under its long name";
        EXPECT_EQ(window.Text("SSONG"), "ﾃﾞﾓSONG") << "loaded again";
    }
}

// The error box: the message and a full stop under the program's title, with the error icon; the
// window stays as it was and goes on.
TEST(NativeLoad, FileThatCannotBeReadShowsTheErrorBox)
{
    TempDir dir;
    Win32Window window;
    window.Load(DemoFile());
    const std::string missing = (dir.Path() / "missing.seq").string();
    auto box = AnswerNextBox();
    window.Load(missing);
    const std::optional<SeenBox> seen = box.get();
    ASSERT_TRUE(seen) << "no message box";
    // The executable's name without its folder, cut at its first full stop, every character after
    // the first in lower case.
    EXPECT_EQ(seen->Title, "win32_test");
    EXPECT_EQ(seen->Text, "Cannot open file \"" + missing + "\". No such file or directory.");
    EXPECT_TRUE(seen->ErrorIcon);
    EXPECT_EQ(window.Text("FilePath"), DemoFile());
    EXPECT_EQ(window.ListLines(), DemoTrack1());
    window.Load(DemoFile());
    EXPECT_EQ(window.ListLines(), DemoTrack1()) << "the window goes on";
}

TEST(NativeLoad, LongestListingOf65500Lines)
{
    TempDir dir;
    const std::string path = dir.Write("longest.seq", LongestListing());
    Win32Window window;
    window.Load(path);
    ASSERT_EQ(window.ListCount(), 65500);
    const HWND list = window.Control("TrackList");
    const auto line = [list](int index) {
        wchar_t text[64] = {};
        SendMessageW(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
        return std::wstring(text);
    };
    EXPECT_EQ(line(0), L"--------(TRACK START)--------");
    EXPECT_EQ(line(1), L"-----------(MEAS)------------");
    EXPECT_EQ(line(65498), L"-----------(MEAS)------------");
    EXPECT_EQ(line(65499), L"---------(TRACK END)---------");
    // The last line can be scrolled to and shown.
    SendMessageW(list, LB_SETTOPINDEX, 65499, 0);
    window.Pump();
    RECT last {};
    SendMessageW(list, LB_GETITEMRECT, 65499, reinterpret_cast<LPARAM>(&last));
    RECT client {};
    GetClientRect(list, &client);
    EXPECT_GE(last.top, 0);
    EXPECT_LE(last.bottom, client.bottom);
    // Another track starts the list over at its first line.
    window.Click("Trk2Sel");
    EXPECT_EQ(window.ListCount(), 0);
    window.Click("Trk1Sel");
    EXPECT_EQ(window.ListCount(), 65500);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
}

// Moved to a screen of 150 % (144 dots per inch), every place, size and the font grow by half;
// the rows of the list too.
TEST(NativeLoad, WindowAt150PercentScaling)
{
    Win32Window window;
    window.Load(DemoFile());
    const HWND form = window.View().Handle();
    RECT suggested {};
    GetWindowRect(form, &suggested);
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    window.Pump();
    EXPECT_EQ(window.View().Dpi(), 144);
    RECT client {};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, MulDiv(615, 3, 2));
    EXPECT_EQ(client.bottom, MulDiv(381, 3, 2));
    for (const WindowLayout::ComponentRow &row : WindowLayout::kComponents) {
        if (row.kind == WindowLayout::Dialog || row.kind == WindowLayout::Label)
            continue;
        SCOPED_TRACE(row.name);
        RECT place {};
        GetWindowRect(window.Control(row.name), &place);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&place), 2);
        EXPECT_EQ(place.left, MulDiv(row.left, 3, 2));
        EXPECT_EQ(place.top, MulDiv(row.top, 3, 2));
        EXPECT_EQ(place.right - place.left, MulDiv(row.width, 3, 2));
        EXPECT_EQ(place.bottom - place.top, MulDiv(row.height, 3, 2));
    }
    LOGFONTW font {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window.Control("SeqType"), WM_GETFONT, 0, 0)),
        sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -18);
    RECT row {};
    SendMessageW(window.Control("TrackList"), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(row.bottom - row.top, 18);
    EXPECT_EQ(window.ListLines(), DemoTrack1());

    // And back.
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    window.Pump();
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, 615);
    SendMessageW(window.Control("TrackList"), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(row.bottom - row.top, 12);
}

} // namespace
