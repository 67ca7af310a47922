// Point sampling of the zoom resampler, which both builds carry.

#include <imagebase/YpZoom.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A source whose value at (x, y, channel) is 100 y + 10 x + channel, and
// which counts the rows read.
struct Source {
    // The tests initialise this struct by position, as in {3, 1, 1, {}}, so the order of the
    // fields matters.
    int width, height, components;
    std::vector<int> reads;
    // No row has index -1, so reads succeed unless a test sets this.
    int failAt = -1;
};

int32_t readSource(uint16_t* row, int32_t index, void* data) {
    auto* s = static_cast<Source*>(data);
    // The index is recorded before the failure check, so a failed read is counted too.
    s->reads.push_back(index);
    if (index == s->failAt) return -1;
    for (int x = 0; x < s->width; ++x)
        for (int c = 0; c < s->components; ++c)
            row[x * s->components + c] = uint16_t(100 * index + 10 * x + c);
    return 0;
}

// Zooms the whole target into one row-major buffer with channels interleaved. The caller keeps the
// source, so it can check the reads afterwards.
std::vector<uint16_t> zoomAll(Source& source, int targetWidth, int targetHeight) {
    YpZoom* zoom =
        newZoom(uint16_t(source.width), uint16_t(source.height), uint16_t(targetWidth),
                uint16_t(targetHeight), 0, 255, readSource, source.components, YpZoomPoint, 0.5f);
    // ASSERT_NE needs a function returning void, so the loop below tests zoom itself.
    EXPECT_NE(zoom, nullptr);
    std::vector<uint16_t> out(size_t(targetWidth * targetHeight * source.components));
    for (int r = 0; zoom && r < targetHeight; ++r)
        EXPECT_EQ(zoomRow(zoom, out.data() + r * targetWidth * source.components, r, &source), 0);
    freeZoom(zoom);
    return out;
}

}  // namespace

TEST(YpZoomTest, PointSamplingPicksTheSampleUnderEachCentre) {
    Source narrow{3, 1, 1, {}};
    // Target centres map to (0 + 0.5) * 3 / 2 = 0.75 and 2.25, which lie in samples 0 and 2.
    EXPECT_EQ(zoomAll(narrow, 2, 1), (std::vector<uint16_t>{0, 20}));
    Source wide{2, 1, 1, {}};
    // The centres fall at 0.33, 1.0 and 1.67; one exactly on a boundary takes the upper sample.
    EXPECT_EQ(zoomAll(wide, 3, 1), (std::vector<uint16_t>{0, 10, 10}));

    // Rows the same way, channels kept together.
    Source tall{1, 3, 2, {}};
    EXPECT_EQ(zoomAll(tall, 1, 2), (std::vector<uint16_t>{0, 1, 200, 201}));
    EXPECT_EQ(tall.reads, (std::vector<int>{0, 2}));
}

TEST(YpZoomTest, EqualSizesCopyAndReadEachRowOnce) {
    Source s{3, 4, 2, {}};
    std::vector<uint16_t> out = zoomAll(s, 3, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(out[size_t((y * 3 + x) * 2 + c)], 100 * y + 10 * x + c);
    EXPECT_EQ(s.reads, (std::vector<int>{0, 1, 2, 3}));
}

TEST(YpZoomTest, RepeatedRowsAndFailingReaders) {
    Source s{2, 2, 1, {}};
    YpZoom* zoom = newZoom(2, 2, 2, 4, 0, 255, readSource, 1, YpZoomPoint, 0.5f);
    ASSERT_NE(zoom, nullptr);
    uint16_t row[2];
    EXPECT_EQ(zoomRow(zoom, row, 0, &s), 0);
    EXPECT_EQ(zoomRow(zoom, row, 0, &s), 0);
    EXPECT_EQ(zoomRow(zoom, row, 1, &s), 0);  // the same source row
    // Four target rows over two source rows put centres 0.25 and 0.75 both in row 0, so three
    // calls cost one read.
    EXPECT_EQ(s.reads, (std::vector<int>{0}));
    EXPECT_EQ(zoomRow(zoom, row, 4, &s), -1);  // no such target row
    // Resetting drops the held row, so the same target row is read again.
    resetZoom(zoom);
    EXPECT_EQ(zoomRow(zoom, row, 0, &s), 0);
    EXPECT_EQ(s.reads.size(), 2u);
    freeZoom(zoom);

    Source failing{2, 2, 1, {}, 0};
    zoom = newZoom(2, 2, 1, 1, 0, 255, readSource, 1, YpZoomPoint, 0.5f);
    ASSERT_NE(zoom, nullptr);
    zoomError = 0;
    // The single target row has its centre at 0.5 * 2 = 1.0, so source row 1 is the one requested.
    failing.failAt = 1;
    EXPECT_EQ(zoomRow(zoom, row, 0, &failing), -1);
    EXPECT_EQ(zoomError, YpZoomReadFailed);
    freeZoom(zoom);
}

TEST(YpZoomTest, KindsOfThisBuild) {
    EXPECT_EQ(newZoom(0, 2, 2, 2, 0, 255, readSource, 1, YpZoomPoint, 0.5f), nullptr);
    EXPECT_EQ(newZoom(2, 2, 2, 2, 0, 255, nullptr, 1, YpZoomPoint, 0.5f), nullptr);
    EXPECT_EQ(newZoom(2, 2, 2, 2, 0, 255, readSource, 6, 6, 0.5f), nullptr);
    YpZoom* box = newZoom(4, 4, 2, 2, 0, 255, readSource, 1, YpZoomBox, 0.5f);
#ifdef YP_AUTHORING_BUILD
    EXPECT_NE(box, nullptr);
#else
    EXPECT_EQ(box, nullptr);
#endif
    // Without YP_AUTHORING_BUILD box is null here, so freeZoom must accept null.
    freeZoom(box);
}
