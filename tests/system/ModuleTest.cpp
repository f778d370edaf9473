// A library opened at run time: a file that is missing or is no library is refused with the
// system's words, which name the file. Each system's own library is opened in posix/ and windows/.
#include "system/Module.h"

#include "TestFiles.h"
#include "format/PathText.h"

#include <gtest/gtest.h>

namespace {

TEST(Module, RefusalNamesTheFile)
{
    TempDir dir;
    const std::string notALibrary = dir.Write(sys::ModuleFileName("empty"), {});
    const std::string missing = seqfile::NameOf(dir.Path() / sys::ModuleFileName("absent"));
    for (const std::string &path : {notALibrary, missing}) {
        SCOPED_TRACE(path);
        sys::Module module;
        std::string reason;
        EXPECT_FALSE(module.Open(path, reason));
        EXPECT_FALSE(module.IsOpen());
        EXPECT_NE(reason.find(seqfile::PathOf(path).filename().string()), std::string::npos)
            << reason;
        EXPECT_EQ(module.Function("main", reason), nullptr);
    }
}

} // namespace
