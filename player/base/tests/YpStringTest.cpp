#include <playerbase/YpName.h>
#include <playerbase/YpString.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

bool isInline(const YpString& s) {
    const char* p = s.getString();
    const char* self = reinterpret_cast<const char*>(&s);
    return p >= self && p < self + sizeof(YpString);
}

TEST(YpString, ShortTextsStayInsideLongOnesMoveToTheHeapAndBack) {
    YpString s;
    EXPECT_EQ(s, "");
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

TEST(YpString, AssignAndAppendFromItsOwnText) {
    for (int length : {10, 60}) {
        YpString s(std::string(length - 6, 'a').append("bcdefg").c_str());
        s = s.getString() + 2;
        EXPECT_EQ(s.getLength(), length - 2);
        EXPECT_EQ(std::string(s.getString()).substr(length - 6), "defg");
    }
    YpString grow("0123456789");
    for (int i = 0; i < 4; ++i) grow.append(grow.getString());  // reallocates while reading itself
    EXPECT_EQ(grow.getLength(), 160);
    EXPECT_EQ(std::string(grow.getString()).substr(150), "0123456789");
}

TEST(YpString, AppendsGrowTheBuffer) {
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
    EXPECT_EQ(s.find('\0'), -1);
}

TEST(YpString, SubStrings) {
    const YpString s("abcdef");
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
    EXPECT_TRUE(isInline(longText));
}

TEST(YpString, ComparisonsIndentAndEmptying) {
    YpString s("abc");
    EXPECT_TRUE(s == "abc");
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
    YpString copy(s);
    EXPECT_EQ(copy, "");
}

TEST(YpName, EqualTextsShareOneEntry) {
    YpName a("Transform"), b(std::string("Trans").append("form").c_str()), c("Group");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.getString(), b.getString());
    EXPECT_NE(a, c);
    EXPECT_EQ(YpName(), YpName(""));
    EXPECT_STREQ(YpName(nullptr).getString(), "");
}

TEST(YpName, HashShiftsWrapAfterTwentyFour) {
    EXPECT_EQ(YpName::hashOf(""), 0u);
    EXPECT_EQ(YpName::hashOf("a"), 0x61u);
    EXPECT_EQ(YpName::hashOf("ab"), 0x61u ^ (0x62u << 5));
    // Sixth character is shifted by 1 (25 - 24); signed bytes widen with their sign.
    EXPECT_EQ(YpName::hashOf("\x01\x01\x01\x01\x01\x01"),
              1u ^ (1u << 5) ^ (1u << 10) ^ (1u << 15) ^ (1u << 20) ^ (1u << 1));
    EXPECT_EQ(YpName::hashOf("\xff"), 0xFFFFFFFFu);
}

TEST(YpName, LongTextsAndFreeingTheTable) {
    const std::string huge(5000, 'n');
    YpName big(huge.c_str());
    EXPECT_EQ(std::string(big.getString()), huge);
    EXPECT_EQ(YpName(huge.c_str()), big);
    for (int i = 0; i < 2000; ++i) YpName(("name" + std::to_string(i)).c_str());  // several pools
    ypFreeNameTable();
    YpName again("Transform");
    EXPECT_STREQ(again.getString(), "Transform");
    ypFreeNameTable();
}

TEST(YpNameTest, ScenesInternNamesOnTheirOwnThreads) {
    std::vector<std::thread> threads;
    std::vector<const char*> shared(4), last(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &shared, &last] {
            for (int i = 0; i < 500; ++i) YpName(("field" + std::to_string(i)).c_str());
            last[size_t(t)] = YpName("field499").getString();
            shared[size_t(t)] = YpName("shared").getString();
        });
    }
    for (auto& thread : threads) thread.join();
    // Every thread found or made the one entry that a later lookup finds.
    const YpName field("field499"), name("shared");
    EXPECT_STREQ(field.getString(), "field499");
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(last[size_t(t)], field.getString()) << t;
        EXPECT_EQ(shared[size_t(t)], name.getString()) << t;
    }
}

}  // namespace
