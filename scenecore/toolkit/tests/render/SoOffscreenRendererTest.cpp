// The offscreen renderer: pixels of a rendered scene, cache contexts,
// surface sizes, and the raw, image-file and PostScript writers.

#include "ShapeTestSupport.h"

#include <imageload/YpImage.h>
#include <scenecore/SoColorPacker.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <testsupport/ScratchDir.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace {

class SoOffscreenRendererTest : public ShapeTest {
protected:
    void SetUp() override {
#if !NIMBRA_GL_OFFSCREEN
        // Skipping returns from SetUp before the root is made, yet TearDown still runs. That is
        // why it tests for null.
        GTEST_SKIP() << "no offscreen GL in this build";
#endif
        root = new PushGroup;
        root->ref();
    }
    void TearDown() override {
        if (root != nullptr) root->unref();
    }
    // A red, unlit cube in front of a perspective camera.
    void redCube() {
        // The camera and the colour have to come before the cube, because state set by a node
        // reaches only what is traversed after it.
        root->addChild(TestCamera::perspectiveAt(SbVec3f(0, 0, 5)));
        root->addChild(new StateNode([](SoState* s) {
            static const SbColor red(1, 0, 0);
            // Without lighting the cube shows its exact diffuse colour, so the tests can ask for
            // 255 and 0 and need no tolerance.
            SoLazyElement::setLightModel(s, SoLazyElement::BASE_COLOR);
            SoLazyElement::setDiffuse(s, StateNode::current(), 1, &red, &packer);
        }));
        root->addChild(new SoCube);
    }
    // What a writer put into a scratch file.
    template <typename Write>
    std::string written(Write write) {
        testsupport::ScratchDir dir("offscreen");
        FILE* fp = std::fopen(dir.file("out").c_str(), "wb");
        EXPECT_NE(fp, nullptr);
        if (fp == nullptr) return {};
        EXPECT_TRUE(write(fp));
        // Closing flushes what is still buffered, so it has to come before the file is read back.
        std::fclose(fp);
        return dir.read("out");
    }
    static inline SoColorPacker packer;

    PushGroup* root = nullptr;
};

TEST_F(SoOffscreenRendererTest, RendersTheSceneIntoItsBuffer) {
    redCube();
    SoOffscreenRenderer renderer(SbViewportRegion(64, 64));
    ASSERT_TRUE(renderer.render(root));
    const unsigned char* pixels = renderer.getBuffer();
    ASSERT_NE(pixels, nullptr);
    // The pixel in row 32 and column 32 is number 32 * 64 + 32 = 2080, and at three bytes a pixel
    // it starts at byte 6240.
    const unsigned char* centre = pixels + (32 * 64 + 32) * 3;
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(pixels[0] + pixels[1] + pixels[2], 0);

    // RGBA: the buffer has four bytes a pixel, the background alpha 0.
    renderer.setComponents(SoOffscreenRenderer::RGB_TRANSPARENCY);
    ASSERT_TRUE(renderer.render(root));
    pixels = renderer.getBuffer();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[(32 * 64 + 32) * 4], 255);
    // Byte 3 is the alpha of the first pixel, a corner that the cube does not cover.
    EXPECT_EQ(pixels[3], 0);
}

TEST_F(SoOffscreenRendererTest, EachRenderHasItsOwnCacheContext) {
    std::vector<int> contexts;
    root->addChild(new StateNode([&](SoState* s) {
        // The node may also be traversed by other kinds of action, whose state need not hold the
        // cache context element, so only render actions are noted.
        if (s->getAction()->isOfType(SoGLRenderAction::getClassTypeId()))
            contexts.push_back(SoGLCacheContextElement::get(s));
    }));
    SoGLRenderAction action(SbViewportRegion(16, 16));
    action.setCacheContext(7);
    SoOffscreenRenderer renderer(&action);
    ASSERT_TRUE(renderer.render(root));
    ASSERT_TRUE(renderer.render(root));
    ASSERT_EQ(contexts.size(), 2u);
    EXPECT_GE(contexts[0], 10000);
    EXPECT_EQ(contexts[1], contexts[0] + 1);
    // The renderer draws with the caller's action under numbers of its own, from 10000 up, and the
    // action has its number 7 back afterwards.
    EXPECT_EQ(action.getCacheContext(), 7u);
}

TEST_F(SoOffscreenRendererTest, DisplayListsGoWithTheirRender) {
    // A render cache per render, one kept: each render drops the last one's.
    auto* caching = new CachingGroup(1);
    caching->addChild(new QuadShape("quad", 0.0f));
    root->addChild(caching);
    int waitingBefore = SoGLCacheContextElement::getNumWaitingLists();
    {
        SoOffscreenRenderer renderer(SbViewportRegion(16, 16));
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(renderer.render(root));
        // Four renders in four contexts would leave four caches; with room for one, only the last
        // render's is left.
        EXPECT_EQ(caching->cacheList.getNumCaches(), 1);
    }
    root->removeAllChildren();
    // Removing the group frees the last cache too. The count is back at its earlier value, so no
    // list is left waiting for a context that will not be rendered again.
    EXPECT_EQ(SoGLCacheContextElement::getNumWaitingLists(), waitingBefore);
}

