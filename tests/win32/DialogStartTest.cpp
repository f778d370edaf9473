// Where the file dialogs start for a file: its folder and its name apart, the folder short where
// the two pass 260 characters, and a name chosen there given back in its long form. Real folders
// under Wine's drive, with Wine's own short names.
#include "win32/DialogStart.h"

#include "TestFiles.h"
#include "Win32Window.h"
#include "format/PathText.h"
#include "system/windows/WideText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <windows.h>

namespace {

// The identity of a folder, by any form of its name: its volume and index.
std::optional<std::pair<DWORD, ULONGLONG>> FolderIdentity(const std::string &name)
{
    const HANDLE folder = CreateFileW(winapi::LongPath(name).c_str(), 0,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information {};
    const bool known = GetFileInformationByHandle(folder, &information) != 0;
    CloseHandle(folder);
    if (!known)
        return std::nullopt;
    return std::pair(information.dwVolumeSerialNumber,
        (ULONGLONG(information.nFileIndexHigh) << 32) | information.nFileIndexLow);
}

// Whether a folder the dialog is given (in whatever form) is `folder` itself.
bool IsFolder(const std::wstring &given, const std::filesystem::path &folder)
{
    const auto identity = FolderIdentity(winapi::Utf8(given));
    return identity && identity == FolderIdentity(seqfile::NameOf(folder));
}

TEST(DialogStart, FolderAndNameApart)
{
    TempDir dir;
    const std::string file = seqfile::NameOf(dir.Path() / "song.seq");
    const TDialogStart start = DialogStart(file);
    EXPECT_EQ(winapi::Utf8(start.Folder), seqfile::NameOf(dir.Path()) + "\\");
    EXPECT_EQ(winapi::Utf8(start.Name), "song.seq");
    EXPECT_FALSE(start.Shortened);
    EXPECT_EQ(
        ChosenName(start, start.Folder + L"other.mid"), seqfile::NameOf(dir.Path() / "other.mid"));

    const TDialogStart none = DialogStart("");
    EXPECT_TRUE(none.Folder.empty());
    EXPECT_TRUE(none.Name.empty());
}

// Folder and name past 260 characters together: the folder short, within 260, and a new file's
// name chosen under it back in its long form.
TEST(DialogStart, ShortFolderWhereTheWholePasses260)
{
    TempDir dir;
    const std::filesystem::path folder = DeepFolder(dir, 220);
    const std::string name(60, 'n');
    const TDialogStart start = DialogStart(seqfile::NameOf(folder / (name + ".seq")));
    EXPECT_TRUE(start.Shortened);
    EXPECT_LT(start.Folder.size() + start.Name.size(), 260u);
    EXPECT_EQ(winapi::Utf8(start.Name), name + ".seq");
    EXPECT_TRUE(IsFolder(start.Folder, folder)) << winapi::Utf8(start.Folder);
    EXPECT_EQ(ChosenName(start, start.Folder + winapi::Wide(name) + L".mid"),
        seqfile::NameOf(folder / (name + ".mid")));
}

// A folder past 260 characters itself: the dialog starts where the shell can show, at the folder
// or above it, never outside it.
TEST(DialogStart, FolderPast260StartsAtItOrAboveIt)
{
    TempDir dir;
    const std::filesystem::path folder = DeepFolder(dir, 400);
    const TDialogStart start = DialogStart(seqfile::NameOf(folder / "song.seq"));
    ASSERT_FALSE(start.Folder.empty());
    EXPECT_LT(start.Folder.size(), 260u);
    bool atOrAbove = false;
    for (std::filesystem::path up = folder; !atOrAbove && up != dir.Path().parent_path();
         up = up.parent_path())
        atOrAbove = IsFolder(start.Folder, up);
    EXPECT_TRUE(atOrAbove) << winapi::Utf8(start.Folder);
    EXPECT_EQ(winapi::Utf8(start.Name), "song.seq");
}

} // namespace
