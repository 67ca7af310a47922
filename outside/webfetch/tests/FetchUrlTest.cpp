/*
 * Checks how a URL is sorted by its scheme and how a file URL or plain path becomes a local path.
 * Text without a valid scheme counts as a local path, and a refused conversion leaves the path
 * empty and gives an error text.
 */
#include <webfetch/FetchUrl.h>

#include <gtest/gtest.h>

using webfetch::FetchUrl;

namespace {

TEST(FetchUrlTest, SchemeDecidesTheWay) {
    struct Case {
        const char* url;
        FetchUrl::Scheme scheme;
        const char* name;
    };
    // Scheme names come back in lower case. A slash before the colon, as in "dir/a:b.wrl", or a
    // leading digit, as in "1x:y", means there is no scheme, while a drive letter does count as
    // one.
    const Case cases[] = {
        {"http://a/b.wrl", FetchUrl::Scheme::Http, "http"},
        {"HTTPS://a/", FetchUrl::Scheme::Https, "https"},
        {"file:///x.wrl", FetchUrl::Scheme::File, "file"},
        {"data:,x", FetchUrl::Scheme::Data, "data"},
        {"ftp://a/b", FetchUrl::Scheme::Other, "ftp"},
        {"urn:vrml:tex:a", FetchUrl::Scheme::Other, "urn"},
        {"C:/dir/a.wrl", FetchUrl::Scheme::Other, "c"},
        {"/home/u/a.wrl", FetchUrl::Scheme::LocalPath, ""},
        {"dir/a:b.wrl", FetchUrl::Scheme::LocalPath, ""},
        {"1x:y", FetchUrl::Scheme::LocalPath, ""},
        {"", FetchUrl::Scheme::LocalPath, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(FetchUrl::scheme(c.url), c.scheme);
        EXPECT_EQ(FetchUrl::schemeName(c.url), c.name);
    }
}

TEST(FetchUrlTest, LocalPathOfFileUrls) {
    struct Case {
        const char* url;
        const char* path;  // null: refused
    };
    // Only file URLs lose their query and fragment and have %-escapes decoded; in a plain path '#'
    // is part of the name. "%2." is refused because two hex digits must follow the percent sign,
    // and "%00" because a NUL would cut the path short.
    const Case cases[] = {
        {"file:///tmp/a.wrl", "/tmp/a.wrl"},
        {"file:/tmp/a.wrl", "/tmp/a.wrl"},
        {"file://localhost/tmp/a.wrl", "/tmp/a.wrl"},
        {"file://LOCALHOST/tmp/a.wrl", "/tmp/a.wrl"},
        {"FILE:///tmp/my%20world.wrl#Entry", "/tmp/my world.wrl"},
        {"file:///tmp/a.wrl?x=1", "/tmp/a.wrl"},
        {"relative/a#b.wrl", "relative/a#b.wrl"},
        {"file://server/share/a.wrl", nullptr},
        {"file:a.wrl", nullptr},
        {"file://", nullptr},
        {"file:///tmp/a%00.wrl", nullptr},
        {"file:///tmp/a%2.wrl", nullptr},
        {"http://a/b", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string path, error;
        bool ok = FetchUrl::toLocalPath(c.url, path, error);
        EXPECT_EQ(ok, c.path != nullptr);
        EXPECT_EQ(path, c.path ? c.path : "");
        // An error text and success exclude each other, so callers may rely on either.
        EXPECT_EQ(error.empty(), ok);
    }
}

}  // namespace
