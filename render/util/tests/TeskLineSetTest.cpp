/*
 * Checks how prepare() splits an index list into a table of polylines and when it leaves colours
 * out. The fixture holds its own reference to a point array and a colour array, and the tests vary
 * the indices and array sizes around them. Bad coordinate indices make prepare() fail, while bad
 * colours only leave getColorTable() null.
 */
#include <renderutil/TeskLineSet.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class TestLineSet : public TeskLineSet {
public:
    bool draw(TeskView*) override { return true; }
};

struct Fixture {
    TestLineSet* lines = new TestLineSet;
    TeskCoordArray* coords = new TeskCoordArray;
    TeskColorArray* colors = new TeskColorArray;
    // Four points make 0 to 3 the valid indices; the positions themselves play no part.
    std::vector<float> points = std::vector<float>(3 * 4, 0.0f);
    std::vector<float> rgb = std::vector<float>(3 * 4, 1.0f);
    Fixture() {
        coords->setData(points.data(), 4);
        lines->setCoords(coords);
    }
    ~Fixture() {
        lines->release();
        coords->release();
        colors->release();
    }
    std::vector<int32_t> table() const {
        const int32_t* t = lines->getPolylineTable();
        // Copies exactly seven entries, so it fits only tables at least that long.
        return std::vector<int32_t>(t, t + 7);
    }
};

}  // namespace

TEST(TeskLineSetTest, PolylineTable) {
    Fixture f;
    int32_t index[] = {0, 1, 2, -1, 2, 3};
    f.lines->setCoordIndex(index, 6);
    ASSERT_TRUE(f.lines->prepare());
    EXPECT_EQ(f.lines->getPolylineCount(), 2);
    // A polyline is stored as its point count followed by its indices: 3 before 0, 1, 2, then 2
    // before 2, 3.
    EXPECT_EQ(f.table(), (std::vector<int32_t>{3, 0, 1, 2, 2, 2, 3}));
    // A trailing terminator closes the same two polylines.
    int32_t closed[] = {0, 1, 2, -1, 2, 3, -1};
    f.lines->setCoordIndex(closed, 7);
    ASSERT_TRUE(f.lines->prepare());
    EXPECT_EQ(f.lines->getPolylineCount(), 2);
    EXPECT_EQ(f.table(), (std::vector<int32_t>{3, 0, 1, 2, 2, 2, 3}));
}

TEST(TeskLineSetTest, OutOfRangeIndexRefusedUntilChanged) {
    Fixture f;
    int32_t index[] = {0, 1, 4};
    f.lines->setCoordIndex(index, 3);
    EXPECT_FALSE(f.lines->prepare());
    EXPECT_FALSE(f.lines->prepare());
    // The list is edited in place, where the line set is not told of it, so the earlier refusal
    // stands.
    index[2] = 3;
    EXPECT_FALSE(f.lines->prepare());  // no setter called: still refused
    f.lines->setCoordIndex(index, 3);
    EXPECT_TRUE(f.lines->prepare());
    // No data or no indices: nothing to draw.
    f.lines->setCoordIndex(index, 0);
    EXPECT_FALSE(f.lines->prepare());
}

TEST(TeskLineSetTest, ShrunkArrayIsCheckedAgain) {
    Fixture f;
    int32_t index[] = {0, 1, 2, 3};
    f.lines->setCoordIndex(index, 4);
    ASSERT_TRUE(f.lines->prepare());
    // The player gives the array fewer points without telling the line set.
    f.coords->setData(f.points.data(), 3);
    // Index 3 needs four points, so the earlier success must not be reused.
    EXPECT_FALSE(f.lines->prepare());
}

TEST(TeskLineSetTest, PerVertexColoursMustCoverTheIndices) {
    Fixture f;
    int32_t index[] = {0, 1, 2, 3};
    f.lines->setCoordIndex(index, 4);
    f.lines->setFlags(TESK_LINE_COLOR_PER_VERTEX, TESK_LINE_COLOR_PER_VERTEX);
    f.colors->setData(f.rgb.data(), 3);
    f.lines->setColors(f.colors);
    ASSERT_TRUE(f.lines->prepare());
    // Three colours do not reach index 3. The lines can still be drawn, just without colours.
    EXPECT_EQ(f.lines->getColorTable(), nullptr);
    f.colors->setData(f.rgb.data(), 4);
    f.lines->setColors(f.colors);
    ASSERT_TRUE(f.lines->prepare());
    ASSERT_NE(f.lines->getColorTable(), nullptr);
    // Entry 0 holds the count, 4, so the last of the four colour indices is entry 4.
    EXPECT_EQ(f.lines->getColorTable()[4], 3);

    // A colour index list shorter than the coordinate list, or with a
    // negative entry against a vertex, switches colours off.
    int32_t shortList[] = {0, 1, 2};
    f.lines->setColors(f.colors);
    f.lines->setColorIndex(shortList, 3);
    ASSERT_TRUE(f.lines->prepare());
    EXPECT_EQ(f.lines->getColorTable(), nullptr);
    int32_t negative[] = {0, -1, 2, 3};
    f.lines->setColors(f.colors);
    f.lines->setColorIndex(negative, 4);
    ASSERT_TRUE(f.lines->prepare());
    EXPECT_EQ(f.lines->getColorTable(), nullptr);
}

TEST(TeskLineSetTest, PerPolylineColours) {
    Fixture f;
    int32_t index[] = {0, 1, -1, 2, 3};
    f.lines->setCoordIndex(index, 5);
    f.colors->setData(f.rgb.data(), 2);
    f.lines->setColors(f.colors);
    ASSERT_TRUE(f.lines->prepare());
    ASSERT_NE(f.lines->getColorTable(), nullptr);
    // Without a colour index, polyline 1 takes colour 1.
    EXPECT_EQ(f.lines->getColorTable()[1], 1);
    int32_t colorIndex[] = {1, 2};
    f.lines->setColorIndex(colorIndex, 2);
    ASSERT_TRUE(f.lines->prepare());
    EXPECT_EQ(f.lines->getColorTable(), nullptr);  // 2 is not below the count
}

TEST(TeskLineSetTest, SettingTheSameArrayKeepsItAlive) {
    Fixture f;
    // One reference is the fixture's and one the line set's; setting the same array again must
    // neither add nor drop one.
    EXPECT_EQ(f.coords->getRefCount(), 2);
    f.lines->setCoords(f.coords);
    EXPECT_EQ(f.coords->getRefCount(), 2);
    f.lines->releaseArrays();
    // The fixture's own reference remains, for its destructor to release.
    EXPECT_EQ(f.coords->getRefCount(), 1);
}
