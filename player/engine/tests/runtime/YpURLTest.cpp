/*
 * Checks how URLs are cleaned up, split into parts and resolved against a list of base URLs. Most
 * tests walk a table of inputs and expected results and print the input when a row fails.
 * Resolving builds on the clean-up: a relative URL is joined to the directory or server of a base
 * and the result is normalised, and bases are compared in their normalised form.
 */
#include <playercore/YpURL.h>

#include <playerbase_testing/LogCapture.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Blanks at the ends are trimmed, inner blanks become %20 and backslashes become slashes, while
// script and data URLs are left as they are. Each ".." segment takes away one segment before it:
// in a/b/c/../../d.wrl the first removes c and the second b, leaving a/d.wrl.
TEST(YpURLTest, Normalisation) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"http://host", "http://host/"},
        {" c:\\dir\\my file.wrl ", "c:/dir/my%20file.wrl"},
        {"http://h/a/b/../c.wrl", "http://h/a/c.wrl"},
        {"http://h/a/b/c/../../d.wrl", "http://h/a/d.wrl"},
        {"../x", "../x"},
        {"a/../b", "a/../b"},                // no '/' before the segment
        {"http://h/../x", "http://h/../x"},  // never climbs into the server part
        {"file:///a/../b.wrl", "file:///b.wrl"},
        {"http://h?q=1", "http://h/?q=1"},  // the path slash goes before the query
        {"http://h/../x.wrl", "http://h/../x.wrl"},
        {"http://h", "http://h/"},
        {"HTTP://h", "HTTP://h/"},
        {"", ""},
        {"javascript: a b", "javascript: a b"},
        {"vrmlscript:x\\y", "vrmlscript:x\\y"},
        {"data:text/plain, x", "data:text/plain, x"},
        {"http://h/a..b/../c", "http://h/a..b/../c"},  // the first ".." decides
    };
    for (const Case& c : cases) {
        YpString url(c.in);
        const int changed = normalizeURL(url);
        EXPECT_EQ(url, c.out) << c.in;
        // The return value is nonzero exactly when the text changed, so "../x" must give 0.
        EXPECT_EQ(changed != 0, std::string(c.in) != c.out) << c.in;
    }
}

TEST(YpURLTest, ParsingIntoParts) {
    struct Case {
        const char* in;
        const char* directory;
        const char* server;
        const char* file;
        const char* fragment;
        const char* query;
    } cases[] = {
        {"http://h/a/b.wrl?q#f", "http://h/a/", "http://h", "b.wrl?q#f", "f", "q"},
        {"http://h/a/b.wrl#f?q", "http://h/a/", "http://h", "b.wrl#f?q", "f", "q"},
        {"http://h/a/b.wrl#view/one", "http://h/a/", "http://h", "b.wrl#view/one", "view/one", ""},
        {"file:/tmp/w.wrl", "file:/tmp/", "file:", "w.wrl", "", ""},
        {"/home/u/w.wrl", "/home/u/", "", "w.wrl", "", ""},
        {"  http://h/x", "  http://h/", "http://h", "x", "", ""},
    };
    for (const Case& c : cases) {
        YpURL url(c.in);
        EXPECT_EQ(url.getFullURL(), c.in);
        EXPECT_EQ(url.getDirectory(), c.directory) << c.in;
        EXPECT_EQ(url.getServer(), c.server) << c.in;
        EXPECT_EQ(url.getFile(), c.file) << c.in;
        EXPECT_EQ(url.getFragment(), c.fragment) << c.in;
        EXPECT_EQ(url.getQuery(), c.query) << c.in;
    }
    // A bare file name leaves all six parts empty, even the full URL, so the name cannot be read
    // back from the object.
    YpURL bare("world.wrl");
    for (const YpString* part : {&bare.getFullURL(), &bare.getDirectory(), &bare.getServer(),
                                 &bare.getFile(), &bare.getFragment(), &bare.getQuery()}) {
        EXPECT_EQ(*part, "");
    }
}

TEST(YpBaseURLListTest, ResolvesAgainstABase) {
    YpBaseURLList list;
    YpString out("unchanged");
    // A failed resolve returns 0 and must leave the output as it was.
    EXPECT_EQ(list.resolveURL("x.wrl", out, -1), 0) << "no base yet";
    EXPECT_EQ(out, "unchanged");
    // addBaseURL returns the index of the base, so the empty one is 0 and the next is 1.
    EXPECT_EQ(list.addBaseURL(""), 0);
    EXPECT_EQ(list.addBaseURL("http://h/a/b.wrl?q#f"), 1);
    struct Case {
        const char* relative;
        const char* resolved;
    } cases[] = {
        {"c.wrl", "http://h/a/c.wrl"},
        {"/d.wrl", "http://h/d.wrl"},
        {"./e.wrl", "http://h/a/e.wrl"},
        {"#vp", "#vp"},
        {"", ""},
        {"../up.wrl", "http://h/up.wrl"},
        {"http://other/x", "http://other/x"},
        {" sub dir\\f.wrl", "http://h/a/sub%20dir/f.wrl"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.resolveURL(c.relative, out, -1), 1) << c.relative;
        EXPECT_EQ(out, c.resolved) << c.relative;
    }
    EXPECT_EQ(list.resolveURL("c.wrl", out, 0), 1);
    EXPECT_EQ(out, "c.wrl") << "the empty base leaves relative URLs relative";
    EXPECT_EQ(list.resolveURL("c.wrl", out, 7), 0);
}

TEST(YpBaseURLListTest, AddingAndChoosingBases) {
    LogCapture capture;
    YpBaseURLList list;
    list.addBaseURL("");
    EXPECT_EQ(list.addBaseURL("http://h/w.wrl"), 1);
    EXPECT_EQ(list.addBaseURL("http://h/protos/p.wrl"), 2);
    EXPECT_EQ(list.addBaseURL("http://h/x/../w.wrl"), 1) << "compared after normalising";
    EXPECT_EQ(list.getCurrentIndex(), 1);
    EXPECT_EQ(list.setBaseURLIndex(2), 1);
    EXPECT_EQ(list.getCurrentIndex(), 2);
    // Negative indexes are accepted and stored as -1.
    EXPECT_EQ(list.setBaseURLIndex(-4), 1);
    EXPECT_EQ(list.getCurrentIndex(), -1);
    // With three bases 5 is out of range: the call logs, returns 0 and keeps the current index.
    EXPECT_EQ(list.setBaseURLIndex(5), 0);
    EXPECT_EQ(capture.last(),
              "* YpSceneManager::setBaseURLIndex: invalid index (5), valid range is [0,2]");
    EXPECT_EQ(list.getCurrentIndex(), -1);
    list.setBaseURLIndex(2);
    // Only base 0 is left, so the current index 2 points at nothing and falls back to -1.
    list.truncate(1);
    EXPECT_EQ(list.getCount(), 1);
    EXPECT_EQ(list.getCurrentIndex(), -1);
}

}  // namespace
