/*
 * Checks that names with equal text share one stored string, and that characters are classified
 * correctly for identifiers and base names.
 */
#include <scenecore/SbName.h>
#include <scenecore/SbString.h>

#include <gtest/gtest.h>

#include <string>

TEST(SbNameTest, EqualTextsShareOneEntry) {
    SbName a("shape");
    SbName b(SbString("shape"));
    EXPECT_TRUE(a == b);
    // On two const char pointers this compares addresses, not text, so it proves the string is
    // stored once.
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
    // The source strings die at the end of each pass, so a name must keep its own copy of the
    // text.
    for (int i = 0; i < 3000; ++i) {
        std::string text = "name" + std::to_string(i);
        EXPECT_STREQ(SbName(text.c_str()).getString(), text.c_str());
    }
    EXPECT_TRUE(SbName("name17") == SbName("name17"));
}

TEST(SbNameTest, CharacterClasses) {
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
        // Going through unsigned char makes '\xe9' show as 233 even where plain char is signed.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(SbName::isIdentStartChar(c.c), c.identStart);
        // Both kinds of name share one rule for the first character. They differ later on: '-',
        // '#' and '\xe9' may continue a base name but not an identifier.
        EXPECT_EQ(SbName::isBaseNameStartChar(c.c), c.identStart);
        EXPECT_EQ(SbName::isIdentChar(c.c), c.ident);
        EXPECT_EQ(SbName::isBaseNameChar(c.c), c.baseName);
    }
}
