// The list of the window with the Windows API's own controls: a line's tooltip, the selection and
// Ctrl+C, the right-click menu with Copy, Copy All and Export MIDI…, and the export's file.
#include "DemoListing.h"
#include "ProgramRun.h"
#include "SmfCheck.h"
#include "Win32Window.h"
#include "app/ExportSong.h"
#include "export/FileExport.h"
#include "format/PathText.h"
#include "system/windows/WideText.h"
#include "win32/Clipboard.h"
#include "win32/SaveAsMidi.h"
#include "win32/SongsListWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include <commctrl.h>

namespace {

// Builds the clipboard text expected from a copy of the given lines of track 1. Each line is
// followed by "\r\n", the last one too, in the order passed. Callers pass the lines sorted, since
// a copy follows list order: {1, 4, 12} gives three lines.
std::string Copied(std::initializer_list<int> lines)
{
    std::string text;
    for (const int line : lines)
        text += std::string(kDemoTrack1[line].text) + "\r\n";
    return text;
}

// The same shape over every line of track 1: the text expected from Copy All, or from Ctrl+A then
// Ctrl+C.
std::string AllOfTrack1()
{
    std::string text;
    for (const DemoLine &line : kDemoTrack1)
        text += std::string(line.text) + "\r\n";
    return text;
}

void SelectLines(HWND list, std::initializer_list<int> lines)
{
    // Index -1 applies LB_SETSEL to every item, so earlier selections are cleared before the new
    // ones are added.
    SendMessageW(list, LB_SETSEL, FALSE, -1);
    for (const int line : lines)
        SendMessageW(list, LB_SETSEL, TRUE, line);
}

// The tooltip control asks for the text of the line under the mouse: its offset and bytes.
TEST(NativeList, TooltipOfTheLineUnderTheMouse)
{
    Win32Window window;
    window.Load(DemoFile());
    const HWND list = window.Control("TrackList");
    for (const int line : {0, 7, 12}) {
        SCOPED_TRACE(line);
        if (line >= SendMessageW(list, LB_GETTOPINDEX, 0, 0) + 10)
            SendMessageW(list, LB_SETTOPINDEX, WPARAM(line - 5), 0);
        // Lets the scroll take effect before LB_GETITEMRECT reads the row's place.
        window.Pump();
        RECT row {};
        ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, WPARAM(line), reinterpret_cast<LPARAM>(&row)),
            LB_ERR);
        // The row's centre in the list's client coordinates; LineAt must map it back to the same
        // line.
        POINT middle {(row.left + row.right) / 2, (row.top + row.bottom) / 2};
        EXPECT_EQ(window.View().Listing()->LineAt(middle), line);
        SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(middle.x, middle.y));
        // ClientToScreen converts middle in place, so from here it is in screen coordinates for
        // SetCursorPos.
        ClientToScreen(list, &middle);
        SetCursorPos(middle.x, middle.y);
        // Pumps for 1500 ms so the tooltip's delay passes and it asks the listing for the line's
        // text.
        window.Pump(1500);
        EXPECT_EQ(window.View().Listing()->ShownTip(), winapi::Wide(kDemoTrack1[line].tip));
    }
}

TEST(NativeList, ControlCCopiesTheSelectedLinesInListOrder)
{
    Win32Window window;
    window.Load(DemoFile());
    const HWND list = window.Control("TrackList");
    // A copy that put nothing on the clipboard would leave "before" there and fail the comparison.
    PutOnClipboard(window.View().Handle(), "before");
    SetFocus(list);
    // Selected out of order; the copy must come out as 1, 4, 12.
    SelectLines(list, {12, 1, 4});
    window.Key('C', true);
    EXPECT_EQ(ClipboardText(window.View().Handle()), Copied({1, 4, 12}));

    window.Key('A', true);
    EXPECT_EQ(window.View().Listing()->SelectedLines().size(), std::size(kDemoTrack1));
    window.Key('C', true);
    EXPECT_EQ(ClipboardText(window.View().Handle()), AllOfTrack1());

    // A new listing starts at its first line with nothing selected.
    window.Click("Trk2Sel");
    // Switching tracks and back must reset both the selection and the top index.
    window.Click("Trk1Sel");
    EXPECT_TRUE(window.View().Listing()->SelectedLines().empty());
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
}

