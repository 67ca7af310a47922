/*
 * Draws the colour and the texture swatch in GL windows and checks rectangles, scene nodes and
 * single pixels. The colour swatch lives inside a push button, while the texture swatch takes over
 * the place of a placeholder window. A test sets a value, paints, and reads pixels back, with y
 * counted from the bottom of the swatch. Texture images are written to a scratch folder at the
 * size a test needs.
 */
#include "GlWindowFixture.h"

#include <assetkit/KxAppearance.h>
#include <assetkit/KxColorSwatchlet.h>
#include <assetkit/KxTextureSwatchlet.h>
#include <imageload/YpImage.h>
#include <platformui/Controls.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoTexture2.h>
#include <testsupport/ScratchDir.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class KxColorSwatchletTest : public GlWindowFixture {
protected:
    void SetUp() override {
        button = &static_cast<plat::ui::PushButton&>(
            parent.addChild(std::make_unique<plat::ui::PushButton>(7)));
        button->setRect({10, 10, 70, 40});
        ASSERT_EQ(swatch.Create(button), 1);
        // Counts clicks through the client pointer, which is the address of the fixture's counter.
        swatch.setClickedCallback([](void* d) { ++*static_cast<int*>(d); }, &clicks);
    }
    // Paints at once instead of waiting for a redraw, so the pixel read shows the value set last.
    std::array<int, 3> drawn(int x, int y) {
        EXPECT_TRUE(swatch.paintNow());
        return pixel(swatch, x, y);
    }

    plat::ui::PushButton* button = nullptr;
    KxColorSwatchlet swatch;
    int clicks = 0;
};

