/*
 * Checks how a background draws by reading the GL calls a frame leaves in the recorder. One test
 * has a plain colour, the other adds face sets with and without a texture and follows what is
 * drawn, which references are held and what a reset gives back. The record is cleared between
 * frames, so each count belongs to one frame.
 */
#include "GlViewFixture.h"

#include <render_gl/TeskGlBackground.h>
#include <render_gl/TeskGlTexture.h>

TEST(TeskGlBackgroundTest, WithoutEntriesItOnlyClears) {
    RecordingView v;
    Held<TeskGlBackground> background(new TeskGlBackground);
    const float blue[3] = {0, 0, 1};
    background->setColor(blue);
    v.view->setBackground(background.get());
    v.view->startRender();
    EXPECT_TRUE(v.has("glClearColor(0, 0, 1, 1)"));
    EXPECT_TRUE(v.has("glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"));
    // No matrix is saved, so the set-up for drawing entries is skipped altogether.
    EXPECT_TRUE(v.lines("glPushMatrix(").empty());
    // The colour is sent once, the clear every frame.
    v.rec().clear();
    v.view->startRender();
    EXPECT_TRUE(v.lines("glClearColor(").empty());
    EXPECT_EQ(v.lines("glClear(").size(), 1u);
}

TEST(TeskGlBackgroundTest, TexturedEntriesWaitWhileTexturesAreOff) {
    RecordingView v;
    Held<TeskGlBackground> background(new TeskGlBackground);
    Square sky(1, -1), ground(1, -1);
    static const uint8_t pixels[64 * 64 * 3] = {};
    TeskImage image;
    image.pixels = pixels;
    image.width = image.height = 64;
    image.format = TESK_PIXELS_RGB;
    Held<TeskGlTexture> texture(new TeskGlTexture);
    ASSERT_TRUE(texture->setImage(&image));
    EXPECT_EQ(texture->getFilter(), GLenum(GL_LINEAR));
    Held<TeskGlMaterial> textured(new TeskGlMaterial);
    textured->setTexture(texture.get());
    background->addFaceSet(sky.faces.get(), textured.get());
    background->addFaceSet(ground.faces.get(), nullptr);
    // An entry needs a face set but not a material: this call adds nothing, while the null
    // material above counts, which makes 2.
    background->addFaceSet(nullptr, textured.get());
    EXPECT_EQ(background->getEntryCount(), 2);
    // One reference is held by the Square, the other by the background.
    EXPECT_EQ(sky.faces->getRefCount(), 2);
    // Drawn unfiltered from now on.
    EXPECT_EQ(texture->getFilter(), GLenum(GL_NEAREST));
    v.view->setBackground(background.get());

    v.view->startRender();
    // A face set may go out through either call, so the sum counts the entries drawn: 2 here, and
    // 1 once textures are off and the sky is left out.
    EXPECT_EQ(v.lines("glBegin(").size() + v.lines("glDrawElements(").size(), 2u);
    EXPECT_TRUE(v.has("glDisable(GL_DEPTH_TEST)"));
    EXPECT_TRUE(v.has("glPushAttrib(GL_DEPTH_BUFFER_BIT)"));
    // Every push has its pop, each in its own matrix mode.
    EXPECT_EQ(v.lines("glPushMatrix(").size(), 3u);
    EXPECT_EQ(v.lines("glPopMatrix(").size(), 3u);

    v.view->setRenderOptions(TESK_OPT_TEXTURES_OFF, TESK_OPT_TEXTURES_OFF);
    v.rec().clear();
    v.view->startRender();
    EXPECT_EQ(v.lines("glBegin(").size() + v.lines("glDrawElements(").size(), 1u);

    background->reset(1, 0.5f);  // an empty range keeps the old one
    EXPECT_EQ(background->getEntryCount(), 0);
    // The reset gave back the background's reference, so only the Square's is left.
    EXPECT_EQ(sky.faces->getRefCount(), 1);
}
