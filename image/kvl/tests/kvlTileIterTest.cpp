/*
 * Checks which page origins and how many pages a kvlTileIter yields for a tile, a page size and an
 * optional channel selection. The tests build an iterator, drain it with walk() and compare the
 * recorded origins with literal lists or values. more() both tests and advances, so the position
 * getters are read only after it has returned true.
 */
#include <kvl/kvlTileIter.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Origins = std::vector<std::array<int32_t, 4>>;

// Takes the iterator by reference and leaves it exhausted; a second walk yields pages again only
// after a change such as setTile or setPageSize.
Origins walk(kvlTileIter& it) {
    Origins out;
    while (it.more()) out.push_back({it.getX(), it.getY(), it.getZ(), it.getC()});
    return out;
}

}  // namespace

// Tiles are written x, y, width, height, z, depth. The first tile covers x 10 to 29, so pages of
// 16 start at 0 and 16 when aligned, and at 10 and 26 when they start from the tile itself.
TEST(kvlTileIterTest, Walks) {
    const int32_t only2[] = {2};
    const int32_t zeroAndTwo[] = {0, 2};
    struct Case {
        const char* name;
        kvlTile3D tile;
        kvlSize page;
        int32_t chans;
        const int32_t* list;
        int32_t listLen;
        int32_t unaligned;
        Origins expected;
        int32_t count;
    } cases[] = {
        {"aligned",
         {10, 0, 20, 5, 0, 1},
         {16, 16, 1, 3},
         3,
         nullptr,
         0,
         0,
         {{0, 0, 0, 0}, {16, 0, 0, 0}},
         2},
        {"unaligned",
         {10, 0, 20, 5, 0, 1},
         {16, 16, 1, 3},
         3,
         nullptr,
         0,
         1,
         {{10, 0, 0, 0}, {26, 0, 0, 0}},
         2},
        {"channel list", {0, 0, 4, 4, 0, 1}, {4, 4, 1, 1}, 3, only2, 1, 0, {{0, 0, 0, 2}}, 1},
        {"skipped channel pages still count",
         {0, 0, 4, 4, 0, 1},
         {4, 4, 1, 1},
         3,
         zeroAndTwo,
         2,
         0,
         {{0, 0, 0, 0}, {0, 0, 0, 2}},
         3},
        {"x fastest, then y, z",
         {0, 0, 8, 8, 0, 2},
         {4, 8, 1, 3},
         3,
         nullptr,
         0,
         0,
         {{0, 0, 0, 0}, {4, 0, 0, 0}, {0, 0, 1, 0}, {4, 0, 1, 0}},
         4},
        {"empty tile", {0, 0, 0, 4, 0, 1}, {4, 4, 1, 1}, 1, nullptr, 0, 0, {}, 0},
        {"zero page", {0, 0, 4, 4, 0, 1}, {0, 4, 1, 1}, 1, nullptr, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        kvlConfig config(kvlUChar, kvlInterleaved, c.listLen, c.list, 0, kvlOrientation(0));
        kvlTileIter it(c.tile, c.page, c.chans, c.list ? &config : nullptr, c.unaligned);
        // The count is of pages in the grid, not of stops: channels 0 and 2 of three one-channel
        // pages give two origins but a count of 3.
        EXPECT_EQ(it.getCount(), c.count) << c.name;
        EXPECT_EQ(walk(it), c.expected) << c.name;
        EXPECT_FALSE(it.more()) << c.name;
    }
}

// A border of 2 on each side leaves a page of 16 a step of 16 - 2 * 2 = 12. The page whose
// interior starts at 0 has its origin at -2, and the walk begins one step earlier, at -14.
TEST(kvlTileIterTest, BorderMovesTheFirstPageBackOneStep) {
    kvlTileIter it({0, 0, 20, 4, 0, 1}, {16, 4, 1, 1}, 1, nullptr, 0);
    it.setPageBorder({2, 0, 0}, 1);
    Origins pages = walk(it);
    // Stops the test before the indexing below if fewer than two pages came out.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0][0], -14);
    EXPECT_EQ(pages[1][0], -2);
    EXPECT_EQ(it.getCount(), int32_t(pages.size()));
}

// With no channel list, the configuration's count of 2 and offset of 1 select channels 1 and 2.
TEST(kvlTileIterTest, ConfigurationChoosesTheChannels) {
    kvlConfig two(kvlUChar, kvlInterleaved, 2, nullptr, 1, kvlOrientation(0));
    kvlTileIter it({0, 0, 2, 2, 0, 1}, {2, 2, 1, 1}, 3, &two, 0);
    EXPECT_EQ(walk(it), (Origins{{0, 0, 0, 1}, {0, 0, 0, 2}}));
}

// The walk is left on its second page, at x = 4, so the origins after setTile show that it starts
// over instead of continuing.
TEST(kvlTileIterTest, ChangesRestartTheWalk) {
    kvlTileIter it({0, 0, 8, 1, 0, 1}, {4, 1, 1, 1}, 1, nullptr, 0);
    ASSERT_TRUE(it.more());
    ASSERT_TRUE(it.more());
    EXPECT_EQ(it.getX(), 4);
    it.setTile({0, 0, 4, 1, 0, 1}, 1, nullptr, 0);
    EXPECT_EQ(walk(it), (Origins{{0, 0, 0, 0}}));
    it.setPageSize({2, 1, 1, 1});
    EXPECT_EQ(walk(it), (Origins{{0, 0, 0, 0}, {2, 0, 0, 0}}));
    // This constructor takes no page size, so setPageSize has to come before the count means
    // anything.
    kvlTileIter later({0, 0, 3, 1, 0, 1}, 1, nullptr, 0);
    later.setPageSize({3, 1, 1, 1});
    EXPECT_EQ(later.getCount(), 1);
}
