// The texture manager of the authoring build.

#include <imageload/YpTextureManager.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Opens the protected parts for the tests.
class Manager : public YpTextureManager {
public:
    using YpTextureManager::getTextureSize;
    using YpTextureManager::YpTextureManager;
    int16_t slots() const { return capacity; }
};

YpTextureInfo* recordOf(int32_t w, int32_t h) {
    auto* data = static_cast<unsigned char*>(std::malloc(size_t(w * h)));
    return new YpTextureInfo{w, h, 1, 1, 0, 1, data, 0};
}

}  // namespace

TEST(YpTextureManagerTest, FittedSizes) {
    Manager m;
    const struct {
        uint32_t in, out;
    } cases[] = {{0, 32},    {1, 2},      {20, 32},   {48, 64},  {100, 128},
                 {300, 256}, {1000, 256}, {512, 512}, {96, 128}, {33, 32}};
    for (auto c : cases) EXPECT_EQ(m.getTextureSize(c.in), c.out) << c.in;

    // A minimum of 0 or a huge maximum end the search all the same.
    Manager odd(4, 0, 0xffffffffu);
    EXPECT_EQ(odd.getTextureSize(3), 4u);
    EXPECT_EQ(odd.getTextureSize(0xfffffff0u), 0xffffffffu);
}

TEST(YpTextureManagerTest, ImagesAreFittedAndTaken) {
    Manager m;
    std::vector<unsigned char> pixels(100 * 48 * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 13 + i / 300);
    YpImage image(1, pixels.data(), 100, 48, YpRGB, 1);
    ASSERT_EQ(m.addTexture(&image), 0);
    YpTextureInfo* t = m.getTexture(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 128);
    EXPECT_EQ(t->height, 64);
    EXPECT_EQ(t->components, 3);
    EXPECT_EQ(t->format, 3);
    EXPECT_EQ(t->name, 0u);
    EXPECT_EQ(t->data, image.data);
    EXPECT_EQ(image.keepData, 1);

    // A power of two stays, even past the maximum; a caller's buffer is copied.
    std::vector<unsigned char> big(512 * 512, 7);
    YpImage square(1, big.data(), 512, 512, YpLuminance, 0);
    ASSERT_EQ(m.addTexture(&square), 1);
    EXPECT_EQ(m.getTexture(1)->width, 512);
    EXPECT_NE(m.getTexture(1)->data, big.data());
    EXPECT_EQ(m.getTexture(1)->data[1000], 7);

    // An empty image cannot be resized.
    YpImage empty;
    EXPECT_EQ(m.addTexture(&empty), -1);
    EXPECT_EQ(m.addTexture(static_cast<YpImage*>(nullptr)), -1);
}

TEST(YpTextureManagerTest, HandlesSlotsAndGrowth) {
    Manager m;
    EXPECT_EQ(m.addTexture(recordOf(2, 2)), 0);
    EXPECT_EQ(m.addTexture(recordOf(2, 2)), 1);
    EXPECT_EQ(m.addTexture(recordOf(2, 2)), 2);
    m.getTexture(1)->name = 42;
    EXPECT_EQ(m.getName(1), 42u);
    m.removeTexture(0);
    EXPECT_EQ(m.getTexture(0), nullptr);
    EXPECT_EQ(m.addTexture(recordOf(4, 4)), 0);
    EXPECT_EQ(m.getSize(), 3);

    EXPECT_EQ(m.getTexture(-1), nullptr);
    EXPECT_EQ(m.getTexture(m.slots()), nullptr);
    m.removeTexture(-1);
    m.removeTexture(m.slots());
    EXPECT_EQ(m.getName(-1), 0u);

    for (int i = 3; i < 10; ++i) EXPECT_EQ(m.addTexture(recordOf(2, 2)), i);
    EXPECT_EQ(m.slots(), 10);
    EXPECT_EQ(m.addTexture(recordOf(2, 2)), 10);
    EXPECT_EQ(m.slots(), 20);
    EXPECT_EQ(m.getTexture(5)->width, 2);
}

TEST(YpTextureManagerTest, FullTablesRefuse) {
    Manager m(20000, 32, 256);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(m.addTexture(new YpTextureInfo{1, 1, 1, 1, 0, 1, nullptr, 0}), i);
    // Doubling would pass 32767 slots.
    YpTextureInfo* extra = new YpTextureInfo{1, 1, 1, 1, 0, 1, nullptr, 0};
    EXPECT_EQ(m.addTexture(extra), -1);
    delete extra;
}
