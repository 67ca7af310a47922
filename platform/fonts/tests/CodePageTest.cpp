/*
 * Checks decodeCodePageByte against a table of bytes from several code pages, among them a lead
 * byte, an unassigned byte and code page numbers that must be refused.
 */
#include <platformfonts/CodePage.h>

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(CodePageTest, DecodesSingleBytesOfWindowsCodePages) {
    struct Case {
        const char* name;
        int codePage;
        unsigned char byte;
        char32_t expected;  // 0: no character
    } cases[] = {
        {"ASCII in 1252", 1252, 'A', U'A'},
        {"e acute in 1252", 1252, 0xE9, U'\u00E9'},
        {"euro sign in 1252", 1252, 0x80, U'\u20AC'},
        {"unassigned in 1252", 1252, 0x81, 0},
        {"Cyrillic in 1251", 1251, 0xC0, U'\u0410'},
        {"Greek in 1253", 1253, 0xE1, U'\u03B1'},
        {"half-width katakana in 932", 932, 0xB1, U'\uFF71'},
        {"lead byte in 932", 932, 0x82, 0},
        {"unknown code page", 7, 'A', 0},
        {"negative code page", -1252, 'A', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at 0, which is also what the failing cases expect, so the second check shows that
        // a failed call leaves the output alone.
        char32_t value = 0;
        EXPECT_EQ(decodeCodePageByte(c.codePage, c.byte, &value), c.expected != 0);
        EXPECT_EQ(value, c.expected);
    }
    EXPECT_FALSE(decodeCodePageByte(1252, 'A', nullptr));
}

}  // namespace
}  // namespace plat
