/*
 * Exercises the lookup of formats that live in shared modules, from the database entry through
 * loading to registration. The last argument of the find calls decides whether a module may be
 * loaded; with 0 just the formats already present are considered. Failures come back as null
 * together with a message, so the tests check the collected messages as well as the pointers.
 */
#include <kvl/kvlDatabase.h>
#include <kvl/kvlFormat.h>

#include "kvlTestSupport.h"

#include <gtest/gtest.h>

#include <testsupport/TestPaths.h>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using kvltest::DatabaseTest;

namespace {

// Format modules load by the name the database gives, and only from beside
// the library.

class kvlFormatTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Two entries name the same module, but it registers just MODFMT; the third names a module
        // that does not exist.
        useDatabase(
            "format MODFMT description \"from a module\" dso libkvltestmodule.so "
            "subsystem kvltest suffixes .mod access readonly\n"
            "format NOREG description \"d\" dso libkvltestmodule.so subsystem kvltest\n"
            "format GONE description \"d\" dso libnosuch.so subsystem kvlextra\n");
    }
};

}  // namespace

TEST_F(kvlFormatTest, ModuleLoadsOnlyWhenAskedAndRegistersItsFormat) {
    // The database knows the format, but with 0 it is not loaded, so neither the name nor the
    // enumeration finds it.
    EXPECT_EQ(kvlFormat::findByFormatName("modfmt", 0), nullptr);
    int32_t cookie = 0;
    EXPECT_EQ(kvlFormat::findNext(cookie, 0), nullptr);

    // The name is matched without regard to case, and the format reports it as the database spells
    // it.
    kvlFormat* f = kvlFormat::findByFormatName("modfmt", 1);
    ASSERT_NE(f, nullptr) << allMessages();
    EXPECT_STREQ(f->getName(), "MODFMT");
    EXPECT_STREQ(f->getDescription(), "from a module");
    EXPECT_STREQ(f->getDefaultSuffix(), ".mod");
    EXPECT_TRUE(f->accessModeIsSupported(0));
    EXPECT_FALSE(f->accessModeIsSupported(1));
    // Now that the module is loaded, the suffix finds the format even with loading turned off.
    EXPECT_EQ(kvlFormat::findByFileName("x.mod", 0, 0), f);

    // The cookie holds the position of the walk, so it must go back to 0 to start over; null marks
    // the end.
    cookie = 0;
    EXPECT_EQ(kvlFormat::findNext(cookie, 0), f);
    EXPECT_EQ(kvlFormat::findNext(cookie, 0), nullptr);
    EXPECT_TRUE(messages.empty()) << allMessages();
}

TEST_F(kvlFormatTest, ModuleWithoutTheFormatFailsToRegisterOnEveryCall) {
    EXPECT_EQ(kvlFormat::findByFormatName("NOREG", 1), nullptr);
    // A failed registration is not remembered as settled: the second call tries again and reports
    // again.
    EXPECT_EQ(kvlFormat::findByFormatName("NOREG", 1), nullptr);
    ASSERT_EQ(messages.size(), 2u) << allMessages();
    EXPECT_EQ(messages[1].text,
              "The dynamic shared object libkvltestmodule.so failed to register\n"
              "\ta file format called \"NOREG\"");
}

TEST_F(kvlFormatTest, MissingModuleNamesTheProductPart) {
    EXPECT_EQ(kvlFormat::findByFormatName("GONE", 1), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Dynamic shared object \"libnosuch.so\" version  not found\n\tfor run-time "
              "linking GONE-format-specific code.\n\tThis file can be found in the "
              "appropriate\n\tversion of the product kvlextra.");
}

TEST_F(kvlFormatTest, ModulesAreNotLookedForInTheWorkingDirectory) {
    useDatabase("format PLANTED dso libplanted.so subsystem ss description \"d\"\n");
    // The copied file is a real module, so the failure cannot be blamed on its content.
    std::filesystem::copy_file(std::string(NIMBRA_LIB_DIR) + "/libkvltestmodule.so",
                               dir.file("libplanted.so"));
    std::string cwd = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back before any check.
    std::filesystem::current_path(dir.path());
    kvlFormat* f = kvlFormat::findByFormatName("PLANTED", 1);
    std::filesystem::current_path(cwd);
    EXPECT_EQ(f, nullptr);
    // Null alone would not prove the point: a module that loaded without registering PLANTED also
    // gives null, but with a different message.
    EXPECT_TRUE(saw("Dynamic shared object \"libplanted.so\""));
}

TEST_F(kvlFormatTest, FormatIsFoundAgainAfterShutdown) {
    ASSERT_NE(kvlFormat::findByFormatName("MODFMT", 1), nullptr);
    // Pointers obtained earlier are not used after this; the format is looked up anew.
    kvlShutdown();
    kvlFormat* again = kvlFormat::findByFormatName("MODFMT", 1);
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->getDescription(), "from a module");
    EXPECT_TRUE(messages.empty());
}

TEST_F(kvlFormatTest, ThreadsAskingFirstAllGetTheOneLoadedFormat) {
    // Every thread starts before the database is read and the module loads.
    constexpr int threadCount = 8;
    // Each thread writes its own element and the results are read after the joins, so no lock is
    // needed.
    std::vector<kvlFormat*> found(threadCount, nullptr);
    // Holds the threads back until all eight run, so that their first lookups overlap.
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&, i] {
            ready.fetch_add(1);
            while (ready.load() < threadCount) std::this_thread::yield();
            found[size_t(i)] = kvlFormat::findByFileName("picture.mod", 0, 1);
        });
    }
    for (std::thread& t : threads) t.join();
    ASSERT_NE(found[0], nullptr) << allMessages();
    for (kvlFormat* f : found) EXPECT_EQ(f, found[0]);
    EXPECT_TRUE(messages.empty()) << allMessages();
}
