/*
 * Checks where ScratchDir puts its directory, that it cleans up, and how it fails, by pointing
 * TMPDIR at chosen places. TMPDIR belongs to the whole process, so each test sets it back at the
 * end.
 */
#include <testsupport/ScratchDir.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using testsupport::ScratchDir;

TEST(ScratchDirTest, LivesUnderTmpdirAndGoesWithItsFiles) {
    ScratchDir outer("outer");
    std::string saved = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", outer.path().c_str(), 1);
    // Declared outside the block so that the path is still known once `dir` has been destroyed.
    std::string inner;
    {
        ScratchDir dir("inner");
        inner = dir.path();
        EXPECT_EQ(fs::path(inner).parent_path(), fs::path(outer.path()));
        // The folder "a" does not exist yet, so this also covers the making of folders on the way.
        std::string p = dir.write("a/b.txt", "hello");
        EXPECT_EQ(dir.read("a/b.txt"), "hello");
        EXPECT_TRUE(fs::exists(p));
    }
    EXPECT_FALSE(fs::exists(inner));
    if (saved.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", saved.c_str(), 1);
}

TEST(ScratchDirTest, AnUnusableTmpdirFailsTheTest) {
    std::string saved = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", "/proc/nimbra-no-such-dir", 1);
    // Passes only if the block records exactly one non-fatal failure containing this text; that
    // failure then does not count against the test.
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                // The constructor throws after recording its failure, so the exception is caught
                // to let the macro check what was recorded.
                ScratchDir dir;
            } catch (const std::exception&) {}
        },
        "cannot make a scratch directory");
    if (saved.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", saved.c_str(), 1);
}
