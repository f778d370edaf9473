// The Songs window with the Windows API's own controls, over a real folder of generated songs
// (names with spaces and Japanese characters, a file locked by another program, a folder named
// like a song): its rows as the reading brings them, sorting by a header click, the filter and the
// keys that go to it, Return loading a row in the main window, Space playing it through the roll's
// transport, the batch export and render with their summary and Cancel; and its layout at the
// screen's scaling (100 % and, through at-150-percent.sh, 150 %).
#include "ProgramRun.h"
#include "Win32Window.h"
#include "export/FileExport.h"
#include "format/PathText.h"
#include "play/Transport.h"
#include "system/windows/WideText.h"
#include "win32/SongsListWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <commctrl.h>

namespace {

namespace fs = std::filesystem;

// A song named `name` (Shift-JIS bytes, 8 at most) in 4/4 at `tempo`, with one track of `notes`
// short notes.
Bytes Song(std::initializer_list<std::uint8_t> name, int tempo, int notes)
{
    Bytes header = HeaderWith({{9, 3}, {10, std::uint8_t(tempo >> 8 & 1)},
        {11, std::uint8_t(tempo & 0x7F)}}); // time signature 3: "4/4"
    std::copy(name.begin(), name.end(), header.begin() + 12);
    Bytes track = {0xF0, 0x00};
    for (int i = 0; i < notes; ++i) {
        track.push_back(0x80); // a short note, byte 1's bit 7 set
        track.push_back(0xBC);
    }
    track.push_back(0xF2);
    return SongFile(track, header);
}

// As the catalogue names its files: '/' between the names.
std::string Generic(const std::string &name)
{
    const std::u8string text = seqfile::PathOf(name).generic_u8string();
    return std::string(text.begin(), text.end());
}

std::string Utf8(const char8_t *text)
{
    return std::string(reinterpret_cast<const char *>(text));
}

// さくら, "Dawn" and ふじ, and a song in a folder named like one; tempos whose order as text is
// not their order as numbers.
struct SongFolder
{
    TempDir Dir;
    std::string First
        = Dir.Write("SONG0001.SEQ", Song({0x82, 0xB3, 0x82, 0xAD, 0x82, 0xE7}, 100, 3));
    std::string Second = Dir.Write("SONG0002.SEQ", Song({'D', 'a', 'w', 'n'}, 9, 5));
    std::string Japanese = Dir.Write(Utf8(u8"曲 三.seq"), Song({0x82, 0xD3, 0x82, 0xB6}, 20, 1));
    std::string Inner = [this] {
        fs::create_directory(Dir.Path() / "SONG0009.SEQ");
        return Dir.Write("SONG0009.SEQ/inner.seq", Song({'I', 'N'}, 120, 2));
    }();
    std::string Locked = Dir.Write("locked.seq", Song({'L'}, 60, 1));
    // Held open by "another program", sharing nothing: it cannot be read meanwhile.
    HANDLE Lock = CreateFileW(winapi::Wide(Locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);

    SongFolder() { EXPECT_NE(Lock, INVALID_HANDLE_VALUE); }
    ~SongFolder() { CloseHandle(Lock); }
    std::string Folder() const { return seqfile::NameOf(Dir.Path()); }
};

std::string Cell(HWND list, int row, TSongColumn column)
{
    wchar_t text[512] = {};
    ListView_GetItemText(list, row, int(column), text, 512);
    return winapi::Utf8(text);
}

std::vector<std::string> ColumnOf(HWND list, TSongColumn column)
{
    std::vector<std::string> cells;
    for (int row = 0; row < ListView_GetItemCount(list); ++row)
        cells.push_back(Cell(list, row, column));
    return cells;
}

int RowOf(HWND list, const std::string &name)
{
    const std::vector<std::string> files = ColumnOf(list, TSongColumn::File);
    const auto at = std::find(files.begin(), files.end(), name);
    return at == files.end() ? -1 : int(at - files.begin());
}

// A click on a column's head, as the mouse gives it.
void ClickHeader(Win32Window &window, HWND list, TSongColumn column)
{
    const HWND header = ListView_GetHeader(list);
    RECT place {};
    Header_GetItemRect(header, int(column), &place);
    const LPARAM at = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(header, WM_LBUTTONUP, 0, at);
    window.Pump();
}

int SortArrow(HWND list, TSongColumn column)
{
    HDITEMW item {};
    item.mask = HDI_FORMAT;
    Header_GetItem(ListView_GetHeader(list), int(column), &item);
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

bool WaitFor(Win32Window &window, const std::function<bool()> &done, int seconds = 20)
{
    for (int waited = 0; waited < seconds * 100; ++waited) {
        if (done())
            return true;
        window.Pump(10);
    }
    return done();
}

class NativeSongs : public ::testing::Test
{
public:
    // Ctrl+L in the main window with `file` loaded: the Songs window, shown and read through.
    TSongsListWindow *OpenSongs(const std::string &file)
    {
        window.Load(file);
        SetFocus(window.Control("FileOpen"));
        window.Key('L', true);
        TSongsListWindow *songs = window.View().Songs();
        if (songs) {
            EXPECT_TRUE(WaitFor(window, [songs] { return !songs->Reading(); }));
        }
        return songs;
    }

    std::vector<std::string> Listed(const fs::path &folder)
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.push_back(seqfile::NameOf(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    SongFolder songs;
    Win32Window window;
};

TEST_F(NativeSongs, ListsTheLoadedFilesFolder)
{
    TSongsListWindow *view = OpenSongs(songs.First);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(IsWindowVisible(view->Handle()));
    EXPECT_EQ(WindowTextOf(view->Handle()), Utf8(u8"Songs \u2014 ") + songs.Folder());
    const HWND list = view->Table();
    EXPECT_EQ(WindowTextOf(list), "SongTable");
    EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & LVS_OWNERDATA);

    // The rows by file, in byte order; the locked file with its reason in the Song column.
    EXPECT_EQ(ColumnOf(list, TSongColumn::File),
        (std::vector<std::string> {"SONG0001.SEQ", "SONG0002.SEQ", "SONG0009.SEQ/inner.seq",
            "locked.seq", Utf8(u8"曲 三.seq")}));
    EXPECT_EQ(ColumnOf(list, TSongColumn::Song)[0], Utf8(u8"さくら"));
    EXPECT_EQ(ColumnOf(list, TSongColumn::Song)[1], "Dawn");
    EXPECT_EQ(ColumnOf(list, TSongColumn::Song)[4], Utf8(u8"ふじ"));
    EXPECT_FALSE(ColumnOf(list, TSongColumn::Song)[3].empty());
    EXPECT_EQ(ColumnOf(list, TSongColumn::Tempo)[3], "");
    EXPECT_EQ(ColumnOf(list, TSongColumn::Tempo),
        (std::vector<std::string> {"100", "9", "120", "", "20"}));
    EXPECT_EQ(Cell(list, 0, TSongColumn::Time), "4/4");
    EXPECT_EQ(Cell(list, 0, TSongColumn::Tracks), "1");
    EXPECT_EQ(Cell(list, 1, TSongColumn::Notes), "5");
    wchar_t heading[32] = {};
    HDITEMW item {};
    item.mask = HDI_TEXT;
    item.pszText = heading;
    item.cchTextMax = 32;
    std::vector<std::string> heads;
    for (int column = 0; column < kSongColumns; ++column) {
        Header_GetItem(ListView_GetHeader(list), column, &item);
        heads.push_back(winapi::Utf8(heading));
    }
    EXPECT_EQ(heads,
        (std::vector<std::string> {"File", "Song", "Tempo", "Time", "Tracks", "Notes", "Length"}));
    EXPECT_EQ(WindowTextOf(view->Status()), "5 song(s)");

    // Opened with the table focused on the loaded file's row, which is marked.
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 0);
    EXPECT_TRUE(view->Rows().IsLoaded(0));
}

TEST_F(NativeSongs, SortsByAClickOnAColumnsHead)
{
    TSongsListWindow *view = OpenSongs(songs.First);
    ASSERT_NE(view, nullptr);
    const HWND list = view->Table();
    EXPECT_EQ(SortArrow(list, TSongColumn::File), HDF_SORTUP);

    ClickHeader(window, list, TSongColumn::Tempo);
    std::vector<std::string> tempos = ColumnOf(list, TSongColumn::Tempo);
    std::erase(tempos, "");
    EXPECT_EQ(tempos, (std::vector<std::string> {"9", "20", "100", "120"})); // as numbers
    EXPECT_EQ(SortArrow(list, TSongColumn::Tempo), HDF_SORTUP);
    EXPECT_EQ(SortArrow(list, TSongColumn::File), 0);

    ClickHeader(window, list, TSongColumn::Tempo);
    tempos = ColumnOf(list, TSongColumn::Tempo);
    std::erase(tempos, "");
    EXPECT_EQ(tempos, (std::vector<std::string> {"120", "100", "20", "9"}));
    EXPECT_EQ(SortArrow(list, TSongColumn::Tempo), HDF_SORTDOWN);
    // The loaded row is still the current one, wherever it went.
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), RowOf(list, "SONG0001.SEQ"));
}

TEST_F(NativeSongs, TypingOnTheTableFilters)
{
    TSongsListWindow *view = OpenSongs(songs.First);
    ASSERT_NE(view, nullptr);
    const HWND list = view->Table();
    ASSERT_EQ(GetFocus(), list) << WindowTextOf(GetFocus());
    for (const wchar_t typed : {L'a', L'W'}) {
        PostMessageW(GetFocus(), WM_CHAR, typed, 1);
        window.Pump();
    }
    EXPECT_EQ(GetFocus(), view->Filter());
    EXPECT_EQ(WindowTextOf(view->Filter()), "aW");
    EXPECT_EQ(ColumnOf(list, TSongColumn::File), std::vector<std::string> {"SONG0002.SEQ"});
    EXPECT_EQ(WindowTextOf(view->Status()), "1 of 5 songs");

    // A Japanese name, and back to the rows with Down.
    SetWindowTextW(view->Filter(), L"\u66F2");
    window.Pump();
    EXPECT_EQ(ColumnOf(list, TSongColumn::File), std::vector<std::string> {Utf8(u8"曲 三.seq")});
    window.Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), list);
    SetWindowTextW(view->Filter(), L"");
    window.Pump();
    EXPECT_EQ(ListView_GetItemCount(list), 5);
}

