#include <scenecore/SbName.h>
#include <scenecore/SbString.h>

#include <gtest/gtest.h>

#include <string>

TEST(SbString, HashMatchesTheFileFormatsValues) {
    EXPECT_EQ(SbString::hash("abc"), 98337u);
    EXPECT_EQ(SbString::hash(""), 0u);
    EXPECT_EQ(SbString("abc").hash(), 98337u);
    // Characters above 127 are sign-extended before they are shifted in.
    EXPECT_EQ(SbString::hash("\xff"), 0xffffffffu);
    // The shift wraps from 20 back to 1 at the sixth character.
    EXPECT_EQ(SbString::hash("aaaaaa"),
              (97u) ^ (97u << 5) ^ (97u << 10) ^ (97u << 15) ^ (97u << 20) ^ (97u << 1));
}

TEST(SbString, SubStrings) {
    SbString abc("abc");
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

TEST(SbString, ConstructionAndComparison) {
    EXPECT_EQ(SbString(-42), "-42");
    EXPECT_TRUE(!SbString());
    EXPECT_FALSE(!SbString("x"));
    EXPECT_TRUE(SbString("a") != SbString("b"));
    EXPECT_TRUE("abc" == SbString("abc"));
    SbString s("text");
    s.makeEmpty();
    EXPECT_EQ(s.getLength(), 0);
}

TEST(SbString, LongTextsMoveBetweenInlineAndHeapStorage) {
    std::string longText(100, 'x');
    SbString s(longText.c_str());
    EXPECT_EQ(s.getLength(), 100);
    s = "short";
    EXPECT_EQ(s, "short");
    s = longText.c_str();
    s += longText.c_str();
    EXPECT_EQ(std::string(s.getString()), longText + longText);

    SbString grow("0123456789012345678901234567");  // 28 characters, inline
    grow += "abcdefgh";
    EXPECT_EQ(grow, "0123456789012345678901234567abcdefgh");
}

TEST(SbString, AssigningFromItsOwnCharactersKeepsTheText) {
    std::string longText = "the quick brown fox jumps over the lazy dog twice";
    SbString s(longText.c_str());
    s = s;
    EXPECT_EQ(std::string(s.getString()), longText);
    s = s.getString() + 4;
    EXPECT_EQ(std::string(s.getString()), longText.substr(4));

    SbString shortText("abcdef");
    shortText = shortText.getString() + 2;
    EXPECT_EQ(shortText, "cdef");

    SbString twice(longText.c_str());
    twice += twice;
    EXPECT_EQ(std::string(twice.getString()), longText + longText);
    SbString small("ab");
    small += small.getString();
    EXPECT_EQ(small, "abab");
}

TEST(SbName, EqualTextsShareOneEntry) {
    SbName a("shape");
    SbName b(SbString("shape"));
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.getString(), b.getString());
    EXPECT_TRUE(SbName() == SbName(""));
    EXPECT_TRUE(!SbName());
    EXPECT_TRUE(a == "shape");
    EXPECT_TRUE(a != "shapes");
    EXPECT_EQ(a.getLength(), 5);

    // Many names, long and short, all come back intact.
    std::string longText(5000, 'n');
    SbName longName(longText.c_str());
    EXPECT_EQ(std::string(longName.getString()), longText);
    for (int i = 0; i < 3000; ++i) {
        std::string text = "name" + std::to_string(i);
        EXPECT_STREQ(SbName(text.c_str()).getString(), text.c_str());
    }
    EXPECT_TRUE(SbName("name17") == SbName("name17"));
}

TEST(SbName, CharacterClasses) {
    struct Case {
        char c;
        bool identStart, ident, baseName;
    };
    const Case cases[] = {
        {'a', true, true, true},       {'Z', true, true, true},     {'_', true, true, true},
        {'7', false, true, true},      {'-', false, false, true},   {'.', false, false, false},
        {'+', false, false, false},    {'\'', false, false, false}, {'"', false, false, false},
        {'\\', false, false, false},   {'{', false, false, false},  {'}', false, false, false},
        {' ', false, false, false},    {'\t', false, false, false}, {'\0', false, false, false},
        {'\x01', false, false, false}, {'#', false, false, true},   {'\xe9', false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(SbName::isIdentStartChar(c.c), c.identStart);
        EXPECT_EQ(SbName::isBaseNameStartChar(c.c), c.identStart);
        EXPECT_EQ(SbName::isIdentChar(c.c), c.ident);
        EXPECT_EQ(SbName::isBaseNameChar(c.c), c.baseName);
    }
}
