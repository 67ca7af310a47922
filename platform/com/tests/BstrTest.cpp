// COM strings and the UTF-8 / UTF-16 conversions.

#include <com/Bstr.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Covers a string with a zero inside it, then the null inputs: length 0, empty text, a harmless
// free, and null for null text.
TEST(BstrTest, KeepsItsLengthBeforeTheTextAndEmbeddedZeros) {
    const char16_t text[] = {u'a', 0, u'b'};
    // The length is passed because the middle zero would otherwise end the text after one unit.
    com::BSTR s = com::sysAllocStringLen(text, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(com::sysStringLen(s), 3u);
    uint32_t prefix = 0;
    // The length prefix sits in the four bytes before the pointer and counts bytes: 3 units of 2
    // bytes give 6.
    std::memcpy(&prefix, reinterpret_cast<const char*>(s) - 4, 4);
    EXPECT_EQ(prefix, 6u);  // bytes
    EXPECT_EQ(s[3], 0);
    EXPECT_EQ(com::w2a(s), std::string("a\0b", 3));
    com::sysFreeString(s);

    EXPECT_EQ(com::sysAllocString(nullptr), nullptr);
    EXPECT_EQ(com::sysStringLen(nullptr), 0u);
    EXPECT_EQ(com::w2a(nullptr), "");
    com::sysFreeString(nullptr);
    // Doubling this length does not fit in 32 bits, so the request must end in null rather than a
    // small wrapped buffer.
    EXPECT_EQ(com::sysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
}

TEST(BstrTest, ConvertsBetweenUtf8AndUtf16) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"ascii", "Nimbra Player", u"Nimbra Player"},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
        {"beyond the plane", "\xF0\x9F\x8E\xA0", u"\U0001F3A0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(com::a2w(c.utf8), c.utf16);
        // The length counts UTF-16 units, not characters: U+1F3A0 is the pair D83C DFA0, so 2
        // units become 4 bytes.
        EXPECT_EQ(com::w2a(c.utf16.data(), c.utf16.size()), c.utf8);
        com::BSTR b = com::bstrFromUtf8(c.utf8);
        EXPECT_EQ(com::w2a(b), c.utf8);
        com::sysFreeString(b);
    }
}

TEST(BstrTest, BadSequencesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"lone continuation",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"cut short", "\xE2\x82", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    // C0 and F5 cannot start a sequence, so their bytes are replaced one by one, while the
    // cut-short and surrogate sequences collapse into one U+FFFD.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(com::a2w(c.utf8), c.utf16);
    }
    // A high surrogate without its partner becomes EF BF BD, and the x after it must survive.
    const char16_t lone[] = {0xD800, u'x'};
    EXPECT_EQ(com::w2a(lone, 2), "\xEF\xBF\xBDx");
}

}  // namespace
