// Fog read back from OpenGL (offscreen).
#include "GlViewFixture.h"

#if NIMBRA_GL_OFFSCREEN
#include <render_gl/TeskGlFog.h>

// The state is read between startRender and finishRender, because fog is on only during a frame.
TEST(TeskGlFogTest, ModesAndDensityReadBack) {
    OffscreenView o;
    Held<TeskGlFog> fog(new TeskGlFog);
    const float grey[3] = {0.5f, 0.5f, 0.5f};
    fog->setColor(grey);
    fog->setType(TESK_FOG_EXPONENTIAL);
    fog->setVisibilityRange(50);
    fog->attach(o.view.get());
    ASSERT_TRUE(o.view->startRender());
    EXPECT_TRUE(gl::IsEnabled(GL_FOG));
    GLfloat value = 0;
    gl::GetFloatv(GL_FOG_DENSITY, &value);
    // 0.08 × 50 = 4, so in GL_EXP mode a surface at the visibility range keeps e^-4, about 2 %, of
    // its own colour.
    EXPECT_FLOAT_EQ(value, 0.08f);
    GLint mode = 0;
    gl::GetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_EXP);
    o.view->finishRender();
    EXPECT_FALSE(gl::IsEnabled(GL_FOG));

    fog->setType(5);  // refused
    fog->setType(TESK_FOG_LINEAR);
    // The new type reaches OpenGL with the next frame.
    o.view->startRender();
    gl::GetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_LINEAR);
    gl::GetFloatv(GL_FOG_END, &value);
    EXPECT_EQ(value, 50.0f);
    // A range of 0 is no fog: off at the next apply.
    fog->setVisibilityRange(0);
    // Called within the frame, apply() takes effect at once, with no new startRender.
    fog->apply();
    EXPECT_FALSE(gl::IsEnabled(GL_FOG));
}

#else
TEST(TeskGlFogTest, ModesAndDensityReadBack) { GTEST_SKIP() << "built without OSMesa"; }
#endif