TEST_F(NativeSongs, ReturnLoadsTheRowInTheMainWindow)
{
    TSongsListWindow *view = OpenSongs(songs.First);
    ASSERT_NE(view, nullptr);
    const HWND list = view->Table();
    // Down from the loaded first row to "Dawn", then Return.
    window.Key(VK_DOWN);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 1);
    window.Key(VK_RETURN);
    EXPECT_EQ(Generic(window->LoadedFile()), Generic(songs.Second));
    EXPECT_EQ(window.Text("SSONG"), "Dawn");
    EXPECT_EQ(window.Text("Tempo"), "9");
    EXPECT_TRUE(view->Rows().IsLoaded(1));
    EXPECT_FALSE(view->Rows().IsLoaded(0));
    EXPECT_TRUE(IsWindowVisible(view->Handle())); // it stays open

    // A file that cannot be read: the main window's error box, the song loaded before stays.
    const int locked = RowOf(list, "locked.seq");
    ASSERT_GE(locked, 0);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, locked, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    window.Pump();
    auto box = AnswerNextBox();
    view->LoadCurrent();
    const std::optional<SeenBox> seen = box.get();
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->ErrorIcon);
    EXPECT_NE(seen->Text.find("locked.seq"), std::string::npos) << seen->Text;
    EXPECT_EQ(Generic(window->LoadedFile()), Generic(songs.Second));
}