// One menu item as compared: its caption and whether it is enabled. Separators are recorded as "-"
// and enabled. The defaulted == lets EXPECT_EQ compare whole vectors, and the operator<< below
// prints them on failure.
struct ShownEntry
{
    std::string Caption;
    bool Enabled;
    bool operator==(const ShownEntry &) const = default;
};

std::ostream &operator<<(std::ostream &out, const ShownEntry &entry)
{
    return out << entry.Caption << (entry.Enabled ? "" : " (disabled)");
}

// Reads each item by position and then destroys the menu, so it consumes the handle it is given.
// Each check therefore asks ListMenuNow for a fresh menu.
std::vector<ShownEntry> Entries(HMENU menu)
{
    std::vector<ShownEntry> entries;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        MENUITEMINFOW item {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        item.dwTypeData = text;
        // cch is the buffer's capacity in wide characters, matching text.
        item.cch = 128;
        GetMenuItemInfoW(menu, UINT(i), TRUE, &item);
        // A separator has no string, so it is recorded as "-" without reading its text or state.
        if (item.fType & MFT_SEPARATOR)
            entries.push_back({"-", true});
        else
            entries.push_back({winapi::Utf8(text), !(item.fState & MFS_DISABLED)});
    }
    DestroyMenu(menu);
    return entries;
}

TEST(NativeList, RightClickMenuEntriesAndWhatTheyDo)
{
    Win32Window window;
    using Shown = std::vector<ShownEntry>;
    // With nothing loaded, only Piano Roll and Songs are enabled.
    EXPECT_EQ(Entries(window.View().ListMenuNow()),
        (Shown {{"&Copy\tCtrl+C", false}, {"Copy &All", false}, {"-", true},
            {"&Piano Roll\tCtrl+R", true}, {"&Songs\tCtrl+L", true}, {"&Export MIDI\u2026", false},
            {"-", true}, {"Play", false}, {"Stop", false}}));

    window.Load(DemoFile());
    const HWND list = window.Control("TrackList");
    // After a load, Copy stays disabled until lines are selected; the check below shows two
    // selected lines enable it.
    EXPECT_EQ(Entries(window.View().ListMenuNow()),
        (Shown {{"&Copy\tCtrl+C", false}, {"Copy &All", true}, {"-", true},
            {"&Piano Roll\tCtrl+R", true}, {"&Songs\tCtrl+L", true}, {"&Export MIDI\u2026", true},
            {"-", true}, {"Play", true}, {"Stop", false}}));
    SelectLines(list, {2, 9});
    EXPECT_EQ(Entries(window.View().ListMenuNow()).front(), (ShownEntry {"&Copy\tCtrl+C", true}));

    // Run carries out a menu command directly, without showing the menu.
    window.View().Run(TListCommand::Copy);
    EXPECT_EQ(ClipboardText(window.View().Handle()), Copied({2, 9}));
    window.View().Run(TListCommand::CopyAll);
    EXPECT_EQ(ClipboardText(window.View().Handle()), AllOfTrack1())
        << "the same text as kestro-dump --track 1, with Windows' line breaks";

    // The Songs window does not exist before the first Songs command.
    ASSERT_EQ(window.View().Songs(), nullptr);
    window.View().Run(TListCommand::Songs);
    ASSERT_NE(window.View().Songs(), nullptr);
    EXPECT_TRUE(IsWindowVisible(window.View().Songs()->Handle()));
}

