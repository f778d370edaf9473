// The files a list of files and folders stands for, in real folders: links, pipes, unreadable
// folders and names of every kind.
#include "archive/CatalogFiles.h"

#include "TestFiles.h"
#include "archive/CatalogEntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Collects what ForEachCatalogFile yields for the arguments, as strings easy to compare. Each path
// has the prefix base cut off, so expectations do not depend on the temporary folder. A file with
// an error gets it appended in parentheses: base "/tmp/x" and path "/tmp/x/locked" with error
// "Permission denied" give "/locked (Permission denied)".
std::vector<std::string> Listed(const std::vector<std::string> &arguments, const std::string &base)
{
    std::vector<std::string> listed;
    ForEachCatalogFile(arguments, [&](const CatalogFile &file) {
        std::string path = file.Path;
        // rfind with position 0 can only match at the start, so this is a prefix test. A path not
        // under base is kept whole.
        if (path.rfind(base, 0) == 0)
            path = path.substr(base.size());
        listed.push_back(file.Error.empty() ? path : path + " (" + file.Error + ")");
        // Returning true lets the walk go on to the next file.
        return true;
    });
    return listed;
}

} // namespace

TEST(CatalogFiles, AFolderStandsForItsRegularFilesBelowItInByteOrder)
{
    TempDir dir;
    const std::string root = dir.Path().string();
    const Bytes song = SongFile({0xF9});
    fs::create_directories(dir.Path() / "b/inner");
    fs::create_directories(dir.Path() / "empty");
    fs::create_directories(dir.Path() / "FOLDER.SEQ"); // a folder named like a song
    dir.Write("SONG0012.SEQ", song);
    dir.Write("b/inner/z.seq", song);
    dir.Write("b-side.seq", song);
    dir.Write("FOLDER.SEQ/in.seq", song);
    dir.Write("with space.seq", song);
    dir.Write("\xE6\x9B\xB2.seq", song); // 曲.seq
    dir.Write("a.seq", song);
    // The FIFO must be left out of the folder's walk, yet it is listed when it is named as an
    // argument in the second expectation.
    ASSERT_EQ(mkfifo((root + "/pipe.seq").c_str(), 0600), 0);
    // Neither link shows up when the folder is walked, so links below a folder are not followed.
    // link.seq, named directly, is listed as given.
    fs::create_symlink(root + "/a.seq", dir.Path() / "link.seq");
    fs::create_directory_symlink(root + "/b", dir.Path() / "linked-folder");

    // '-' (0x2D) sorts before '/' (0x2F): b-side.seq before b/inner; bytes above 0x7F last.
    EXPECT_EQ(Listed({root}, root),
        (std::vector<std::string> {"/FOLDER.SEQ/in.seq", "/SONG0012.SEQ", "/a.seq", "/b-side.seq",
            "/b/inner/z.seq", "/with space.seq", "/\xE6\x9B\xB2.seq"}));
    // A trailing slash names the same folder; files given are taken as they are, in order.
    EXPECT_EQ(Listed({root + "/b/", root + "/pipe.seq", root + "/link.seq"}, root),
        (std::vector<std::string> {"/b/inner/z.seq", "/pipe.seq", "/link.seq"}));
}

TEST(CatalogFiles, AFolderThatCannotBeReadIsNamedWithItsReason)
{
    TempDir dir;
    const std::string root = dir.Path().string();
    fs::create_directories(dir.Path() / "locked");
    dir.Write("locked/x.seq", SongFile({0xF9}));
    dir.Write("open.seq", SongFile({0xF9}));
    // Mode 0 takes all access away, so listing the folder fails unless the process runs as root.
    ASSERT_EQ(chmod((root + "/locked").c_str(), 0), 0);
    const bool root_user = geteuid() == 0; // root reads any folder
    const auto listed = Listed({root}, root);
    // Access is restored right after the walk, before any expectation, so the folder does not stay
    // unreadable once the test ends.
    chmod((root + "/locked").c_str(), 0700);
    if (root_user)
        EXPECT_EQ(listed, (std::vector<std::string> {"/locked/x.seq", "/open.seq"}));
    else
        EXPECT_EQ(listed, (std::vector<std::string> {"/locked (Permission denied)", "/open.seq"}));
}

TEST(CatalogFiles, TakeStopsTheWalk)
{
    TempDir dir;
    dir.Write("1.seq", SongFile({0xF9}));
    dir.Write("2.seq", SongFile({0xF9}));
    int taken = 0;
    // ++taken < 1 is 1 < 1, which is false on the first file, so the callback asks to stop at
    // once. A taken of 2 would mean the return value was ignored.
    ForEachCatalogFile({dir.Path().string()}, [&](const CatalogFile &) { return ++taken < 1; });
    EXPECT_EQ(taken, 1);
}

TEST(CatalogEntry, APipeIsRefusedAtOnce)
{
    TempDir dir;
    const std::string fifo = (dir.Path() / "pipe.seq").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading blocks until a writer appears. The entry must be refused with
    // this text without waiting, so a hang here means the pipe was opened.
    const CatalogEntry entry = ReadCatalogEntry(fifo);
    EXPECT_EQ(entry.Error, "Not a regular file");
}
