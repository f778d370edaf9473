// kestro-read.exe as a user starts it: its questions answered without a window, and a file of any
// name given on its command line, loaded into the window (or its error shown over it).
#include "ProgramRun.h"
#include "TestFiles.h"
#include "Win32Window.h"
#include "format/PathText.h"
#include "system/windows/WideText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(NativeProgram, QuestionsAreAnsweredWithoutAWindow)
{
    const ProgramRun version = RunProgram(KESTRO_READ, {"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "kestro-read " KESTRO_VERSION "\n");
    const ProgramRun help = RunProgram(KESTRO_READ, {"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("usage: kestro-read [--] [FILE]\n")) << help.Out;
    // The window plays: the sound set is chosen as on Linux.
    EXPECT_NE(
        help.Out.find("\n  --soundfont SF  play with the sound set SF (.sf2, .sf3) instead of\n"),
        std::string::npos)
        << help.Out;
    const ProgramRun noSet = RunProgram(KESTRO_READ, {"--soundfont"});
    EXPECT_EQ(noSet.Status, 2);
    EXPECT_EQ(
        noSet.Err, "kestro-read: --soundfont needs a file name\nusage: kestro-read [--] [FILE]\n");
    const ProgramRun wrong = RunProgram(KESTRO_READ, {"--bogus"});
    EXPECT_EQ(wrong.Status, 2);
    EXPECT_EQ(wrong.Out, "");
    EXPECT_EQ(wrong.Err, "kestro-read: unknown option --bogus\nusage: kestro-read [--] [FILE]\n");
    // The escape byte of an option never reaches the console.
    const ProgramRun escape = RunProgram(KESTRO_READ, {"--x\x1B[31mRED"});
    EXPECT_EQ(escape.Status, 2);
    EXPECT_EQ(escape.Err,
        "kestro-read: unknown option --x\xEF\xBF\xBD[31mRED\nusage: kestro-read [--] [FILE]\n");
}

// Windows users ask with "/?": every program answers it exactly as it answers --help.
TEST(NativeProgram, SlashQuestionMarkIsHelp)
{
    for (const char *program : {KESTRO_READ, KESTRO_DUMP, KESTRO_EXPORT, KESTRO_PLAY}) {
        SCOPED_TRACE(program);
        const ProgramRun help = RunProgram(program, {"--help"});
        ASSERT_EQ(help.Status, 0);
        ASSERT_TRUE(help.Out.starts_with("usage: ")) << help.Out;
        const ProgramRun asked = RunProgram(program, {"/?"});
        EXPECT_EQ(asked.Status, help.Status);
        EXPECT_EQ(asked.Out, help.Out);
        EXPECT_EQ(asked.Err, help.Err);
    }
}

// The windows of another process: its form, and a message box of it.
HWND FindWindowOf(DWORD process, const wchar_t *className, int seconds = 30)
{
    struct Search
    {
        DWORD Process;
        const wchar_t *Class;
        HWND Found;
    } search {process, className, nullptr};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!search.Found && std::chrono::steady_clock::now() < end) {
        EnumWindows(
            [](HWND window, LPARAM parameter) -> BOOL {
                auto &wanted = *reinterpret_cast<Search *>(parameter);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t name[64] = {};
                GetClassNameW(window, name, 64);
                if (owner == wanted.Process && std::wstring(name) == wanted.Class
                    && IsWindowVisible(window)) {
                    wanted.Found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!search.Found)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return search.Found;
}

// Starts the program with one argument and returns it running.
PROCESS_INFORMATION Start(const std::string &argument)
{
    std::wstring commandLine = L"\"" + seqfile::PathOf(KESTRO_READ).make_preferred().wstring()
        + L"\" \"" + winapi::Wide(argument) + L"\"";
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
        &startup, &process);
    return process;
}

int Close(HWND form, const PROCESS_INFORMATION &process)
{
    PostMessageW(form, WM_CLOSE, 0, 0);
    DWORD status = 99;
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    else
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}

// The FilePath edit of the form: the one edit that shows the name.
std::string FilePathShown(HWND form, const std::string &expected)
{
    std::string shown;
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // An edit of another process is asked for its text; GetWindowText would not ask.
        wchar_t text[4096] = {};
        DWORD_PTR length = 0;
        SendMessageTimeoutW(child, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text),
            SMTO_ABORTIFHUNG, 5000, &length);
        if (winapi::Utf8(text) == expected)
            shown = expected;
    }
    return shown;
}

TEST(NativeProgram, FileOfAnyNameOnTheCommandLine)
{
    TempDir dir;
    const std::string name
        = seqfile::NameOf(dir.Path() / seqfile::PathOf("曲 \xEF\xBE\x83\xEF\xBE\x9E.seq"));
    std::filesystem::copy_file(seqfile::PathOf(DemoFile()), seqfile::PathOf(name));
    const PROCESS_INFORMATION process = Start(name);
    ASSERT_NE(process.hProcess, nullptr);
    const HWND form = FindWindowOf(process.dwProcessId, L"KestroReadForm");
    ASSERT_NE(form, nullptr) << "no window";
    EXPECT_EQ(WindowTextOf(form), "KESTRO read");
    // The load runs first thing in the message loop.
    std::string shown;
    for (int attempt = 0; attempt < 100 && shown.empty(); ++attempt) {
        shown = FilePathShown(form, name);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(shown, name);
    EXPECT_EQ(Close(form, process), 0);
}

TEST(NativeProgram, FileThatCannotBeReadShowsItsErrorOverTheWindow)
{
    TempDir dir;
    const std::string missing = (dir.Path() / "missing.seq").string();
    const PROCESS_INFORMATION process = Start(missing);
    ASSERT_NE(process.hProcess, nullptr);
    const HWND form = FindWindowOf(process.dwProcessId, L"KestroReadForm");
    ASSERT_NE(form, nullptr);
    const HWND box = FindWindowOf(process.dwProcessId, L"#32770");
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_EQ(WindowTextOf(box), "kestro-read");
    EXPECT_EQ(GetWindow(box, GW_OWNER), form) << "over the window";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(IsWindow(form)) << "the window stays";
    EXPECT_EQ(Close(form, process), 0);
}

} // namespace
