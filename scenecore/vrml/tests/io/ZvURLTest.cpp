#include <scenecore/ZvURL.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string str(const SbString& s) { return s.getString(); }

}  // namespace

TEST(ZvURLTest, ResolvesAgainstBase) {
    struct Case {
        const char* name;
        const char* url;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"script stays", "javascript:doIt()", "http://h/a/", "javascript:doIt()"},
        {"vrmlscript stays", "vrmlscript:f(1)", "", "vrmlscript:f(1)"},
        // Only the exact spelling is script; the other is an ordinary URL.
        {"script case counts", "JavaScript:doIt()", "http://h/a/", "JavaScript:doIt()"},
        {"sibling file", "tex.png", "file:///data/w/world.wrl", "file:///data/w/tex.png"},
        {"up and down", "../b/c/x.wrl", "file:///data/a/d/", "file:///data/a/b/c/x.wrl"},
        {"backslash folders", "..\\tex\\t.png", "file:///w/a/", "file:///w/tex/t.png"},
        {"above the root", "../../../x.wrl", "file:///a/", "file:///x.wrl"},
        {"http relative", "img/t.png?v=1", "http://h:8080/a/w.wrl",
         "http://h:8080/a/img/t.png?v=1"},
        {"host relative", "/x.png", "http://h/a/w.wrl", "http://h/x.png"},
        {"fragment only", "#Top", "file:///w/a.wrl#Old", "file:///w/a.wrl#Top"},
        {"absolute kept", "http://other/x.wrl", "file:///w/", "http://other/x.wrl"},
        {"plain path", "/tmp/a.wrl", "", "file:///tmp/a.wrl"},
        {"plain relative path base", "b.wrl", "/tmp/dir/a.wrl", "file:///tmp/dir/b.wrl"},
        {"old drive path", "C:\\dir\\a.wrl", "", "file:///C:/dir/a.wrl"},
        {"bar drive path", "C|/dir/a.wrl", "", "file:///C:/dir/a.wrl"},
        {"backslashes in file url", "file:///C|\\dir\\a.wrl", "", "file:///C:/dir/a.wrl"},
        {"many slashes", "file://///dir/a.wrl", "", "file:///dir/a.wrl"},
        {"file host kept", "file://server/share/a.wrl", "", "file://server/share/a.wrl"},
        {"empty names nothing", "", "file:///w/a.wrl", ""},
        {"bad port", "http://h:99999/x", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(ZvURL(c.url, c.base).getURLString()), c.expected);
    }
}

TEST(ZvURLTest, SplitsIntoParts) {
    const ZvURL url("http://ann:secret@example.org:8080/dir/a.wrl?x=1#Top", "");
    EXPECT_EQ(str(url.getScheme()), "http");
    EXPECT_EQ(str(url.getUserName()), "ann");
    EXPECT_EQ(str(url.getPassword()), "secret");
    EXPECT_EQ(str(url.getHostName()), "example.org");
    EXPECT_EQ(url.getPort(), 8080);
    EXPECT_EQ(str(url.getPath()), "/dir/a.wrl");
    EXPECT_EQ(str(url.getExtraInfo()), "?x=1#Top");
    EXPECT_EQ(ZvURL("http://h/x", "").getPort(), 80);
    EXPECT_EQ(ZvURL("https://h/x", "").getPort(), 443);
    const ZvURL v6("http://[::1]:8081/x", "");
    EXPECT_EQ(str(v6.getHostName()), "[::1]");
    EXPECT_EQ(v6.getPort(), 8081);

    const ZvURL none;
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(str(none.getScheme()), "");
    EXPECT_EQ(none.getPort(), 0);
    EXPECT_EQ(str(none.getPath()), "");
}

TEST(ZvURLTest, PathsTakeDrivesAndDecoding) {
    struct Case {
        const char* name;
        const char* url;
        const char* path;
        const char* decodedPath;
    };
    const Case cases[] = {
        {"bar drive", "file:///C|/dir/a.wrl", "C:/dir/a.wrl", "C:/dir/a.wrl"},
        {"escaped bar", "file:///C%7c/x.wrl", "C:/x.wrl", "C:/x.wrl"},
        {"escaped colon", "file:///c%3A/x.wrl", "c:/x.wrl", "c:/x.wrl"},
        {"no drive", "file:///dir/a.wrl", "/dir/a.wrl", "/dir/a.wrl"},
        {"blanks", "file:///my%20dir/a%2Cb.wrl", "/my%20dir/a%2Cb.wrl", "/my dir/a%2Cb.wrl"},
        {"extra cut off", "file:///dir/a.wrl#Top", "/dir/a.wrl", "/dir/a.wrl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZvURL url(c.url, "");
        EXPECT_EQ(str(url.getPath()), c.path);
        EXPECT_EQ(str(url.getDecodedPath()), c.decodedPath);
    }
    EXPECT_EQ(str(ZvURL("http://h/a%20b%2Cc", "").getDecodedURLString()), "http://h/a b%2Cc");
    EXPECT_EQ(str(ZvURL().getDecodedURLString()), "");
}

TEST(ZvURLTest, ComposesFromParts) {
    EXPECT_EQ(str(ZvURL("http", "h", 8080, "u", "p", "/x.wrl", "#V").getURLString()),
              "http://u:p@h:8080/x.wrl#V");
    EXPECT_EQ(str(ZvURL("http", "h", 80, "", "", "x.wrl", "").getURLString()), "http://h/x.wrl");
    // A composed local path is regularized like a resolved one.
    EXPECT_EQ(str(ZvURL("file", "", 0, "", "", "\\\\C:\\d\\a.wrl", "").getURLString()),
              "file:///C:/d/a.wrl");
    EXPECT_TRUE(ZvURL("", "h", 0, "", "", "/x", "").isEmpty());
}

TEST(ZvURLTest, CopiesAndComparesTexts) {
    const ZvURL a("http://h/A.wrl", "");
    ZvURL b = a;
    EXPECT_TRUE(a == b);
    b = ZvURL("http://h/a.wrl", "");
    EXPECT_FALSE(a == b);
}

TEST(ZvURLTest, RelativeURLs) {
    struct Case {
        const char* name;
        const char* target;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"sibling folders", "file:///C:/a/b/c/x.wrl", "file:///C:/a/d/y.wrl", "../b/c/x.wrl"},
        {"same file", "file:///C:/a/x.wrl", "file:///C:/a/x.wrl", "x.wrl"},
        {"same file with extra", "file:///C:/a/x.wrl#Top", "file:///C:/a/x.wrl", "#Top"},
        {"other drive", "file:///D:/a/x.wrl", "file:///C:/a/y.wrl", "file:///D:/a/x.wrl"},
        {"not file", "http://h/a/x.wrl", "file:///a/y.wrl", "http://h/a/x.wrl"},
        {"base not file", "file:///a/x.wrl", "http://h/a/y.wrl", "file:///a/x.wrl"},
        {"case of folders", "file:///A/x.wrl", "file:///a/y.wrl", "x.wrl"},
        {"deeper", "file:///w/tex/t.png", "file:///w/world.wrl", "tex/t.png"},
        {"other host", "file://one/w/x.wrl", "file://two/w/y.wrl", "file://one/w/x.wrl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(ZvURL(c.target, "").getRelativeURLString(ZvURL(c.base, ""))), c.expected);
    }
}
