/*
 * Pins down the string class: its hash values, inclusive substring indices, comparisons and
 * conversions, and its storage. The storage tests grow, shrink and self-assign texts, since short
 * ones are held inline and long ones on the heap.
 */
#include <scenecore/SbString.h>

#include <gtest/gtest.h>

#include <string>

TEST(SbStringTest, HashMatchesTheFileFormatsValues) {
    // Each character is shifted 5 bits further and XORed in: 97 ^ (98 << 5) ^ (99 << 10) = 98337.
    EXPECT_EQ(SbString::hash("abc"), 98337u);
    EXPECT_EQ(SbString::hash(""), 0u);
    EXPECT_EQ(SbString("abc").hash(), 98337u);
    // Characters above 127 are sign-extended before they are shifted in.
    EXPECT_EQ(SbString::hash("\xff"), 0xffffffffu);
    // The shift wraps from 20 back to 1 at the sixth character.
    EXPECT_EQ(SbString::hash("aaaaaa"),
              (97u) ^ (97u << 5) ^ (97u << 10) ^ (97u << 15) ^ (97u << 20) ^ (97u << 1));
}

TEST(SbStringTest, SubStrings) {
    SbString abc("abc");
    // Both indices are inclusive, so (0, 0) is one character. Without an end the rest is taken,
    // and an end past the text stops at its last character.
    EXPECT_EQ(abc.getSubString(1), "bc");
    EXPECT_EQ(abc.getSubString(0, 0), "a");
    EXPECT_EQ(abc.getSubString(1, 5), "bc");
    EXPECT_EQ(SbString("hello", 1, 3), "ell");
    EXPECT_EQ(SbString("hi", 0, 10), "hi");  // never reads past the text
    EXPECT_EQ(SbString("hi", 5, 10), "");

    SbString m("mnop");
    m.deleteSubString(1, 1);
    EXPECT_EQ(m, "mop");
    SbString n("mnop");
    n.deleteSubString(2);
    EXPECT_EQ(n, "mn");
}

TEST(SbStringTest, ConstructionAndComparison) {
    EXPECT_EQ(SbString(-42), "-42");
    EXPECT_TRUE(!SbString());
    EXPECT_FALSE(!SbString("x"));
    EXPECT_TRUE(SbString("a") != SbString("b"));
    EXPECT_TRUE("abc" == SbString("abc"));
    SbString s("text");
    s.makeEmpty();
    EXPECT_EQ(s.getLength(), 0);
}

TEST(SbStringTest, LongTextsMoveBetweenInlineAndHeapStorage) {
    std::string longText(100, 'x');
    SbString s(longText.c_str());
    EXPECT_EQ(s.getLength(), 100);
    s = "short";
    EXPECT_EQ(s, "short");
    s = longText.c_str();
    s += longText.c_str();
    EXPECT_EQ(std::string(s.getString()), longText + longText);

    SbString grow("0123456789012345678901234567");  // 28 characters, inline
    // 28 + 8 = 36 characters: the text held so far must survive the move to larger storage.
    grow += "abcdefgh";
    EXPECT_EQ(grow, "0123456789012345678901234567abcdefgh");
}

TEST(SbStringTest, AssigningFromItsOwnCharactersKeepsTheText) {
    std::string longText = "the quick brown fox jumps over the lazy dog twice";
    SbString s(longText.c_str());
    s = s;
    EXPECT_EQ(std::string(s.getString()), longText);
    // The source points into the string's own buffer, so that buffer must not be freed or
    // overwritten before the characters are read.
    s = s.getString() + 4;
    EXPECT_EQ(std::string(s.getString()), longText.substr(4));

    SbString shortText("abcdef");
    shortText = shortText.getString() + 2;
    EXPECT_EQ(shortText, "cdef");

    SbString twice(longText.c_str());
    twice += twice;
    EXPECT_EQ(std::string(twice.getString()), longText + longText);
    SbString small("ab");
    // The first appended character overwrites the terminator of the source, so a copy that runs
    // until it meets the terminator would chase its own output.
    small += small.getString();
    EXPECT_EQ(small, "abab");
}
