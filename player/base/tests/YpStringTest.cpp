/*
 * Tests a string that keeps short text inside the object and longer text on the heap. Most cases
 * cross that border in one direction or the other, or pass the string a pointer into its own text,
 * since both are where a buffer could be freed or overwritten too early. The rest fix the results
 * for null, negative and out-of-range arguments.
 */
#include <playerbase/YpString.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The text is inline exactly when its pointer falls within the bytes of the object itself.
bool isInline(const YpString& s) {
    const char* p = s.getString();
    const char* self = reinterpret_cast<const char*>(&s);
    return p >= self && p < self + sizeof(YpString);
}

TEST(YpStringTest, ShortTextsStayInsideLongOnesMoveToTheHeapAndBack) {
    YpString s;
    EXPECT_EQ(s, "");
    // 30 characters are the longest text that stays inside; one more moves it to the heap.
    s = std::string(30, 'x').c_str();
    EXPECT_TRUE(isInline(s));
    s = std::string(31, 'y').c_str();
    EXPECT_FALSE(isInline(s));
    EXPECT_EQ(s.getLength(), 31);
    s = "short";
    EXPECT_TRUE(isInline(s));
    EXPECT_EQ(s, "short");
    s = nullptr;
    EXPECT_EQ(s, "");
}

TEST(YpStringTest, AssignAndAppendFromItsOwnText) {
    // Length 10 tests the inline buffer and 60 the heap. Source and target overlap, so the text
    // must be moved without spoiling what is still to be read.
    for (int length : {10, 60}) {
        YpString s(std::string(length - 6, 'a').append("bcdefg").c_str());
        s = s.getString() + 2;
        EXPECT_EQ(s.getLength(), length - 2);
        EXPECT_EQ(std::string(s.getString()).substr(length - 6), "defg");
    }
    YpString grow("0123456789");
    for (int i = 0; i < 4; ++i) grow.append(grow.getString());  // reallocates while reading itself
    // Each pass doubles the text: 10, 20, 40, 80, 160.
    EXPECT_EQ(grow.getLength(), 160);
    EXPECT_EQ(std::string(grow.getString()).substr(150), "0123456789");
}

TEST(YpStringTest, AppendsGrowTheBuffer) {
    YpString s("abc");
    s.appendChar('d');
    s.append(nullptr);
    YpString tail("ef");
    s.appendString(tail);
    EXPECT_EQ(s, "abcdef");
    for (int i = 0; i < 100; ++i) s.appendChar('z');
    EXPECT_EQ(s.getLength(), 106);
    EXPECT_EQ(s.find('d'), 3);
    EXPECT_EQ(s.find('q'), -1);
    // The terminator is not part of the text and is not found.
    EXPECT_EQ(s.find('\0'), -1);
}

TEST(YpStringTest, SubStrings) {
    const YpString s("abcdef");
    // The end index is inclusive and -1 means up to the last character, so 1 to 3 gives "bcd". A
    // negative start counts as 0, an end past the text is cut, and a start behind the end selects
    // nothing.
    struct Case {
        int start, end;
        const char* sub;
        const char* afterDelete;
    } cases[] = {
        {2, -1, "cdef", "ab"}, {1, 3, "bcd", "aef"}, {1, 2, "bc", "adef"},  {3, -1, "def", "abc"},
        {0, 99, "abcdef", ""}, {6, 7, "", "abcdef"}, {-2, 1, "ab", "cdef"}, {4, 2, "", "abcdef"},
    };
    for (const Case& c : cases) {
        YpString sub;
        s.getSubString(sub, c.start, c.end);
        EXPECT_EQ(sub, c.sub) << c.start << "," << c.end;
        YpString cut(s);
        cut.deleteSubString(c.start, c.end);
        EXPECT_EQ(cut, c.afterDelete) << c.start << "," << c.end;
    }
    YpString longText(std::string(40, 'k').c_str());
    longText.deleteSubString(5, -1);
    EXPECT_EQ(longText, "kkkkk");
    // Cutting 40 characters to 5 brings the text back from the heap.
    EXPECT_TRUE(isInline(longText));
}

TEST(YpStringTest, ComparisonsIndentAndEmptying) {
    YpString s("abc");
    EXPECT_TRUE(s == "abc");
    // Null equals no text here, though assigning null gives an empty string.
    EXPECT_FALSE(s == nullptr);
    EXPECT_TRUE(s != nullptr);
    EXPECT_TRUE(s != "abd");
    s.makeIndent(4);
    EXPECT_EQ(s, "    ");
    s.makeIndent(-1);
    EXPECT_EQ(s, "");
    s = std::string(50, 'h').c_str();
    s.makeEmpty();
    EXPECT_EQ(s, "");
    EXPECT_TRUE(isInline(s));
    s = std::string(50, 'h').c_str();
    s.freeBuffer(1);
    EXPECT_EQ(s, "");
    // After freeBuffer the string must still be usable as an empty one, also as the source of a
    // copy.
    YpString copy(s);
    EXPECT_EQ(copy, "");
}

}  // namespace
