// A library of Linux's own opened at run time, and a function it exports.
#include "system/Module.h"

#include <gtest/gtest.h>

namespace {

TEST(ModulePosix, OpensALibraryAndFindsItsFunction)
{
    sys::Module module;
    std::string reason;
    ASSERT_TRUE(module.Open("libm.so.6", reason)) << reason;
    EXPECT_TRUE(module.IsOpen());
    EXPECT_NE(module.Function("cos", reason), nullptr) << reason;
    EXPECT_EQ(module.Function("NoSuchFunctionAnywhere", reason), nullptr);
    EXPECT_NE(reason.find("NoSuchFunctionAnywhere"), std::string::npos) << reason;
    EXPECT_EQ(sys::ModuleFileName("kestro-sound"), "kestro-sound.so");
}

} // namespace
