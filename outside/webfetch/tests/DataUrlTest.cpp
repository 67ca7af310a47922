/*
 * Runs tables of 'data:' URLs and base64 texts through the parser and decoder and compares type,
 * payload and error with expected values. The parser tells a missing comma from a missing colon,
 * and both failures have a fixed message.
 */
#include <webfetch/DataUrl.h>

#include <gtest/gtest.h>

using webfetch::DataUrl;

namespace {

TEST(DataUrlTest, ParsesThePlayersForms) {
    struct Case {
        const char* name;
        const char* url;
        DataUrl::Error error;
        const char* type;
        std::string payload;
    };
    // In the binary row "AP8=" carries the values 0, 15 and 60, whose first 16 bits are 00 FF. Its
    // expected string is built with a length because a NUL would otherwise end it.
    const Case cases[] = {
        {"untyped", "data:,hello", DataUrl::Error::None, "", "hello"},
        {"base64", "data:text/plain;base64,YWJj", DataUrl::Error::None, "text/plain", "abc"},
        {"base64 with padding and breaks",
         "data:text/plain;base64,YW\r\nJj\n==", DataUrl::Error::None, "text/plain", "abc"},
        {"semicolon comma", "data:model/vrml;,#VRML", DataUrl::Error::None, "model/vrml", "#VRML"},
        {"no separator: all is payload", "data:hello", DataUrl::Error::None, "", "hello"},
        {"commas after the first stay", "data:a/b,x,y;z", DataUrl::Error::None, "a/b", "x,y;z"},
        {"not %-decoded", "data:,a%20b", DataUrl::Error::None, "", "a%20b"},
        {"binary base64", "data:;base64,AP8=", DataUrl::Error::None, "", std::string("\0\xff", 2)},
        {"charset parameter", "data:text/plain;charset=x,abc", DataUrl::Error::MissingComma, "",
         ""},
        {"base64 without comma", "data:text/plain;base64", DataUrl::Error::MissingComma, "", ""},
        {"no colon", "hello", DataUrl::Error::MalformedUrl, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start filled, so a parse that left old text in them, even on an error,
        // would fail the comparison.
        std::string type = "stale", payload = "stale";
        EXPECT_EQ(DataUrl::parse(c.url, type, payload), c.error);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(payload, c.payload);
    }
    EXPECT_STREQ(DataUrl::message(DataUrl::Error::MissingComma),
                 "malformed 'data:' protocol. Missing comma");
    EXPECT_STREQ(DataUrl::message(DataUrl::Error::MalformedUrl), "malformed url");
}

TEST(DataUrlTest, Base64FinalGroups) {
    struct Case {
        const char* name;
        const char* text;
        const char* bytes;
    };
    // Each character carries 6 bits and only whole bytes come out: "YWI" has 18 bits, giving "ab"
    // with 2 bits dropped, while the lone Z adds 6 bits, too few for a byte.
    const Case cases[] = {
        {"four characters", "YWJj", "abc"},
        {"three characters give two bytes", "YWI", "ab"},
        {"two characters give one byte", "YQ", "a"},
        {"a lone character gives nothing", "YWJjZ", "abc"},
        {"other characters skipped", "Y!W*J j", "abc"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataUrl::decodeBase64(c.text), c.bytes);
    }
}

}  // namespace
