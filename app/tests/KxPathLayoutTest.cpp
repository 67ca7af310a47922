/*
 * Checks the arithmetic that spreads assets along a path, using plain numbers and no document or
 * scene. Spans go in with a mode, a path length and a closed flag, and the centres come back as
 * fractions of that length. Most cases share three spans that are 6 long in total, so each
 * expected value can be worked out by hand. Sorting is tested apart from placing, and the shared
 * spans are already in order.
 */
#include <app/KxPathLayout.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Three assets 1, 2 and 3 long, centred, left to right.
std::vector<KxPathLayoutSpan> threeSpans() {
    // Each span holds a position, then the extent before and after it. End to end they need 6, but
    // at their present distances they reach from -0.5 to 9.5, which is 10.
    return {{0.0f, 0.5f, 0.5f}, {3.0f, 1.0f, 1.0f}, {8.0f, 1.5f, 1.5f}};
}

struct LayoutRow {
    const char* name;
    KxPathLayoutMode mode;
    float length;
    bool closed;
    // Fractions of the path length, written as distance over length so the distance stays
    // readable.
    std::vector<float> expected;
};

TEST(KxPathLayoutTest, PlacesCentresByMode) {
    const float sixth = 1.0f / 6.0f;
    const LayoutRow rows[] = {
        // gap (12 - 6) / 2 / 12 = 0.25; the last ends at t = 1
        {"open evenly",
         KxPathLayoutMode::distribute,
         12,
         false,
         {0.5f / 12, 5.0f / 12, 10.5f / 12}},
        // gap 6 / 3 / 12 = 1/6: the last gap runs round to the start
        {"closed evenly",
         KxPathLayoutMode::distribute,
         12,
         true,
         {0.5f / 12, 2.0f / 12 + sixth, 4.5f / 12 + 2 * sixth}},
        {"packed", KxPathLayoutMode::pack, 12, false, {0.5f / 12, 2.0f / 12, 4.5f / 12}},
        // present distances scaled to fractions, the first's back at 0
        {"keep spacing",
         KxPathLayoutMode::keepSpacing,
         12,
         false,
         {0.5f / 12, 3.5f / 12, 8.5f / 12}},
    };
    for (const LayoutRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<float> t;
        ASSERT_TRUE(kxPathLayoutFractions(row.mode, threeSpans(), row.length, row.closed, t));
        ASSERT_EQ(t.size(), row.expected.size());
        for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], row.expected[i], 1e-6f);
    }
    // The open case again in decimals: the last centre plus its half length, 10.5 + 1.5, comes to
    // exactly 12, the path's end.
    std::vector<float> t;
    ASSERT_TRUE(kxPathLayoutFractions(KxPathLayoutMode::distribute, threeSpans(), 12, false, t));
    EXPECT_NEAR(t[0], 0.0417f, 1e-4f);
    EXPECT_NEAR(t[1], 0.4167f, 1e-4f);
    EXPECT_NEAR(t[2], 0.875f, 1e-6f);
    EXPECT_NEAR(t[2] + 1.5f / 12, 1.0f, 1e-6f);
}

// The centre lies its own leading extent past the start, 2 / 10 = 0.2; the position 5 it had
// before plays no part.
TEST(KxPathLayoutTest, OneAssetStartsAtThePathStart) {
    std::vector<float> t;
    ASSERT_TRUE(
        kxPathLayoutFractions(KxPathLayoutMode::distribute, {{5.0f, 2.0f, 1.0f}}, 10, true, t));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_FLOAT_EQ(t[0], 0.2f);
}

TEST(KxPathLayoutTest, RefusesWhatDoesNotFitOrHasNoPath) {
    struct Row {
        const char* name;
        KxPathLayoutMode mode;
        float length;
    };
    // Each overfull length is just 0.1 short of what its mode needs: 6 for the extents alone, 10
    // when the present spacing is kept.
    const Row rows[] = {
        {"packed overfull", KxPathLayoutMode::pack, 5.9f},
        {"evenly overfull", KxPathLayoutMode::distribute, 5.9f},
        {"spacing overfull", KxPathLayoutMode::keepSpacing, 9.9f},
        // these used to divide by zero and place at NaN
        {"zero length", KxPathLayoutMode::distribute, 0.0f},
        {"zero length spacing", KxPathLayoutMode::keepSpacing, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts non-empty so that the check below proves a refusal clears the output.
        std::vector<float> t{1.0f};
        EXPECT_FALSE(kxPathLayoutFractions(row.mode, threeSpans(), row.length, false, t));
        EXPECT_TRUE(t.empty());
    }
    // exactly full fits
    std::vector<float> t;
    EXPECT_TRUE(kxPathLayoutFractions(KxPathLayoutMode::pack, threeSpans(), 6.0f, false, t));
}

// The second field serves as a tag. Both spans at 1 come first as 2, 4, then both at 2 as 1, 3, so
// ties keep their incoming order.
TEST(KxPathLayoutTest, SortKeepsSelectionOrderForEqualPositions) {
    std::vector<KxPathLayoutSpan> spans{{2, 1, 0}, {1, 2, 0}, {2, 3, 0}, {1, 4, 0}};
    kxSortPathLayoutSpans(spans);
    const float befores[] = {2, 4, 1, 3};
    for (size_t i = 0; i < spans.size(); ++i) EXPECT_EQ(spans[i].before, befores[i]) << i;
}

}  // namespace
