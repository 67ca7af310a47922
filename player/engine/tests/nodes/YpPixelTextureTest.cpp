#include "RecordingRender.h"

#include <playercore/YpPixelTexture.h>

#include <gtest/gtest.h>

TEST(YpPixelTextureTest, TheImageBecomesATextureOfItsComponents) {
    struct Case {
        const char* image;
        int format;  // 0: no texture
        int32_t layout;
    } cases[] = {
        {"0 0 0", 0, 0},
        {"2 2 4 0xFF000080 0x00FF0080 0x0000FF80 0xFFFFFFFF", 4, TESK_PIXELS_RGBA},
        {"1 1 1 0x80", 1, TESK_PIXELS_L},
        {"2 1 3 0xFF0000 0x00FF00", 3, TESK_PIXELS_RGB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        LogCapture capture;
        RenderScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF T PixelTexture { image ") + c.image + " }"));
        auto* texture = static_cast<YpPixelTexture*>(scene.node("T"));
        EXPECT_EQ(texture->getTextureFormat(), c.format);
        EXPECT_EQ(capture.count(), 0u);
        auto* object = static_cast<RecordingTexture*>(texture->getTextureObject());
        if (c.format == 0) {
            EXPECT_EQ(object, nullptr);
            EXPECT_EQ(scene.factory.made[TESK_TEXTURE], 0);
            continue;
        }
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->image.format, c.layout);
        EXPECT_EQ(texture->needsUpdate(), 1);
    }
}

TEST(YpPixelTextureTest, ANewImageIsMadeAtOnceAndARefusedOneIsReported) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF T PixelTexture { image 1 1 3 0xFF0000 }"));
    auto* texture = static_cast<YpPixelTexture*>(scene.node("T"));
    auto setImage = [&](uint32_t pixel) {
        scene.cascade([&] {
            auto* image = static_cast<YpSFImage*>(fieldOf(texture, "image"));
            image->value.setSize(2, 2, 2);
            for (int i = 0; i < 4; ++i) image->value.setPixel(i, pixel);
            YpNodeFields::sendEventIn(texture->getFieldBlock(), fieldIndex(texture, "image"));
        });
    };
    const int redraws = scene.redraws;
    setImage(0xFF80);
    EXPECT_EQ(scene.redraws, redraws + 1);
    EXPECT_EQ(scene.factory.made[TESK_TEXTURE], 2);
    auto* object = static_cast<RecordingTexture*>(texture->getTextureObject());
    EXPECT_EQ(object->image.format, TESK_PIXELS_LA);
    EXPECT_EQ(object->pixels,
              (std::vector<uint8_t>{0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80}));
    EXPECT_EQ(texture->getTextureFormat(), 2);
    scene.factory.texturesRefuseImages = true;
    setImage(0xFFFF);
    EXPECT_EQ(texture->getTextureObject(), nullptr);
    EXPECT_EQ(texture->getTextureFormat(), 0);
    EXPECT_TRUE(logged(capture, "Error creating PixelTexture."));
}
