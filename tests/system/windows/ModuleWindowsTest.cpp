// A library of Windows's own opened at run time, and a function it exports.
#include "system/Module.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleWindows, OpensALibraryAndFindsItsFunction)
{
    sys::Module module;
    std::string reason;
    ASSERT_TRUE(module.Open("kernel32.dll", reason)) << reason;
    EXPECT_TRUE(module.IsOpen());
    EXPECT_NE(module.Function("GetTickCount", reason), nullptr) << reason;
    EXPECT_EQ(module.Function("NoSuchFunctionAnywhere", reason), nullptr);
    EXPECT_NE(reason.find("NoSuchFunctionAnywhere"), std::string::npos) << reason;
    EXPECT_EQ(sys::ModuleFileName("kestro-sound"), "kestro-sound.dll");
}

} // namespace
