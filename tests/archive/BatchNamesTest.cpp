/*
 * Checks BatchOutput, which names a batch output from an input path, a folder and an extension,
 * and FindOutputClash, which finds two outputs that name the same file. With no folder the output
 * goes beside the input, with only its last extension replaced or added; with a folder it goes
 * there under the input's own file name. Clashes are found after dot, double-slash and
 * parent-folder parts are resolved and relative names are made absolute, while names that differ
 * only in case count as two files.
 */
#include "archive/BatchNames.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(BatchNames, OutputBesideTheFileOrInTheFolder)
{
    struct Case
    {
        const char *Name;
        std::string File, Folder, Extension, Expected;
    };
    const Case cases[] = {
        {"beside, extension replaced", "songs/SONG0012.SEQ", "", ".mid", "songs/SONG0012.mid"},
        {"beside, extension added", "songs/song", "", ".mid", "songs/song.mid"},
        {"last extension only", "a.b.seq", "", ".wav", "a.b.wav"},
        {"into the folder, same name", "songs/x/SONG1.SEQ", "out", ".mid", "out/SONG1.mid"},
        {"folder with a slash", "SONG1.SEQ", "out/", ".wav", "out/SONG1.wav"},
        {"spaces and Japanese kept", "曲 の/歌 1.seq", "出力", ".mid", "出力/歌 1.mid"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.Name);
        // Spaces and Japanese characters pass through unchanged in both the folder and the file
        // name.
        EXPECT_EQ(BatchOutput(row.File, row.Folder, row.Extension), row.Expected);
    }
}

TEST(BatchNames, ClashesAreFoundAsNamesOfOneFile)
{
    const std::string here = std::filesystem::current_path().string();
    struct Case
    {
        const char *Name;
        std::vector<std::string> Outputs;
        std::optional<std::pair<std::size_t, std::size_t>> Expected;
    };
    const Case cases[] = {
        {"all different", {"out/a.mid", "out/b.mid", "c.mid"}, std::nullopt},
        {"the same name", {"out/a.mid", "out/b.mid", "out/a.mid"}, std::pair {0u, 2u}},
        {"dot and double slash", {"x.mid", "out//a.mid", "./out/./a.mid"}, std::pair {1u, 2u}},
        {"a folder and back", {"out/a.mid", "y/../out/a.mid"}, std::pair {0u, 1u}},
        {"relative and absolute", {here + "/a.mid", "a.mid"}, std::pair {0u, 1u}},
        {"case differs: two files", {"a.mid", "A.mid"}, std::nullopt},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.Name);
        // An expected pair holds the indices of the first and second outputs of a clash, for
        // example 0 and 2 for the repeated out/a.mid.
        const auto clash = FindOutputClash(row.Outputs);
        ASSERT_EQ(clash.has_value(), row.Expected.has_value());
        if (clash) {
            EXPECT_EQ(clash->First, row.Expected->first);
            EXPECT_EQ(clash->Second, row.Expected->second);
        }
    }
}

} // namespace