TEST_F(KxColorSwatchletTest, FillsItsButtonLessAFrameWithTheArrowAtTheTopRight) {
    // The button is 60 by 30, and a frame of 4 on each side leaves 4 to 56 across and 4 to 26
    // down: 52 by 22, the w and h used below.
    EXPECT_EQ(swatch.rect(), (plat::ui::Rect{4, 4, 56, 26}));
    EXPECT_EQ(swatch.hostButton(), button);
    swatch.setValue(SbColor(1, 0, 0));
    EXPECT_EQ(drawn(10, 10), (std::array<int, 3>{255, 0, 0}));
    const int w = 52, h = 22;
    // Right of the swatch: the background; the arrow's tip black, its
    // inside the background.
    EXPECT_EQ(pixel(swatch, w - 19, 2), background());
    // The tip is at (43, 13) and the inside is read above it at (43, 19), so the arrow points
    // down.
    EXPECT_EQ(pixel(swatch, w - 9, h - 9), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(pixel(swatch, w - 9, h - 3), background());
}

TEST_F(KxColorSwatchletTest, MixedShowsTheBackgroundUntilTheNextValue) {
    swatch.setValue(SbColor(0, 0, 1));
    swatch.enableTrivalue();
    EXPECT_TRUE(swatch.isTrivalue());
    EXPECT_EQ(drawn(10, 10), background());
    // The colour it held before shows again.
    swatch.setValue(SbColor(0, 0, 1));
    EXPECT_FALSE(swatch.isTrivalue());
    // The colour equals the one already held, so comparing colours alone would skip this redraw;
    // leaving the mixed state has to ask for it too.
    EXPECT_TRUE(swatch.isRedrawPending());
    EXPECT_EQ(drawn(10, 10), (std::array<int, 3>{0, 0, 255}));
    // The same colour again asks for nothing.
    swatch.setValue(SbColor(0, 0, 1));
    EXPECT_FALSE(swatch.isRedrawPending());
}

TEST_F(KxColorSwatchletTest, AReadOnlySwatchStillTakesClicks) {
    swatch.setValue(SbColor(1, 1, 1));
    swatch.setReadonly(1);
    // Greyed over.
    EXPECT_NE(drawn(10, 10), (std::array<int, 3>{255, 255, 255}));
    click(swatch, 10, 10);
    EXPECT_EQ(clicks, 1);
    // The click reaches the host button as well as the callback.
    EXPECT_TRUE(button->pushed());
    EXPECT_EQ(swatch.Create(nullptr), 0);
}

// The button holding the swatch can go first, as when its dialog's window
// ends while the dialog object keeps its swatch; the swatch can be made
// again in the new button.
TEST_F(KxColorSwatchletTest, TheHostCanGoFirst) {
    swatch.setValue(SbColor(0, 1, 0));
    parent.destroyChild(*button);
    // The swatch must notice that its button is gone and not keep a pointer to it.
    EXPECT_EQ(swatch.parent(), nullptr);
    button = &static_cast<plat::ui::PushButton&>(
        parent.addChild(std::make_unique<plat::ui::PushButton>(7)));
    button->setRect({0, 0, 40, 20});
    ASSERT_EQ(swatch.Create(button), 1);
    // The colour was set before the first button went, so it is kept by the swatch object and not
    // by its window.
    EXPECT_EQ(drawn(5, 5), (std::array<int, 3>{0, 255, 0}));
}

class KxTextureSwatchletTest : public GlWindowFixture {
protected:
    void SetUp() override {
        parent.setRect({0, 0, 200, 200});
        placeholder = &parent.addChild(std::make_unique<plat::ui::Window>(5));
        placeholder->setRect({10, 10, 74, 90});
        // Create takes the placeholder out of the parent, so the pointer is not used after this.
        ASSERT_EQ(swatch.Create(&parent, placeholder), 1);
    }
    // Writes an opaque, pure red image. The size is part of the file name, so images of different
    // sizes do not overwrite each other.
    std::string texture(int w, int h) {
        const std::string path =
            dir.file("t" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        std::vector<unsigned char> pixels(size_t(w) * size_t(h) * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = 255;
            pixels[i + 3] = 255;
        }
        YpImage image(YpRenderBottomUp, pixels.data(), w, h, YpRGBA, 1);
        EXPECT_EQ(image.writeImage(path), YpSuccess);
        return path;
    }
    // Corner 0 is the lower left of the quad and corner 2 the upper right.
    SbVec3f corner(int i) const { return swatch.coordNode()->point[i]; }

    testsupport::ScratchDir dir{"swatchlet"};
    plat::ui::Window* placeholder = nullptr;
    KxTextureSwatchlet swatch;
};

TEST_F(KxTextureSwatchletTest, TakesThePlaceholdersPlaceMadeSquare) {
    EXPECT_EQ(parent.child(5), nullptr);
    // The placeholder is 64 by 80. The square takes the shorter side, 64, and keeps the bottom
    // edge, so its top moves from 10 to 90 - 64 = 26.
    EXPECT_EQ(swatch.rect(), (plat::ui::Rect{10, 26, 74, 90}));
    EXPECT_NE(swatch.materialNode(), nullptr);
    KxTextureSwatchlet orphan;
    EXPECT_EQ(orphan.Create(&parent, nullptr), 0);
    // Must do no harm on a swatch whose Create failed and which has no scene.
    orphan.setValue(nullptr);
}

// Each swatch finds the named nodes of its own scene, also when another
// swatch made later has nodes of the same names.
TEST_F(KxTextureSwatchletTest, TwoSwatchesKeepTheirOwnNodes) {
    plat::ui::Window& place = parent.addChild(std::make_unique<plat::ui::Window>(6));
    place.setRect({100, 10, 164, 74});
    KxTextureSwatchlet second;
    ASSERT_EQ(second.Create(&parent, &place), 1);
    EXPECT_NE(second.coordNode(), swatch.coordNode());
    KxAppearance wide;
    ASSERT_EQ(wide.setUrlFile(SbString(texture(256, 128).c_str())), 1);
    swatch.setValue(&wide);
    EXPECT_EQ(corner(2), SbVec3f(1, 0.5f, 1));
    // Still a full square, although the first swatch's quad is now half as high.
    EXPECT_EQ(second.coordNode()->point[2], SbVec3f(1, 1, 1));
}

TEST_F(KxTextureSwatchletTest, TheQuadHasTheTexturesAspect) {
    struct Case {
        int w, h;
        float x, y;
    } cases[] = {{256, 128, 1, 0.5f}, {64, 128, 0.5f, 1}, {32, 32, 1, 1}};
    // The longer side always reaches 1 and the other is scaled by the ratio: 256 by 128 gives y =
    // 128 / 256 = 0.5, and 64 by 128 gives x = 0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        KxAppearance a;
        a.setDiffuseColor(SbColor(1, 1, 1));
        ASSERT_EQ(a.setUrlFile(SbString(texture(c.w, c.h).c_str())), 1);
        swatch.setValue(&a);
        EXPECT_EQ(corner(2), SbVec3f(c.x, c.y, 1));
        EXPECT_EQ(corner(0), SbVec3f(-c.x, -c.y, 1));
        EXPECT_EQ(swatch.textureNode()->filename.getValue(), a.getUrlFile());
    }
    // An image whose size reads as 0 shows on a square.
    KxAppearance broken;
    ASSERT_EQ(broken.setUrlFile(SbString(dir.write("broken.png", "no image").c_str())), 1);
    // Keeps whatever is written to stderr about the unreadable file out of the test output.
    testing::internal::CaptureStderr();
    swatch.setValue(&broken);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(corner(2), SbVec3f(1, 1, 1));
}

TEST_F(KxTextureSwatchletTest, WithoutTextureAPlainSquareHidesTheCheckerboard) {
    KxAppearance plain;
    plain.setDiffuseColor(SbColor(1, 0, 0));
    plain.setTransparency(0.5f);
    swatch.setValue(&plain);
    // Neither the red nor the transparency of the appearance may show: the square takes the
    // window's background colour and is opaque, or the checkerboard would shine through.
    EXPECT_EQ(swatch.materialNode()->diffuseColor[0], OpenGLWnd::getSchemeBackgroundColor());
    EXPECT_EQ(swatch.materialNode()->transparency[0], 0.0f);
    EXPECT_EQ(corner(2), SbVec3f(1, 1, 1));
    ASSERT_TRUE(swatch.paintNow());
    for (auto [x, y] : {std::pair{2, 2}, {61, 61}, {32, 32}, {2, 61}})
        EXPECT_EQ(pixel(swatch, x, y), background());

    // A wide texture leaves the checkerboard showing above and below it.
    KxAppearance wide;
    wide.setDiffuseColor(SbColor(1, 1, 1));
    ASSERT_EQ(wide.setUrlFile(SbString(texture(256, 128).c_str())), 1);
    swatch.setValue(&wide);
    ASSERT_TRUE(swatch.paintNow());
    // At half height the quad covers roughly rows 16 to 48 of 64, so rows 2 and 61 lie outside it.
    const auto topLeft = pixel(swatch, 2, 61), bottomLeft = pixel(swatch, 2, 2);
    EXPECT_NEAR(topLeft[0], 77, 3);      // dark square
    EXPECT_NEAR(bottomLeft[0], 153, 3);  // light square
    EXPECT_EQ(pixel(swatch, 32, 32), (std::array<int, 3>{255, 0, 0}));
}

}  // namespace
