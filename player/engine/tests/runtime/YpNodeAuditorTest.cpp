/*
 * Checks that a node's holder list keeps one entry for each add, duplicates included, and gives
 * the entries back in order.
 */
#include <playercore/YpNodeAuditor.h>

#include <gtest/gtest.h>

namespace {

TEST(YpNodeAuditorTest, HolderListGrowsIntoAListAndShrinksBack) {
    YpNodeAuditor node, a, b, c;
    EXPECT_EQ(node.getNumHolders(), 0);
    node.addHolder(&a);
    EXPECT_EQ(node.getHolder(0), &a);
    node.removeHolder(&b);  // not the one held
    EXPECT_EQ(node.getNumHolders(), 1);
    node.addHolder(&b);
    node.addHolder(&c);
    node.addHolder(&b);
    EXPECT_EQ(node.getNumHolders(), 4);
    // Of a, b, c, b the first b goes, which leaves a, c, b.
    node.removeHolder(&b);
    EXPECT_EQ(node.getHolder(1), &c);
    EXPECT_EQ(node.getHolder(2), &b);
    EXPECT_EQ(node.getHolder(3), nullptr);
    for (auto* h : {&a, &c, &b}) node.removeHolder(h);
    EXPECT_EQ(node.getNumHolders(), 0);
}

}  // namespace