// Ctrl+A, Export MIDI… into a folder: every readable song written as kestro-export writes it,
// the locked one named in the summary with its reason; midicsv reads every file written.
TEST_F(NativeSongs, ExportsTheChosenRows)
{
    TempDir out;
    TSongsListWindow *view = OpenSongs(songs.First);
    ASSERT_NE(view, nullptr);
    window.Key('A', true);
    std::string asked;
    view->SetFolderChooser([&](std::string_view title, const std::string &) {
        asked = title;
        return std::optional<std::string>(seqfile::NameOf(out.Path()));
    });
    std::optional<TBatchResult> result;
    view->SetOnFinished([&](const TBatchResult &done) { result = done; });
    auto box = AnswerNextBox();
    SendMessageW(view->ExportButton(), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor(window, [&] { return result.has_value(); }));
    EXPECT_EQ(asked, "Export MIDI into folder");
    EXPECT_EQ(result->Total, 5);
    EXPECT_EQ(result->Written, 4);
    const std::optional<SeenBox> seen = box.get();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->Title, "Songs");
    EXPECT_EQ(seen->Text.rfind("4 of 5 files written.\n" + Generic(songs.Locked) + ": ", 0), 0u)
        << seen->Text;

    EXPECT_EQ(Listed(out.Path()),
        (std::vector<std::string> {
            "SONG0001.mid", "SONG0002.mid", "inner.mid", Utf8(u8"曲 三.mid")}));
    TempDir scratch;
    for (const std::string &song : {songs.First, songs.Second, songs.Inner, songs.Japanese}) {
        SCOPED_TRACE(song);
        const fs::path name = seqfile::PathOf(song).filename().replace_extension(".mid");
        const std::string expected = seqfile::NameOf(scratch.Path() / name);
        ASSERT_FALSE(ExportFile(song, expected).Error);
        EXPECT_EQ(ReadAll(out.Path() / name), ReadAll(seqfile::PathOf(expected)));
    }
    // The files are handed to midicsv on Linux, by the suite, after this test.
    if (const char *keep = std::getenv("KESTRO_SONGS_EXPORT")) {
        fs::remove_all(seqfile::PathOf(keep));
        fs::copy(out.Path(), seqfile::PathOf(keep));
    }
}

