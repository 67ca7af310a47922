// The filtered kinds of the resampler (authoring build).

#include <imageload/YpZoom.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Rows {
    int width;
    std::vector<std::vector<uint16_t>> rows;
    std::vector<int> reads;
};

int32_t readRows(uint16_t* row, int32_t index, void* data) {
    auto* r = static_cast<Rows*>(data);
    r->reads.push_back(index);
    if (index < 0 || index >= int(r->rows.size())) return -1;
    for (int x = 0; x < r->width; ++x) row[x] = r->rows[size_t(index)][size_t(x)];
    return 0;
}

std::vector<std::vector<uint16_t>> zoomRows(Rows& source, int kind, int w, int h,
                                            const std::vector<int>& order) {
    YpZoom* zoom = newZoom(uint16_t(source.width), uint16_t(source.rows.size()), uint16_t(w),
                           uint16_t(h), 0, 255, readRows, 1, kind, 1.0f);
    EXPECT_NE(zoom, nullptr);
    std::vector<std::vector<uint16_t>> out(size_t(h), std::vector<uint16_t>(size_t(w), 0));
    for (int r : order) EXPECT_EQ(zoomRow(zoom, out[size_t(r)].data(), r, &source), 0);
    freeZoom(zoom);
    return out;
}

std::vector<int> ascending(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

}  // namespace

// Halving 6 x 2 to 3 x 1. The box takes each 2 x 2 block's mean, weighted
// 2048 : 2032 as the pre-integrated table gives it and rounded half up; the
// wider kinds weigh in the neighbours. The values were worked out from the
// weight lists apart from this implementation.
TEST(YpZoomFilterTest, HalvingGivesTheWeightedBlockMeans) {
    struct Case {
        const char* name;
        int kind;
        std::vector<uint16_t> expected;
    } cases[] = {
        {"box", YpZoomBox, {8, 142, 64}},
        {"triangle", YpZoomTriangle, {27, 116, 75}},
        {"gaussian", YpZoomGaussian, {29, 112, 76}},
    };
    Rows source{6, {{10, 21, 30, 30, 127, 0}, {0, 0, 255, 255, 0, 127}}, {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zoomRows(source, c.kind, 3, 1, {0})[0], c.expected);
    }
}

TEST(YpZoomFilterTest, EveryKindKeepsAFlatImageFlat) {
    Rows flat{5, std::vector<std::vector<uint16_t>>(7, std::vector<uint16_t>(5, 77)), {}};
    for (int kind = YpZoomBox; kind <= YpZoomGaussian; ++kind) {
        for (auto [w, h] : {std::pair{3, 4}, std::pair{9, 11}, std::pair{5, 7}}) {
            auto out = zoomRows(flat, kind, w, h, ascending(h));
            for (const auto& row : out)
                for (uint16_t v : row) ASSERT_EQ(v, 77) << kind << " " << w << "x" << h;
        }
    }
}

TEST(YpZoomFilterTest, OnlyTheCubicKindClamps) {
    // A hard edge enlarged, with the output range narrowed to 10 .. 200.
    Rows edge{4, {{0, 0, 255, 255}}, {}};
    auto run = [&](int kind) {
        YpZoom* zoom = newZoom(4, 1, 16, 1, 10, 200, readRows, 1, kind, 1.0f);
        EXPECT_NE(zoom, nullptr);
        std::vector<uint16_t> row(16);
        EXPECT_EQ(zoomRow(zoom, row.data(), 0, &edge), 0);
        freeZoom(zoom);
        return row;
    };
    const std::vector<uint16_t> cubic = run(YpZoomCubic);
    EXPECT_EQ(cubic.front(), 10);
    EXPECT_EQ(cubic.back(), 200);
    for (uint16_t v : cubic) {
        EXPECT_GE(v, 10);
        EXPECT_LE(v, 200);
    }
    const std::vector<uint16_t> triangle = run(YpZoomTriangle);
    EXPECT_EQ(triangle.front(), 0);
    EXPECT_EQ(triangle.back(), 255);

    // The cubic lobes overshoot a full-range edge; the values stay in 0 .. 255
    // instead of wrapping around 16 bits.
    YpZoom* zoom = newZoom(4, 1, 16, 1, 0, 255, readRows, 1, YpZoomCubic, 1.0f);
    std::vector<uint16_t> row(16);
    ASSERT_EQ(zoomRow(zoom, row.data(), 0, &edge), 0);
    freeZoom(zoom);
    for (uint16_t v : row) EXPECT_LE(v, 255);
}

TEST(YpZoomFilterTest, RowsInAnyOrderAndEachSourceRowOnce) {
    Rows ramp{3, {}, {}};
    for (int y = 0; y < 20; ++y)
        ramp.rows.push_back({uint16_t(y * 10), uint16_t(y * 10 + 1), uint16_t(y * 10 + 2)});
    for (int kind : {YpZoomTriangle, YpZoomGaussian}) {
        for (int h : {7, 45}) {
            ramp.reads.clear();
            auto up = zoomRows(ramp, kind, 3, h, ascending(h));
            std::vector<int> reads = ramp.reads;
            EXPECT_EQ(reads, ascending(20)) << kind << " " << h;
            const std::vector<int> order = ascending(h);
            const std::vector<int> down(order.rbegin(), order.rend());
            EXPECT_EQ(zoomRows(ramp, kind, 3, h, down), up) << kind << " " << h;
        }
    }
}

TEST(YpZoomFilterTest, FailuresOfSetupAndReading) {
    EXPECT_EQ(newZoom(4, 4, 2, 2, 0, 255, readRows, 1, 6, 0.5f), nullptr);
    EXPECT_EQ(newZoom(4, 4, 2, 2, 0, 255, readRows, 1, YpZoomBox, 0.0f), nullptr);

    Rows empty{2, {}, {}};
    YpZoom* zoom = newZoom(2, 3, 2, 3, 0, 255, readRows, 1, YpZoomBox, 0.5f);
    ASSERT_NE(zoom, nullptr);
    uint16_t row[2];
    zoomError = 0;
    EXPECT_EQ(zoomRow(zoom, row, 0, &empty), -1);
    EXPECT_EQ(zoomError, YpZoomReadFailed);
    freeZoom(zoom);
}
