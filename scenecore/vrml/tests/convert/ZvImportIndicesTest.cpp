/*
 * Checks the functions that turn counts, strips and meshes into index lists closed by -1, and the
 * one that repairs a list in place. Whole lists are compared, and in the table tests SCOPED_TRACE
 * names the failing case.
 */
#include <scenecore/ZvImportIndices.h>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using Indices = std::vector<int32_t>;

TEST(ZvImportIndicesTest, CoordIndexFromCounts) {
    struct Case {
        const char* name;
        Indices counts;
        int32_t startIndex, coordCount;
        Indices expected;
    };
    // Faces take consecutive indices from startIndex. For counts 2, 2, 2 with three coordinates
    // the first face is 0 1, the second is cut to 2 alone, and the third finds nothing left and is
    // dropped.
    const Case cases[] = {
        {"faces after the start index", {3, 4}, 2, 9, {2, 3, 4, -1, 5, 6, 7, 8, -1}},
        {"-1 takes the rest", {-1}, 0, 5, {0, 1, 2, 3, 4, -1}},
        {"no counts is one face of everything", {}, 0, 3, {0, 1, 2, -1}},
        {"a huge count is cut to the coordinates", {2000000000}, 0, 4, {0, 1, 2, 3, -1}},
        {"faces past the coordinates are left out", {2, 2, 2}, 0, 3, {0, 1, -1, 2, -1}},
        {"no coordinates, no faces", {3}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZvImportIndices::fromCounts(c.counts, c.startIndex, c.coordCount), c.expected);
    }
}

TEST(ZvImportIndicesTest, StripsAndMeshes) {
    // Five vertices give three triangles; every second one swaps its first two indices, 2 1 3 and
    // not 1 2 3, so all wind the same way.
    EXPECT_EQ(ZvImportIndices::fromStrips({5}, 0, 5),
              (Indices{0, 1, 2, -1, 2, 1, 3, -1, 2, 3, 4, -1}));
    EXPECT_EQ(ZvImportIndices::fromStrips({INT32_MAX}, 0, 3), (Indices{0, 1, 2, -1}));
    EXPECT_EQ(ZvImportIndices::triangulateStrips({0, 1, 2, 3, -1, 4, 5, 6}),
              (Indices{0, 1, 2, -1, 2, 1, 3, -1, 4, 5, 6, -1}));
    const Indices mesh = {0, 2, 3, 1, -1, 2, 4, 5, 3, -1};
    // Three rows of two vertices are numbered row by row, so the first quad runs 0 2 3 1. One
    // coordinate fewer than the six needed gives no quads at all, not a cut mesh.
    EXPECT_EQ(ZvImportIndices::fromQuadMesh(3, 2, 6), mesh);
    EXPECT_EQ(ZvImportIndices::fromQuadMesh(3, 2, 5), Indices{});
    // rows × columns beyond 32 bits must not wrap into a small product.
    EXPECT_EQ(ZvImportIndices::fromQuadMesh(65536, 65537, 200), Indices{});
    EXPECT_EQ(ZvImportIndices::fromQuadMesh(1, 5, 5), Indices{});
}

TEST(ZvImportIndicesTest, RepairOfIndexLists) {
    struct Case {
        const char* name;
        Indices list;
        int32_t values;
        bool perVertex;
        Indices coordIndex;
        int32_t faces;
        Indices expected;
        bool shortList, clamped, repaired;
    };
    const Case cases[] = {
        {"per face values beyond the last are clamped",
         {0, 1, 2},
         2,
         false,
         {},
         3,
         {0, 1, 1},
         false,
         true,
         false},
        {"a short list repeats", {0, 1}, 2, false, {}, 4, {0, 1, 0, 1}, true, false, false},
        {"per vertex ends move to coordIndex",
         {0, 1, 2, 3, 4},
         5,
         true,
         {0, 1, 2, -1, 3},
         0,
         {0, 1, 2, -1, 4},
         false,
         false,
         true},
        {"a stray end becomes 0", {0, -1, 1}, 2, true, {0, 1, 2}, 0, {0, 0, 1}, false, false, true},
        {"an empty list stays empty", {}, 3, true, {0, 1, 2, -1}, 1, {}, false, false, false},
        {"a valid list is unchanged", {1, 0}, 2, false, {}, 2, {1, 0}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // repair changes the list it is given, so the const case is copied. Two entries for four
        // faces become 0 1 0 1; with two values an index 2 is clamped to 1; per vertex, a -1 in
        // coordIndex at position 3 replaces what the list held there.
        Indices list = c.list;
        const ZvImportIndices::Repair result =
            ZvImportIndices::repair(list, c.values, c.perVertex, c.coordIndex, c.faces);
        EXPECT_EQ(list, c.expected);
        EXPECT_EQ(result.shortList, c.shortList);
        EXPECT_EQ(result.clamped, c.clamped);
        EXPECT_EQ(result.repaired, c.repaired);
    }
}
