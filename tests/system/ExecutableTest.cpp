// The running executable as the system names it: the application's title is made from it.
#include "system/Executable.h"

#include "format/PathText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// This test binary's own file, named in full; the folder separators cut its name from its folder.
TEST(RunningExecutable, IsThisProgramsFileInFull)
{
    const std::string executable = sys::RunningExecutable();
    const std::filesystem::path path = seqfile::PathOf(executable);
    EXPECT_TRUE(path.is_absolute()) << executable;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << executable;
    EXPECT_EQ(path.stem(), "system_test");
    const std::string name
        = executable.substr(executable.find_last_of(sys::FolderSeparators()) + 1);
    EXPECT_EQ(seqfile::PathOf(name), path.filename());
}

} // namespace
