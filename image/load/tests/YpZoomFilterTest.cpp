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

TEST(YpZoomFilterTest, WeightListsAverageWithHalfUpRounding) {
    // Halving with a box: each target is close to the mean of a 2 x 2 block,
    // and exactly the integer weighted sum of the lists, columns then rows.
    Rows source{4, {{10, 21, 30, 30}, {0, 0, 255, 255}}, {}};
    YpZoom* zoom = newZoom(4, 2, 2, 1, 0, 255, readRows, 1, YpZoomBox, 1.0f);
    ASSERT_NE(zoom, nullptr);
    auto apply = [](const YpZoomContrib& c, auto value) {
        int64_t sum = c.offset;
        for (int k = 0; k < c.count; ++k) sum += int64_t(c.weights[k]) * value(k);
        return int32_t(sum / c.total);
    };
    const double means[2] = {(10 + 21 + 0 + 0) / 4.0, (30 + 30 + 255 + 255) / 4.0};
    std::vector<uint16_t> row(2);
    ASSERT_EQ(zoomRow(zoom, row.data(), 0, &source), 0);
    for (int x = 0; x < 2; ++x) {
        const YpZoomContrib& h = zoom->horizontal[x];
        const YpZoomContrib& v = zoom->vertical[0];
        int32_t sum = 0;
        for (int k = 0; k < h.count; ++k) sum += h.weights[k];
        EXPECT_EQ(h.total, sum);
        EXPECT_EQ(h.offset, sum / 2);
        const int32_t expected = apply(v, [&](int k) {
            return apply(
                h, [&](int j) { return source.rows[size_t(v.first + k)][size_t(h.first + j)]; });
        });
        EXPECT_EQ(row[size_t(x)], expected) << x;
        EXPECT_NEAR(row[size_t(x)], means[x], 1.0) << x;
    }
    freeZoom(zoom);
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
