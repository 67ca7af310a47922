#include "../../src/render/ImageApi.h"
#include "RecordingRender.h"

#include <playercore/YpDirectionalLight.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpShape.h>
#include <playercore/YpTransparentList.h>

#include <gtest/gtest.h>

TEST(YpRenderActionTest, TextureSizesFitThePowersOfTwoTheViewTakes) {
    struct Case {
        const char* name;
        std::array<int32_t, 4> limits;
        bool nonSquare;
        int32_t w, h, fittedW, fittedH;
    } cases[] = {
        {"one pixel", {1, 1, 256, 256}, true, 1, 1, 2, 2},
        {"nearer power", {1, 1, 256, 256}, true, 100, 100, 128, 128},
        {"a tie goes up", {1, 1, 256, 256}, true, 96, 96, 128, 128},
        {"the maximum", {1, 1, 256, 256}, true, 1000, 1000, 256, 256},
        {"below the minimum", {16, 16, 256, 256}, true, 8, 100, 8, 128},
        {"square: the larger wins", {1, 1, 256, 256}, false, 64, 256, 256, 256},
        {"square: within the other maximum", {1, 1, 512, 256}, false, 512, 64, 256, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFactory factory;
        auto* view = static_cast<RecordingView*>(factory.create(TESK_VIEW));
        view->limits = c.limits;
        view->nonSquare = c.nonSquare;
        YpRenderAction action(&factory, view);
        view->release();
        int32_t w = c.w, h = c.h;
        action.fitTextureImage(w, h);
        EXPECT_EQ(w, c.fittedW);
        EXPECT_EQ(h, c.fittedH);
    }
    YpRenderAction noView;
    int32_t w = 3, h = 5;
    noView.fitTextureImage(w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 5);
}

TEST(YpRenderActionTest, ImagesBecomeTexturesInTheLayoutOfTheirComponents) {
    struct Case {
        int32_t colorFormat;
        bool binaryAlpha;
        int32_t layout;
    } cases[] = {
        {YpLuminance, false, TESK_PIXELS_L},
        {YpLuminanceAlpha, false, TESK_PIXELS_LA},
        {YpLuminanceAlpha, true, TESK_PIXELS_LA_BINARY},
        {YpRGB, false, TESK_PIXELS_RGB},
        {YpRGBA, false, TESK_PIXELS_RGBA},
        {YpRGBA, true, TESK_PIXELS_RGBA_BINARY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colorFormat) + (c.binaryAlpha ? " binary" : ""));
        RecordingFactory factory;
        auto* view = static_cast<RecordingView*>(factory.create(TESK_VIEW));
        YpRenderAction action(&factory, view);
        view->release();
        // 3 x 5: fitted to 4 x 4 first. Colours, since grey images are
        // read as luminance.
        const unsigned char alpha = c.binaryAlpha ? 255 : 100;
        std::vector<std::vector<unsigned char>> pixel = {
            {90}, {90, alpha}, {200, 10, 50}, {200, 10, 50, alpha}};
        std::vector<unsigned char> pixels;
        for (int i = 0; i < 15; ++i)
            pixels.insert(pixels.end(), pixel[size_t(c.colorFormat - 1)].begin(),
                          pixel[size_t(c.colorFormat - 1)].end());
        YpImage image(YpRenderBottomUp, pixels.data(), 3, 5, c.colorFormat, 1);
        TeskTexture* texture = action.createTexture(&image);
        ASSERT_NE(texture, nullptr);
        const TeskImage& given = static_cast<RecordingTexture*>(texture)->image;
        EXPECT_EQ(given.format, c.layout);
        EXPECT_EQ(given.width, 4);
        EXPECT_EQ(given.height, 4);
        EXPECT_EQ(given.rowBytes, 4 * image.getComponents());
        EXPECT_EQ(given.threshold, 128);
        EXPECT_EQ(image.data, nullptr);  // the texture keeps its own copy
        texture->release();
    }
}

TEST(YpRenderActionTest, ARefusedImageGivesNoTextureAndKeepsItsPixels) {
    RecordingFactory factory;
    factory.texturesRefuseImages = true;
    auto* view = static_cast<RecordingView*>(factory.create(TESK_VIEW));
    YpRenderAction action(&factory, view);
    view->release();
    std::vector<unsigned char> pixels(4 * 3, 7);
    YpImage image(YpRenderBottomUp, pixels.data(), 2, 2, YpRGB, 1);
    EXPECT_EQ(action.createTexture(&image), nullptr);
    ASSERT_NE(image.data, nullptr);
    EXPECT_EQ(image.data[0], 7);
    factory.refused.insert(TESK_TEXTURE);
    EXPECT_EQ(action.createTexture(&image), nullptr);
    YpRenderAction inert;
    EXPECT_EQ(inert.createTexture(&image), nullptr);
}

TEST(YpRenderActionTest, DeferredShapesKeepTheirDistanceMatrixAndLights) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF L DirectionalLight {} DEF S Shape { appearance Appearance { "
                   "material Material { transparency 0.5 } } geometry Box {} }"));
    auto* light = static_cast<YpDirectionalLight*>(scene.node("L"));
    scene.cascade([&] {
        scene.action.resetFrame();
        scene.action.addDirectionalLight(light);
        KqrMatrix m;
        m.setTranslate(KqrVec3f(0, 0, -5));
        scene.action.pushMatrix(m);
        scene.node("S")->render(&scene.action);
        scene.action.popMatrix();
        scene.action.removeAllLights();
    });
    ASSERT_EQ(scene.action.getNumDeferred(), 1);
    const YpTransparentEntry& entry = scene.action.getDeferred(0);
    EXPECT_FLOAT_EQ(entry.distance, 5);
    EXPECT_FLOAT_EQ(entry.matrix[3][2], -5);
    ASSERT_EQ(entry.lights.size(), 1u);
    EXPECT_EQ(entry.lights[0]->getNode(), light);
    scene.cascade([&] { scene.action.clearDeferred(); });
    EXPECT_EQ(scene.action.getNumDeferred(), 0);
}