// Space on a row loads its song and plays it through the roll's transport, the keys staying in
// the table; Space again stops it.
TEST_F(NativeSongs, SpacePlaysTheRowAndSpaceAgainStops)
{
    TSongsListWindow *view = OpenSongs(songs.First);
    ASSERT_NE(view, nullptr);
    // A set that does not load keeps the sound out of this test: what matters is what plays.
    window.View().SetSoundSet(seqfile::NameOf(songs.Dir.Path() / "none.sf2"));
    window.Key(VK_DOWN);
    const HWND list = view->Table();
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(Generic(window->LoadedFile()), Generic(songs.Second));
    ASSERT_NE(window.View().Player(), nullptr);
    EXPECT_NE(window.View().Player()->State(), Transport::TState::Stopped);
    ASSERT_NE(window.View().PianoRoll(), nullptr) << "the roll shows what plays";
    EXPECT_EQ(GetFocus(), list);
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(window.View().Player()->State(), Transport::TState::Stopped);
    EXPECT_EQ(Generic(window->LoadedFile()), Generic(songs.Second));
    window.Pump();
}

// Render WAV… of a row: the folder asked for under its own title, and the WAV file the same bytes
// as kestro-play.exe -o renders of the song with the same sound set.
TEST_F(NativeSongs, RenderWavWritesWhatKestroPlayWrites)
{
    const std::string soundSet = "Z:/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (!fs::exists(seqfile::PathOf(soundSet)))
        GTEST_SKIP() << "no " << soundSet;
    TempDir out;
    TSongsListWindow *view = OpenSongs(songs.First);
    ASSERT_NE(view, nullptr);
    window.View().SetSoundSet(soundSet);
    std::string asked;
    view->SetFolderChooser([&](std::string_view title, const std::string &) {
        asked = title;
        return std::optional<std::string>(seqfile::NameOf(out.Path()));
    });
    std::optional<TBatchResult> result;
    view->SetOnFinished([&](const TBatchResult &done) { result = done; });
    auto box = AnswerNextBox(60);
    SendMessageW(view->RenderButton(), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor(
        window, [&] { return result.has_value(); }, 60));
    EXPECT_EQ(asked, "Render WAV into folder");
    EXPECT_EQ(result->Total, 1);
    EXPECT_EQ(result->Written, 1);
    ASSERT_TRUE(box.get().has_value());

    TempDir scratch;
    const fs::path name = seqfile::PathOf(songs.First).filename().replace_extension(".wav");
    const std::string expected = seqfile::NameOf(scratch.Path() / name);
    const ProgramRun play
        = RunProgram(KESTRO_PLAY, {"--soundfont", soundSet, "-o", expected, songs.First});
    ASSERT_EQ(play.Status, 0) << play.Err;
    const std::string rendered = ReadAll(out.Path() / name);
    EXPECT_GT(rendered.size(), 44u) << "more than a header";
    EXPECT_TRUE(rendered == ReadAll(seqfile::PathOf(expected)))
        << rendered.size() << " bytes against " << ReadAll(seqfile::PathOf(expected)).size();
}