TEST(NativeList, ExportMidiAsksWhereAndWritesTheSong)
{
    TempDir dir;
    // The song is copied under a name written as escaped bytes, converted through PathOf and
    // NameOf, so the export must handle such a name.
    const std::string song = seqfile::NameOf(dir.Path() / seqfile::PathOf("\xE6\x9B\xB2.seq"));
    std::filesystem::copy_file(seqfile::PathOf(DemoFile()), seqfile::PathOf(song));
    Win32Window window;
    window.Load(song);

    std::string proposed;
    // Records the name proposed to the chooser and accepts it unchanged, so the export is written
    // at its default place.
    SetSaveChooser([&proposed](const std::string &name) -> std::optional<std::string> {
        proposed = name;
        return name;
    });
    window.View().Run(TListCommand::ExportMidi);
    EXPECT_EQ(proposed, DefaultOutput(song)) << "the song's name with .mid";
    // Reads the whole written file as bytes. CheckSmf must find it well formed with at least one
    // note-on.
    std::ifstream written(seqfile::PathOf(proposed), std::ios::binary);
    const std::string bytes(
        (std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    const SmfCheck check
        = CheckSmf(std::span(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
    EXPECT_TRUE(check.WellFormed) << check.Problem;
    EXPECT_GT(check.NoteOns, 0);

    // Into a folder that is not there: the error box, and no file.
    const std::string nowhere = (dir.Path() / "missing" / "out.mid").string();
    SetSaveChooser([&nowhere](const std::string &) { return std::optional(nowhere); });
    // Armed before Run so it is waiting when the error box appears; its result is read only after
    // Run returns.
    auto box = AnswerNextBox();
    window.View().Run(TListCommand::ExportMidi);
    const std::optional<SeenBox> seen = box.get();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Title, "win32_test");
    EXPECT_EQ(seen->Text, nowhere + ": No such file or directory");
    EXPECT_TRUE(seen->ErrorIcon);
    // The export must not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(nowhere).parent_path()));
    // Restores the chooser so the next test's export reaches the system's save dialog.
    SetSaveChooser(nullptr);
}

// The system's save dialog: titled Export MIDI, proposing the song's name with .mid; confirmed, it
// writes there.
TEST(NativeList, SystemSaveDialogProposesTheSongsNameWithMid)
{
    TempDir dir;
    const std::string song = (dir.Path() / "my song.seq").string();
    std::filesystem::copy_file(seqfile::PathOf(DemoFile()), seqfile::PathOf(song));
    Win32Window window;
    window.Load(song);
    struct Seen
    {
        std::string Title;
        std::string Name;
    };
    // A helper thread polls up to 400 times, 50 ms apart, for a dialog of the test's thread.
    // Meanwhile the test thread is inside Run, showing it.
    auto answer = std::async(std::launch::async, [thread = GetCurrentThreadId()] {
        for (int attempt = 0; attempt < 400; ++attempt) {
            const HWND dialog = ShownDialog(thread);
            if (dialog) {
                Sleep(200); // its controls filled
                Seen seen {WindowTextOf(dialog), {}};
                // The name box: the file name combo box (cmb13) or edit (edt1) of the dialog.
                for (const int id : {0x47C, 0x480}) {
                    // Tries both ids; the first one that exists and gives a name wins.
                    if (const HWND box = GetDlgItem(dialog, id); box && seen.Name.empty())
                        seen.Name = WindowTextOf(box);
                }
                // Posted rather than sent, so this thread does not wait on the dialog's thread.
                // IDOK confirms, so the file is written.
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                return std::optional(seen);
            }
            Sleep(50);
        }
        // An empty result, reported by the assertion after get(), when no dialog appears in time.
        return std::optional<Seen>();
    });
    window.View().Run(TListCommand::ExportMidi);
    window.Pump();
    const std::optional<Seen> seen = answer.get();
    ASSERT_TRUE(seen) << "no save dialog appeared";
    EXPECT_EQ(seen->Title, "Export MIDI");
    EXPECT_EQ(seen->Name, "my song.mid");
    const std::string written = ReadAll(dir.Path() / "my song.mid");
    EXPECT_TRUE(
        CheckSmf(std::span(reinterpret_cast<const std::uint8_t *>(written.data()), written.size()))
            .WellFormed);
}

// A song whose name passes 260 characters: the save dialog starts beside it with its name and
// .mid, as for any other, not in the program's folder.
TEST(NativeList, SystemSaveDialogStartsBesideASongOfALongName)
{
    TempDir dir;
    // A folder path of 220 characters; the song's file name takes the whole path past 260, as
    // asserted below.
    const std::filesystem::path folder = DeepFolder(dir, 220);
    const std::filesystem::path song = folder / "a song whose name takes its path past 260.seq";
    std::filesystem::copy_file(seqfile::PathOf(DemoFile()), song);
    ASSERT_GT(seqfile::NameOf(song).size(), 260u);
    Win32Window window;
    window.Load(seqfile::NameOf(song));
    // Cancelled, so nothing is written; only what the dialog showed is checked.
    auto answer = AnswerNextFileDialog(IDCANCEL);
    window.View().Run(TListCommand::ExportMidi);
    window.Pump();
    const std::optional<SeenFileDialog> seen = answer.get();
    ASSERT_TRUE(seen) << "no save dialog appeared";
    EXPECT_EQ(seen->Title, "Export MIDI");
    EXPECT_EQ(seen->Folder, seqfile::NameOf(folder));
    EXPECT_EQ(seen->Name, "a song whose name takes its path past 260.mid");
}

} // namespace
