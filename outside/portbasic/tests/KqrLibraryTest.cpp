/*
 * Loads the small test library under both name forms, calls its exported function, and checks that
 * missing libraries, missing symbols and null or empty names give null.
 */
#include <portbasic/KqrLibrary.h>

#include <gtest/gtest.h>

#include <testsupport/TestPaths.h>
#include <memory>
#include <string>

namespace {

TEST(KqrLibraryTest, LoadsByWindowsOrLinuxNameAndFindsSymbols) {
    const std::string dir = TEST_LIBRARY_DIR;
    for (const std::string& name : {dir + "/kqrtest.dll", dir + "/libkqrtest.so"}) {
        std::unique_ptr<KqrLibrary> library(KqrLibrary::open(name.c_str()));
        ASSERT_TRUE(library) << name;
        auto answer = reinterpret_cast<int (*)()>(library->getSymbol("kqrTestAnswer"));
        // Stops here when the symbol is missing, as the call below would go through a null
        // pointer.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer(), 42);
        EXPECT_EQ(library->getSymbol("noSuchSymbol"), nullptr);
        EXPECT_EQ(library->getSymbol(nullptr), nullptr);
    }
    EXPECT_EQ(KqrLibrary::open((dir + "/missing.dll").c_str()), nullptr);
    EXPECT_EQ(KqrLibrary::open(""), nullptr);
    EXPECT_EQ(KqrLibrary::open(nullptr), nullptr);
}

}  // namespace