// Cancel in the progress window: the files under way are finished, no other is begun, and the
// folder holds whole files only, each the bytes kestro-export writes for its song.
TEST_F(NativeSongs, CancelLeavesNoHalfWrittenFile)
{
    TempDir many;
    for (int i = 0; i < 300; ++i)
        many.Write("S" + std::to_string(1000 + i) + ".SEQ", Song({'S'}, 120, 2000));
    TempDir out;
    TSongsListWindow *view = OpenSongs(seqfile::NameOf(many.Path() / "S1000.SEQ"));
    ASSERT_NE(view, nullptr);
    window.Key('A', true);
    std::optional<TBatchResult> result;
    view->SetOnFinished([&](const TBatchResult &done) { result = done; });
    auto box = AnswerNextBox();
    view->WriteChosen(seqfile::NameOf(out.Path()));
    ASSERT_NE(view->Progress(), nullptr);
    EXPECT_TRUE(IsWindowVisible(view->Progress()->Handle()));
    EXPECT_FALSE(IsWindowEnabled(view->Handle())); // the progress stands over it
    EXPECT_EQ(WindowTextOf(view->Progress()->CancelButton()), "Cancel");
    SendMessageW(view->Progress()->CancelButton(), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor(window, [&] { return result.has_value(); }));
    EXPECT_TRUE(result->Cancelled);
    EXPECT_LT(result->Written, 300);
    const std::optional<SeenBox> seen = box.get();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->Text, std::to_string(result->Written) + " of 300 files written (cancelled).");
    EXPECT_EQ(view->Progress(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(view->Handle()));

    TempDir scratch;
    int files = 0;
    for (const auto &entry : fs::directory_iterator(out.Path())) {
        ++files;
        const std::string name = seqfile::NameOf(entry.path().filename());
        SCOPED_TRACE(name);
        ASSERT_EQ(entry.path().extension(), ".mid"); // no hidden file left behind
        const std::string song = seqfile::NameOf(many.Path() / entry.path().stem()) + ".SEQ";
        const std::string expected = seqfile::NameOf(scratch.Path() / name);
        ASSERT_FALSE(ExportFile(song, expected).Error);
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(seqfile::PathOf(expected)));
    }
    EXPECT_EQ(files, result->Written);
}

} // namespace

// The Songs window at the screen's scaling: its controls inside the window and apart, its text in
// the font of the screen's size, every column's head whole.
TEST(NativeScaling, SongsWindowAtTheScreensScaling)
{
    SongFolder songs;
    Win32Window window;
    window.Load(songs.First);
    window.View().ShowSongs();
    TSongsListWindow *view = window.View().Songs();
    ASSERT_NE(view, nullptr);
    const int dpi = int(GetDpiForWindow(view->Handle()));
    if (const char *expected = std::getenv("KESTRO_EXPECTED_DPI")) {
        ASSERT_EQ(dpi, std::atoi(expected));
    }
    EXPECT_EQ(view->Dpi(), dpi);

    RECT client {};
    GetClientRect(view->Handle(), &client);
    std::vector<RECT> places;
    for (const HWND control : {view->Filter(), view->FolderButton(), view->Table(), view->Status(),
             view->ExportButton()}) {
        RECT place {};
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, view->Handle(), reinterpret_cast<POINT *>(&place), 2);
        EXPECT_GE(place.left, 0);
        EXPECT_GE(place.top, 0);
        EXPECT_LE(place.right, client.right);
        EXPECT_LE(place.bottom, client.bottom);
        for (const RECT &other : places) {
            RECT both {};
            EXPECT_FALSE(IntersectRect(&both, &place, &other)) << "controls apart";
        }
        places.push_back(place);
    }
    // The buttons' captions whole.
    for (const HWND button : {view->FolderButton(), view->ExportButton()}) {
        SIZE ideal {};
        SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
        RECT place {};
        GetClientRect(button, &place);
        EXPECT_LE(ideal.cx, place.right) << WindowTextOf(button);
        EXPECT_LE(ideal.cy, place.bottom) << WindowTextOf(button);
    }
    // The message font at the screen's size: 9 points, 12 dots at 96.
    LOGFONTW font {};
    GetObjectW(
        reinterpret_cast<HFONT>(SendMessageW(view->Table(), WM_GETFONT, 0, 0)), sizeof font, &font);
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, UINT(dpi));
    EXPECT_EQ(font.lfHeight, metrics.lfMessageFont.lfHeight);
    // Each column as wide as its head's text needs, and more.
    const HWND list = view->Table();
    for (int column = 0; column < kSongColumns; ++column) {
        const std::wstring head = winapi::Wide(SongColumnTitle(TSongColumn(column)));
        EXPECT_GT(
            ListView_GetColumnWidth(list, column), ListView_GetStringWidth(list, head.c_str()))
            << winapi::Utf8(head);
    }
}
