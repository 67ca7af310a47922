#include <platform/Module.h>

#include <gtest/gtest.h>
#include <testsupport/TestPaths.h>

TEST(ModuleTest, LoadsAndFindsSymbols) {
    std::string error;
    auto module = plat::Module::open(TEST_MODULE_PATH, &error);
    ASSERT_TRUE(module) << error;
    auto answer = reinterpret_cast<int (*)()>(module->symbol("platformTestAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(module->symbol("noSuchSymbol"), nullptr);
    EXPECT_EQ(module->symbol(nullptr), nullptr);
    EXPECT_EQ(plat::moduleFileName(reinterpret_cast<void*>(answer)).find_last_of('/'),
              plat::moduleFileName(reinterpret_cast<void*>(answer)).size() -
                  std::string("libplatform_test_module.so").size() - 1);
}

TEST(ModuleTest, MissingFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(plat::Module::open("/nonexistent/libnothing.so", &error));
    EXPECT_FALSE(error.empty());
}

TEST(ModuleTest, NameHelpers) {
    EXPECT_EQ(plat::libraryFileName("imagepng"), "libimagepng.so");
    EXPECT_EQ(plat::directoryOf("/a/b/c.so"), "/a/b");
    EXPECT_EQ(plat::directoryOf("c.so"), ".");
    EXPECT_EQ(plat::directoryOf("/c.so"), "/");
    // The library holding our own code is the test program itself.
    static int here;
    EXPECT_NE(plat::moduleFileName(&here).find("platform_tests"), std::string::npos);
}
