/*
 * Checks the path work of KxFileMgr: project-relative names, file URLs, tests of which directory
 * holds a file, quoted strings in a stream, and copying. Only the relative forms depend on an
 * object, whose data directory and project file the fixture sets; the rest is called as static
 * functions. Conversions are run in both directions where there is a way back, and failures are
 * checked for leaving the caller's output as it was.
 */
#include <gtest/gtest.h>
#include <managers/KxFileMgr.h>
#include <testsupport/ScratchDir.h>

#include <unistd.h>
#include <sstream>

#include <string>

namespace {

struct KxFileMgrPathsFixture : ::testing::Test {
    KxFileMgrPathsFixture() : files(nullptr) {
        // The two markers stand for these directories: <Data Relative> for this one and <VLR
        // Relative> for /home/ann/site, the directory of the project file.
        files.setDataDir("/opt/velora/data");
        files.setVlrFile("/home/ann/site/world.vlr");
    }
    KxFileMgr files;
};

TEST_F(KxFileMgrPathsFixture, RelativeFormsRoundTrip) {
    struct Case {
        const char* name;
        std::string path;
        std::string relative;
    };
    // Whole path components are compared, with case. /home/ann/site2 starts with the same letters
    // as /home/ann/site but is not below it, so it stays absolute.
    const Case cases[] = {
        {"below the project", "/home/ann/site/media/a.gif", "<VLR Relative>/media/a.gif"},
        {"below the data directory", "/opt/velora/data/protos/x.wrl",
         "<Data Relative>/protos/x.wrl"},
        {"elsewhere", "/srv/other/b.png", "/srv/other/b.png"},
        {"dot segments resolved", "/home/ann/site/media/../c.wav", "<VLR Relative>/c.wav"},
        {"a sibling whose name extends the project's", "/home/ann/site2/d.gif",
         "/home/ann/site2/d.gif"},
        {"case matters", "/home/ann/Site/e.gif", "/home/ann/Site/e.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.toRelative(c.path), c.relative);
        // The way back gives the normalised path, not always the one that went in:
        // /home/ann/site/media/../c.wav returns as /home/ann/site/c.wav.
        EXPECT_EQ(files.toAbsolute(c.relative),
                  KxFileMgr::ValidatePathname(c.path, KxFileMgr::DOS_SLASH,
                                              KxFileMgr::KEEP_TRAILING_SLASH));
    }
    // Older files put a backslash after the marker.
    EXPECT_EQ(files.toAbsolute("<VLR Relative>\\media/a.gif"), "/home/ann/site/media/a.gif");
    EXPECT_EQ(files.toAbsolute("<Data Relative>\\p.wrl"), "/opt/velora/data/p.wrl");
}

TEST_F(KxFileMgrPathsFixture, UrlsEscapeAndConvertBothWays) {
    std::string url, back;
    ASSERT_TRUE(KxFileMgr::convertDosToUrl("/home/ann/a b#1.gif", url));
    EXPECT_EQ(url, "file:///home/ann/a%20b%231.gif");
    ASSERT_TRUE(KxFileMgr::convertUrlToDos(url, back));
    EXPECT_EQ(back, "/home/ann/a b#1.gif");
    // A file URL needs an absolute path, so a relative one is refused.
    EXPECT_FALSE(KxFileMgr::convertDosToUrl("relative/a.gif", url));
    EXPECT_FALSE(KxFileMgr::convertUrlToDos("http://example.com/a.gif", back));
    // The refused http address must leave the earlier result in place.
    EXPECT_EQ(back, "/home/ann/a b#1.gif");

    // Escapes are decoded once: an escaped percent stays a percent.
    ASSERT_TRUE(KxFileMgr::convertUrlToDos("FILE:///x/100%2541.gif", back));
    // %25 becomes % and the 41 after it stays text; a second pass would turn %41 into A. The
    // upper-case scheme is accepted too.
    EXPECT_EQ(back, "/x/100%41.gif");

    const std::string relative = files.urlToRelative("file:///home/ann/site/my%20img.gif");
    // The marker goes in unescaped, with its blank and angle brackets, while the rest of the URL
    // keeps its %20.
    EXPECT_EQ(relative, "file:///<VLR Relative>/my%20img.gif");
    EXPECT_EQ(files.urlToAbsolute(relative), "file:///home/ann/site/my%20img.gif");
    EXPECT_EQ(files.urlToRelative("http://example.com/a.gif"), "http://example.com/a.gif");
    EXPECT_EQ(files.urlToRelative("file:///srv/b.gif"), "file:///srv/b.gif");
}

TEST(KxFileMgrPathsTest, ComponentsDecideWhatLiesWhere) {
    struct Case {
        const char* name;
        const char* dir;
        const char* file;
        // inPath holds at any depth below the directory, inDir only directly in it. subdir also
        // accepts the directory itself, which the other two refuse.
        bool inPath, inDir, subdir;
    };
    const Case cases[] = {
        {"directly in", "/pub", "/pub/a.gif", true, true, true},
        {"trailing slash on the directory", "/pub/", "/pub/a.gif", true, true, true},
        {"below", "/pub", "/pub/img/a.gif", true, false, true},
        {"name only extends the directory's", "/data/protos", "/data/protos2/x", false, false,
         false},
        {"other letter case", "/pub", "/Pub/a.gif", false, false, false},
        {"the directory itself", "/pub/", "/pub/", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KxFileMgr::isDosFileInPath(c.dir, c.file), c.inPath);
        EXPECT_EQ(KxFileMgr::isDosFileInDir(c.dir, c.file), c.inDir);
        EXPECT_EQ(KxFileMgr::IsSubdir(c.dir, c.file, false), c.subdir);
    }
    // With no drive letters, two absolute paths count as being on the same drive, whatever their
    // directories.
    EXPECT_TRUE(KxFileMgr::isDosFileOnDrive("/pub", "/elsewhere/a.gif"));
    EXPECT_FALSE(KxFileMgr::isDosFileOnDrive("/pub", "relative/a.gif"));

    std::string url;
    ASSERT_TRUE(KxFileMgr::convertDosToRelativeUrl("/site/pub", "/site/media/a.gif", url));
    EXPECT_EQ(url, "../media/a.gif");
    EXPECT_EQ(KxFileMgr::Dirname("/site/index.wrl", false), "/site/");

    // Copy and link choices follow from the same tests.
    EXPECT_FALSE(KxFileMgr::canCopy("/web/", "/web/a.gif"));
    EXPECT_TRUE(KxFileMgr::canCopy("/web/", "/web/img/a.gif"));
    EXPECT_FALSE(KxFileMgr::isDefaultCopy("/web/", "/web/img/a.gif"));
    EXPECT_FALSE(KxFileMgr::canLink("/web/", "img/a.gif"));
    // Without a publish directory there is nothing to compare with, so all three answers are yes.
    EXPECT_TRUE(KxFileMgr::canCopy("", "/web/a.gif") && KxFileMgr::canLink("", "x") &&
                KxFileMgr::isDefaultCopy("", "/web/a.gif"));
}

TEST(KxFileMgrPathsTest, QuotedTokenKeepsApostrophes) {
    // The names with apostrophes at the end are the hard ones: a' is written as 'a''' and the
    // doubled pair must not be read as the closing quote.
    const std::string names[] = {"", "/home/ann/it's.gif", "''", "a'", "plain"};
    std::ostringstream out;
    for (const std::string& name : names) KxFileMgr::writeString(out, name);
    // The 25 characters are 3 for the empty name with its blank and 22 for the next: 18 of path,
    // one doubled apostrophe, two quotes and a blank.
    EXPECT_EQ(out.str().substr(0, 25), "'' '/home/ann/it''s.gif' ");
    std::istringstream in(out.str());
    for (const std::string& name : names) {
        // The starting value shows that reading the empty name really sets the string to empty.
        std::string read = "unchanged";
        ASSERT_TRUE(KxFileMgr::readString(in, read)) << name;
        EXPECT_EQ(read, name);
    }
    std::string text = "unchanged";
    EXPECT_FALSE(KxFileMgr::readString(in, text));
    // Leading blanks are skipped, but a string with no closing quote fails and leaves text alone.
    std::istringstream open("  'not closed");
    EXPECT_FALSE(KxFileMgr::readString(open, text));
    EXPECT_EQ(text, "unchanged");
    std::istringstream bare("word");
    EXPECT_FALSE(KxFileMgr::readString(bare, text));
}

TEST(KxFileMgrPathsTest, CopyFileReportsAndRemovesAPartialCopy) {
    testsupport::ScratchDir dir("kxfile-copy");
    const std::string source = dir.write("source.bin", std::string(200000, 'x'));
    ASSERT_TRUE(KxFileMgr::copyFile(source, dir.file("copy.bin")));
    EXPECT_EQ(dir.read("copy.bin"), std::string(200000, 'x'));
    const std::string empty = dir.write("empty.bin", "");
    ASSERT_TRUE(KxFileMgr::copyFile(empty, dir.file("empty-copy.bin")));
    EXPECT_EQ(dir.read("empty-copy.bin"), "");

    // The disk fills after the first block.
    int blocks = 0;
    // The hook is asked before each block and refuses by returning false. The first call sees 0
    // and passes, the next ones fail, so the target already exists when the error comes.
    KxFileMgr::setWriteFaultHook([&blocks](std::size_t) { return blocks++ == 0; });
    EXPECT_FALSE(KxFileMgr::copyFile(source, dir.file("partial.bin")));
    // The hook is static and would go on failing later copies, in other tests too.
    KxFileMgr::setWriteFaultHook(nullptr);
    EXPECT_NE(access(dir.file("partial.bin").c_str(), F_OK), 0);

    EXPECT_FALSE(KxFileMgr::copyFile(dir.file("missing.bin"), dir.file("other.bin")));
    EXPECT_TRUE(KxFileMgr::removeFile(dir.file("copy.bin")));
    EXPECT_FALSE(KxFileMgr::removeFile(dir.file("copy.bin")));
}

}  // namespace