TEST_F(SoOffscreenRendererTest, SizesTheSurfaceCannotTakeFail) {
    struct Case {
        const char* name;
        short width;
        short height;
    } cases[] = {{"no width", 0, 10}, {"too high", 10, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoOffscreenRenderer renderer(SbViewportRegion(c.width, c.height));
        EXPECT_FALSE(renderer.render(root));
        EXPECT_EQ(renderer.getBuffer(), nullptr);
    }
    SoOffscreenRenderer renderer(SbViewportRegion(8, 8));
    renderer.setComponents(static_cast<SoOffscreenRenderer::Components>(5));
    // Neither 5 nor 0 is a known component setting, so both calls leave the setting at RGB.
    renderer.setComponents(static_cast<SoOffscreenRenderer::Components>(0));
    EXPECT_EQ(renderer.getComponents(), SoOffscreenRenderer::RGB);
}

TEST_F(SoOffscreenRendererTest, ImageFileReadsBackAsTheBuffer) {
    redCube();
    SoOffscreenRenderer renderer(SbViewportRegion(64, 64));
    ASSERT_TRUE(renderer.render(root));
    testsupport::ScratchDir dir("offscreen");
    std::string path = dir.file("out.png");
    ASSERT_TRUE(renderer.writeToFile(path));
    // The buffer starts with the bottom row, as OpenGL delivers it. Reading the image in the same
    // order lets the bytes be compared directly.
    YpImage image(YpRenderBottomUp);
    ASSERT_EQ(image.readImage(path), YpSuccess);
    ASSERT_EQ(image.getWidth(), 64);
    ASSERT_EQ(image.getHeight(), 64);
    ASSERT_EQ(image.getComponents(), 3);
    EXPECT_EQ(std::memcmp(image.data, renderer.getBuffer(), 64 * 64 * 3), 0);
    // A folder that does not exist: nothing written, false.
    EXPECT_FALSE(renderer.writeToFile(dir.file("missing/out.png")));
}

TEST_F(SoOffscreenRendererTest, PostScriptHoldsThePixelsInHex) {
    SbViewportRegion region(40, 10);
    SoOffscreenRenderer renderer(region);
    ASSERT_TRUE(renderer.render(root));
    std::string ps = written([&](FILE* fp) { return renderer.writeToPostScript(fp); });
    EXPECT_EQ(ps.rfind("%!PS-Adobe-2.0 EPSF-1.2\n%%Creator: TAVO program output\n", 0), 0u);
    EXPECT_NE(ps.find("%%BoundingBox: 0 0 40 10\n"), std::string::npos);
    // One row of 40 pixels at three bytes each takes a string of 120 bytes.
    EXPECT_NE(ps.find("/picstr 120 string def\n"), std::string::npos);
    EXPECT_NE(ps.find("[40 0 0 10 0 0]\n"), std::string::npos);
    // The lines after "colorimage": 37 of 64 digits, one of 32, then the end.
    std::istringstream lines(ps.substr(ps.find("colorimage\n") + 11));
    std::string line;
    int full = 0, shortLines = 0;
    while (std::getline(lines, line) && line != "grestore") {
        if (line.size() == 64) ++full;
        if (line.size() == 32) ++shortLines;
        EXPECT_EQ(line.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    // 40 * 10 pixels of three bytes make 1200 bytes or 2400 digits. 37 lines of 64 hold 2368 of
    // them, which leaves 32 for the short line.
    EXPECT_EQ(full, 37);
    EXPECT_EQ(shortLines, 1);
    EXPECT_TRUE(std::getline(lines, line) && line == "showpage");

    // 144 x 72 pixels at 72 pixels an inch print 2 x 1 inches.
    SbViewportRegion wide(144, 72);
    wide.setPixelsPerInch(72);
    renderer.setViewportRegion(wide);
    ASSERT_TRUE(renderer.render(root));
    ps = written([&](FILE* fp) { return renderer.writeToPostScript(fp); });
    // PostScript counts 72 points to the inch, so 2 x 1 inches are 144 x 72 points.
    EXPECT_NE(ps.find("\n144 72 scale\n"), std::string::npos);
}

TEST_F(SoOffscreenRendererTest, WritersAnswerFalseWhenTheyCannotWrite) {
    SoOffscreenRenderer renderer(SbViewportRegion(8, 4));
    ASSERT_TRUE(renderer.render(root));
    // The raw writer adds no header: the file is exactly 8 * 4 pixels of three bytes, 96 in all.
    EXPECT_EQ(written([&](FILE* fp) { return renderer.writeToRGB(fp); }).size(), 8u * 4u * 3u);

    // The full device takes nothing.
    if (FILE* full = std::fopen("/dev/full", "wb")) {
        // So few bytes fit into the stream's buffer, and the device refuses them only when they
        // are flushed. The writer must notice that failure itself, before the caller closes the
        // file. Where the device does not exist, this part is left out.
        EXPECT_FALSE(renderer.writeToRGB(full));
        EXPECT_FALSE(renderer.writeToPostScript(full));
        std::fclose(full);
    }
    // With alpha, no writer can write.
    renderer.setComponents(SoOffscreenRenderer::RGB_TRANSPARENCY);
    testsupport::ScratchDir dir("offscreen");
    FILE* fp = std::fopen(dir.file("out").c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    EXPECT_FALSE(renderer.writeToRGB(fp));
    EXPECT_FALSE(renderer.writeToPostScript(fp));
    EXPECT_FALSE(renderer.writeToPostScript(fp, SbVec2f(1, 1)));
    std::fclose(fp);
    // The file was closed first, so buffered bytes would show here. The writers therefore refuse
    // before their first byte, and no half-written header is left.
    EXPECT_TRUE(dir.read("out").empty());
    EXPECT_FALSE(renderer.writeToFile(dir.file("out.png")));
}

}  // namespace
