/*
 * Pins down the text-only path helpers with inputs at their edges: the root, an empty folder, a
 * colon that ends no scheme. Two tests are tables of cases run through a loop; the others assert
 * single inputs. The paths need not exist on disk.
 */
#include <publishutil/PrPathUtil.h>
#include <publishutil/PrPathname.h>

#include <gtest/gtest.h>

#include <string>

TEST(PrPathUtilTest, CanonicalizePathIsLexical) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"doubled separators", "/a//b///c.gif", "/a/b/c.gif"},
        {"dot parts", "/a/./b/./c", "/a/b/c"},
        {"dot-dot removes a part", "/a/b/../c", "/a/c"},
        {"dot-dot at the root stays there", "/../../x", "/x"},
        {"relative keeps leading dot-dot", "../a/../../b", "../../b"},
        {"closing separator kept", "/a/b/../", "/a/"},
        {"root", "//", "/"},
        {"nothing left of a relative path", "a/..", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, since CanonicalizePath writes its result over its argument.
        std::string path = c.in;
        CanonicalizePath(path);
        EXPECT_EQ(path, c.out);
    }
}

TEST(PrPathUtilTest, LocalUrlsAreFileUrlsAndPlainPaths) {
    EXPECT_TRUE(IsLocalUrl("file:///a/b.gif"));
    // The scheme is lowered before it is compared, so capitals still name a local file.
    EXPECT_TRUE(IsLocalUrl("FILE:/a"));
    EXPECT_TRUE(IsLocalUrl("img/a.gif"));
    EXPECT_TRUE(IsLocalUrl("/abs/a.gif"));
    EXPECT_TRUE(IsLocalUrl("a b:c"));  // not a scheme: a blank before the colon
    EXPECT_FALSE(IsLocalUrl("http://host/b.gif"));
    EXPECT_FALSE(IsLocalUrl("data:,x"));
    // The scheme ends at the first colon, giving "urn"; the second colon plays no part.
    EXPECT_FALSE(IsLocalUrl("urn:x-y:z"));
}

TEST(PrPathUtilTest, InDirMeansStrictlyBelowTheFolder) {
    EXPECT_TRUE(IsInDir("/stage/a.wrl", "/stage"));
    EXPECT_TRUE(IsInDir("/stage/sub/a.wrl", "/stage/"));
    EXPECT_TRUE(IsInDir("/other/../stage/a.wrl", "/stage"));
    // "/stage" is shorter than the prefix "/stage/", so the length test alone refuses it.
    EXPECT_FALSE(IsInDir("/stage", "/stage"));
    EXPECT_FALSE(IsInDir("/stagehand/a.wrl", "/stage"));
    // This begins with the folder's text but becomes "/a.wrl" once canonicalised, which is why the
    // comparison cannot use the raw path.
    EXPECT_FALSE(IsInDir("/stage/../a.wrl", "/stage"));
    EXPECT_FALSE(IsInDir("/stage/a.wrl", ""));
}

TEST(PrPathUtilTest, PathnameSplitsAndJoins) {
    struct Case {
        const char* path;
        const char* dir;
        const char* fname;
        const char* ext;
    };
    // In the first row only the last dot splits, so "scene.wrl" stays whole. The row ending in '/'
    // has a folder and no name.
    const Case cases[] = {
        {"/a/b/scene.wrl.gz", "/a/b/", "scene.wrl", ".gz"},
        {"scene", "", "scene", ""},
        {"/a/.hidden", "/a/", ".hidden", ""},
        {"/a/b/", "/a/b/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PrPathname p(c.path);
        EXPECT_EQ(p.drive, "");
        EXPECT_EQ(p.dir, c.dir);
        EXPECT_EQ(p.fname, c.fname);
        EXPECT_EQ(p.ext, c.ext);
        EXPECT_EQ(p.getPath(), c.path);
    }
}
