// Opening a file by its name as the system layer does for every reader: what opens, what is refused
// in which words (the same on both systems), and when nothing is under the name at all.
#include "system/FileRead.h"

#include "TestFiles.h"
#include "format/PathText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FileReader, RefusesInTheWordsOfLinuxAndTellsWhatIsMissing)
{
    const TempDir dir;
    const std::string folder = seqfile::NameOf(dir.Path());
    const struct
    {
        const char *name;
        std::string path;
        const char *reason;
        bool missing;
    } rows[] = {
        {"no such file", seqfile::NameOf(dir.Path() / "none.seq"), "No such file or directory",
            true},
        {"in no such folder", seqfile::NameOf(dir.Path() / "none" / "song.seq"),
            "No such file or directory", true},
        {"a folder", folder, "Is a directory", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        sys::FileReader reader;
        std::string reason;
        EXPECT_FALSE(reader.Open(row.path, reason));
        EXPECT_EQ(reason, row.reason);
        EXPECT_EQ(reader.Missing(), row.missing);
    }
}

// A regular file opens and gives its bytes, then 0 at its end; nothing is missing.
TEST(FileReader, ReadsARegularFileToItsEnd)
{
    const TempDir dir;
    const std::string path = dir.Write("three.seq", {0xF0, 0x00, 0xF2});
    sys::FileReader reader;
    std::string reason;
    ASSERT_TRUE(reader.Open(path, reason)) << reason;
    EXPECT_FALSE(reader.Missing());
    std::uint8_t bytes[8] = {};
    std::size_t got = 0;
    ASSERT_TRUE(reader.Read(bytes, sizeof bytes, got, reason)) << reason;
    EXPECT_EQ(Bytes(bytes, bytes + got), (Bytes {0xF0, 0x00, 0xF2}));
    ASSERT_TRUE(reader.Read(bytes, sizeof bytes, got, reason)) << reason;
    EXPECT_EQ(got, 0u);
}

} // namespace
