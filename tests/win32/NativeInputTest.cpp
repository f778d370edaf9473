// The ways a file reaches the window with the Windows API's own controls beside the button: Ctrl+O,
// Return on the button, a file dropped from Explorer, and typing into the edits.
#include "DemoListing.h"
#include "Win32Window.h"
#include "format/PathText.h"
#include "system/windows/WideText.h"

#include <gtest/gtest.h>

#include <cstring>

#include <shlobj.h>

namespace {

// What Explorer sends when files are dropped on a window: DROPFILES and the names, UTF-16, each
// ended by a NUL, one more NUL after the last.
HGLOBAL DroppedFiles(const std::vector<std::string> &names, POINT at)
{
    std::wstring list;
    for (const std::string &name : names)
        list += winapi::Wide(name) + L'\0';
    list += L'\0';
    const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto *drop = static_cast<DROPFILES *>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = at;
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char *>(drop) + sizeof(DROPFILES), list.data(),
        list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return memory;
}

TEST(NativeInput, ControlOClicksTheOpenButtonFromAnyControl)
{
    Win32Window window;
    SetFocus(window.Control("RhythmNumber"));
    window.Choose(DemoFile());
    window.Key('O', true);
    EXPECT_EQ(window.Text("FilePath"), DemoFile());
    EXPECT_EQ(window.ListCount(), int(std::size(kDemoTrack1)));

    // Not while the button is disabled.
    TempDir dir;
    window->FileOpen->SetEnabled(false);
    window.Choose(dir.Write("other.seq", SongFile({0xF9})));
    window.Key('O', true);
    EXPECT_EQ(window.Text("FilePath"), DemoFile());
}

TEST(NativeInput, ReturnOnTheOpenButtonClicksIt)
{
    Win32Window window;
    SetFocus(window.Control("FileOpen"));
    window.Choose(DemoFile());
    window.Key(VK_RETURN);
    EXPECT_EQ(window.Text("FilePath"), DemoFile());
    EXPECT_EQ(GetFocus(), window.Control("FileOpen"));
    // Space too, the button's own key.
    TempDir dir;
    const std::string other = dir.Write("other.seq", SongFile({0xF9}));
    window.Choose(other);
    window.Key(VK_SPACE);
    EXPECT_EQ(window.Text("FilePath"), other);
}

TEST(NativeInput, FileDroppedFromExplorerOfAnyName)
{
    TempDir dir;
    const std::string first = seqfile::NameOf(
        dir.Path() / seqfile::PathOf("\xEF\xBE\x83\xEF\xBE\x9E\xEF\xBE\x93.seq")); // ﾃﾞﾓ.seq
    std::filesystem::copy_file(seqfile::PathOf(DemoFile()), seqfile::PathOf(first));
    const std::string second = dir.Write("second.seq", SongFile({0xF9}));
    Win32Window window;
    PostMessageW(window.View().Handle(), WM_DROPFILES,
        reinterpret_cast<WPARAM>(DroppedFiles({first, second}, {400, 300})), 0);
    window.Pump();
    EXPECT_EQ(window.Text("FilePath"), first) << "of several files the first";
    EXPECT_EQ(window.ListCount(), int(std::size(kDemoTrack1)));
    EXPECT_TRUE(std::filesystem::exists(seqfile::PathOf(first))) << "only read, never moved";
    EXPECT_TRUE(GetWindowLongPtrW(window.View().Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    // A file that cannot be read: the usual error box over the window.
    auto box = AnswerNextBox();
    PostMessageW(window.View().Handle(), WM_DROPFILES,
        reinterpret_cast<WPARAM>(DroppedFiles({(dir.Path() / "gone.seq").string()}, {0, 0})), 0);
    window.Pump();
    const std::optional<SeenBox> seen = box.get();
    ASSERT_TRUE(seen);
    EXPECT_NE(seen->Text.find("No such file or directory."), std::string::npos);
    EXPECT_EQ(window.Text("FilePath"), first);
}

// Typed text goes into the object, in CP932; the identifier cannot be typed into; the next load
// overwrites whatever was typed.
TEST(NativeInput, TypingIntoTheEdits)
{
    Win32Window window;
    SetWindowTextW(window.Control("SSONG"), L"ﾃｽﾄ");
    EXPECT_EQ(window->SSONG->Text(), "\xC3\xBD\xC4");
    EXPECT_TRUE(GetWindowLongPtrW(window.Control("SeqType"), GWL_STYLE) & ES_READONLY);
    window.Load(DemoFile());
    EXPECT_EQ(window.Text("SSONG"), "ﾃﾞﾓSONG");
    EXPECT_EQ(window->SSONG->Text(), "\xC3\xDE\xD3SONG");
}

} // namespace
