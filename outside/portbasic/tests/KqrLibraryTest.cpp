#include <portbasic/KqrLibrary.h>
#include <portbasic/KqrVersion.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(KqrVersion, CompatibleUpToTheInstalledMinorVersion) {
    int major = 0, minor = 0;
    KqrGetVersion(&major, &minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 15);
    EXPECT_NE(KqrCheckVersion(1, 15), 0);
    EXPECT_NE(KqrCheckVersion(1, 0), 0);
    EXPECT_EQ(KqrCheckVersion(1, 16), 0);
    EXPECT_EQ(KqrCheckVersion(2, 0), 0);
    EXPECT_EQ(KqrCheckVersion(1, -1), 0);
}

TEST(KqrLibrary, LoadsByWindowsOrLinuxNameAndFindsSymbols) {
    const std::string dir = TEST_LIBRARY_DIR;
    for (const std::string& name : {dir + "/kqrtest.dll", dir + "/libkqrtest.so"}) {
        std::unique_ptr<KqrLibrary> library(KqrLibrary::open(name.c_str()));
        ASSERT_TRUE(library) << name;
        auto answer = reinterpret_cast<int (*)()>(library->getSymbol("kqrTestAnswer"));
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
