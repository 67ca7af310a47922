// Frames drawn offscreen and read back.
#include "GlViewFixture.h"

#if NIMBRA_GL_OFFSCREEN
#include <render_gl/TeskGlBackground.h>

#include <cstdlib>

namespace {

using Pixel = std::array<uint8_t, 4>;

// A background of plain blue behind everything.
struct BlueBackground {
    // This reference keeps the background alive until the struct goes out of scope, so the struct
    // has to be a named local that lasts through the frames.
    Held<TeskGlBackground> background{new TeskGlBackground};
    explicit BlueBackground(TeskView* view) {
        const float blue[3] = {0, 0, 1};
        background->setColor(blue);
        view->setBackground(background.get());
    }
};

// White, unlit, with the given transparency.
TeskGlMaterial* whiteMaterial(float transparency) {
    auto* material = new TeskGlMaterial;
    // A new material is opaque unlit white already. Here the white is emissive over black diffuse,
    // so it does not depend on how lights fall on the square.
    if (transparency > 0) {
        const float black[3] = {0, 0, 0}, white[3] = {1, 1, 1};
        material->setDiffuseColor(black);
        material->setEmissiveColor(white);
        material->setTransparency(transparency);
    }
    return material;
}

// One frame of the square in the material, blended or not.
void drawFrame(OffscreenView& o, Square& square, TeskGlMaterial* material, bool blended) {
    // A failed ASSERT leaves only this function, which is why it returns void; the calling test
    // goes on and its pixel checks run all the same.
    ASSERT_TRUE(o.view->startRender());
    o.view->setBlending(blended);
    o.view->setMaterial(material);
    ASSERT_TRUE(square.faces->draw(o.view.get()));
    // Blending also stops depth writes, and glClear obeys the depth mask, so blending is switched
    // off before the frame ends and not left to the next one.
    o.view->setBlending(false);
    ASSERT_TRUE(o.view->finishRender());
}

}  // namespace

TEST(TeskGlPixelTest, WhiteSquareOnTheBackground) {
    OffscreenView o;
    BlueBackground blue(o.view.get());
    Square square;
    Held<TeskGlMaterial> material(whiteMaterial(0));
    drawFrame(o, square, material.get(), false);
    // The middle lies inside the square and the two opposite corners outside it, so one frame
    // checks both the shape's colour and the cleared background.
    EXPECT_EQ(o.surface.pixel(32, 32), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(o.surface.pixel(0, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(o.surface.pixel(63, 63), (Pixel{0, 0, 255, 255}));
}

// The colour the Direct3D back-end's frame test expects of the same
// background.
TEST(TeskGlPixelTest, BackgroundColourBytes) {
    OffscreenView o;
    Held<TeskGlBackground> background{new TeskGlBackground};
    const float colour[3] = {0.2f, 0.4f, 0.6f};
    background->setColor(colour);
    o.view->setBackground(background.get());
    ASSERT_TRUE(o.view->startRender());
    ASSERT_TRUE(o.view->finishRender());
    // Each channel is the fraction of 255: 0.2, 0.4 and 0.6 give 51, 102 and 153 exactly, so no
    // tolerance is needed.
    EXPECT_EQ(o.surface.pixel(32, 32), (Pixel{51, 102, 153, 255}));
}

// In stipple mode a half-transparent square keeps exactly half the pixels
// of every 8 × 8 block it covers.
TEST(TeskGlPixelTest, ScreenDoorKeepsHalfOfEachBlock) {
    OffscreenView o;
    // Set before drawFrame, since a change of transparency mode takes hold when a frame starts.
    o.view->setRenderOptions(TESK_OPT_STIPPLE_MODE, TESK_OPT_STIPPLE_MODE);
    BlueBackground blue(o.view.get());
    // From -1 to 1 at depth 2: pixels 16 to 47.
    Square square(1, -2);
    Held<TeskGlMaterial> material(whiteMaterial(0.5f));
    drawFrame(o, square, material.get(), false);
    // The loops start at 16 and step by 8 because OpenGL fixes the stipple to window coordinates,
    // not to the shape. The square's 32 × 32 pixels make 4 × 4 whole blocks.
    for (int by = 16; by < 48; by += 8) {
        for (int bx = 16; bx < 48; bx += 8) {
            SCOPED_TRACE("block at " + std::to_string(bx) + ", " + std::to_string(by));
            int white = 0, blueCount = 0;
            for (int y = by; y < by + 8; ++y) {
                for (int x = bx; x < bx + 8; ++x) {
                    Pixel p = o.surface.pixel(x, y);
                    // Both colours are counted: 32 + 32 = 64 leaves no pixel of a mixed colour,
                    // which blending would give.
                    white += p == Pixel{255, 255, 255, 255};
                    blueCount += p == Pixel{0, 0, 255, 255};
                }
            }
            EXPECT_EQ(white, 32);
            EXPECT_EQ(blueCount, 32);
        }
    }
    EXPECT_EQ(o.surface.pixel(8, 8), (Pixel{0, 0, 255, 255}));
}

TEST(TeskGlPixelTest, BlendedHalfTransparency) {
    OffscreenView o;
    BlueBackground blue(o.view.get());
    Square square;
    Held<TeskGlMaterial> material(whiteMaterial(0.5f));
    drawFrame(o, square, material.get(), true);
    // Half of white over blue: red and green are 0.5 × 255 = 127.5, which may round either way,
    // hence the tolerance of 1. Blue is 255 in both, so it stays 255.
    Pixel p = o.surface.pixel(32, 32);
    EXPECT_NEAR(p[0], 128, 1);
    EXPECT_NEAR(p[1], 128, 1);
    EXPECT_EQ(p[2], 255);
}

TEST(TeskGlPixelTest, OffscreenContextThatCannotBeMade) {
    // A surface of 0 × 0 pixels gives OSMesa nothing to draw into, so no context comes of it.
    plat::GlOffscreenSurface empty(0, 0);
    TestLogger logger;
    Held<TeskGlWin32View> view(new TeskGlWin32View(&StaticTeskFactory));
    // The logger has to be set before attachWindow, which reports the failure while it runs. It is
    // declared before the view and so outlives it.
    view->setLogger(&logger);
    EXPECT_EQ(view->attachWindow(&empty, 0, false), -1);
    EXPECT_FALSE(view->isReady());
    ASSERT_EQ(logger.entries.size(), 1u);
    EXPECT_EQ(logger.entries[0].code, 1);
    EXPECT_EQ(logger.entries[0].kind, 4);
}

#else
// The same suite and test name is kept, so a build without offscreen drawing lists the test as
// skipped and not as absent.
TEST(TeskGlPixelTest, WhiteSquareOnTheBackground) { GTEST_SKIP() << "built without OSMesa"; }
#endif
