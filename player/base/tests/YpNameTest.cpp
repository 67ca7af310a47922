/*
 * Tests a table that keeps one entry per distinct text, so that equal names share the same
 * character pointer. Lookups go through a hash of shifted, XORed characters, which is checked
 * separately. The table can be freed and filled again, and several threads may add to it at once.
 */
#include <playerbase/YpName.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(YpNameTest, EqualTextsShareOneEntry) {
    // b is built at run time in its own buffer, so a match with a cannot come from the two sharing
    // one literal.
    YpName a("Transform"), b(std::string("Trans").append("form").c_str()), c("Group");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.getString(), b.getString());
    EXPECT_NE(a, c);
    EXPECT_EQ(YpName(), YpName(""));
    EXPECT_STREQ(YpName(nullptr).getString(), "");
}

TEST(YpNameTest, HashShiftsWrapAfterTwentyFour) {
    EXPECT_EQ(YpName::hashOf(""), 0u);
    EXPECT_EQ(YpName::hashOf("a"), 0x61u);
    // The first character is not shifted and the second is shifted by 5.
    EXPECT_EQ(YpName::hashOf("ab"), 0x61u ^ (0x62u << 5));
    // Sixth character is shifted by 1 (25 - 24); signed bytes widen with their sign.
    EXPECT_EQ(YpName::hashOf("\x01\x01\x01\x01\x01\x01"),
              1u ^ (1u << 5) ^ (1u << 10) ^ (1u << 15) ^ (1u << 20) ^ (1u << 1));
    EXPECT_EQ(YpName::hashOf("\xff"), 0xFFFFFFFFu);
}

TEST(YpNameTest, LongTextsAndFreeingTheTable) {
    const std::string huge(5000, 'n');
    YpName big(huge.c_str());
    EXPECT_EQ(std::string(big.getString()), huge);
    EXPECT_EQ(YpName(huge.c_str()), big);
    for (int i = 0; i < 2000; ++i) YpName(("name" + std::to_string(i)).c_str());  // several pools
    // Names made earlier are not read after this call; the next one is entered afresh.
    ypFreeNameTable();
    YpName again("Transform");
    EXPECT_STREQ(again.getString(), "Transform");
    ypFreeNameTable();
}

TEST(YpNameTest, ScenesInternNamesOnTheirOwnThreads) {
    std::vector<std::thread> threads;
    // The vectors have their full size before the threads start and each thread writes only its
    // own slot, so they need no lock.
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
        // Compares addresses, not characters: two entries with the same text would fail here.
        EXPECT_EQ(last[size_t(t)], field.getString()) << t;
        EXPECT_EQ(shared[size_t(t)], name.getString()) << t;
    }
}

}  // namespace
