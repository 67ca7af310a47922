/*
 * Exercises the array through the typed wrapper and the raw base: growth, append, shrink,
 * regrowth, clearing and refused sizes.
 */
#include <portcontainer/KqrArrayBase.h>

#include <gtest/gtest.h>

TEST(KqrArrayBaseTest, GrowZeroesShrinkKeepsStorage) {
    KqrArray<int> a;
    EXPECT_EQ(a.getCount(), 0);
    ASSERT_TRUE(a.grow(3));
    EXPECT_EQ(a[0] + a[1] + a[2], 0);
    a[1] = 7;
    ASSERT_TRUE(a.append(9));
    EXPECT_EQ(a.getCount(), 4);
    EXPECT_EQ(a[1], 7);
    EXPECT_EQ(a[3], 9);
    a.shrink(2);
    EXPECT_EQ(a.getCount(), 2);
    // Index 2 still lies inside the storage, but at checks against the count, which is now 2.
    EXPECT_EQ(a.at(2), nullptr);
    ASSERT_TRUE(a.grow(3));
    EXPECT_EQ(a[2], 0);      // regrown elements are zero again
    EXPECT_TRUE(a.grow(1));  // smaller count: unchanged
    EXPECT_EQ(a.getCount(), 3);
    a.clear();
    EXPECT_EQ(a.getCount(), 0);
    EXPECT_EQ(a.getData(), nullptr);
}

TEST(KqrArrayBaseTest, RefusesNegativeSizes) {
    KqrArrayBase a(8);
    EXPECT_FALSE(a.grow(-1));
    EXPECT_EQ(a.getCount(), 0);
    EXPECT_EQ(a.at(-1), nullptr);
}
