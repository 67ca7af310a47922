// Lights read back from OpenGL (offscreen).
#include "GlViewFixture.h"

#if NIMBRA_GL_OFFSCREEN
#include <render_gl/TeskGlLight.h>

#include <cmath>
#include <deque>

namespace {

// Reads one component of a light's state back from OpenGL. The light must be switched on, since an
// index of -1 would name no GL light. The -1 values show up in a comparison if the query writes
// nothing.
float lightValue(const TeskGlLight& light, GLenum pname, int i = 0) {
    GLfloat v[4] = {-1, -1, -1, -1};
    gl::GetLightfv(GL_LIGHT0 + GLenum(light.getIndex()), pname, v);
    return v[i];
}

}  // namespace

TEST(TeskGlLightTest, SpotBeamAndCutOff) {
    struct Case {
        const char* name;
        float beamWidth, cutOff;
        float exponent, tolerance, cutOffDegrees;
    };
    // Angles go in as radians: 0.785398 is 45 degrees and 1 is 57.29578, while 2 would be about
    // 114.6 and is held at 90, the widest cone OpenGL takes. The exponents fit a light that falls
    // to about 0.707 at the beam width: cos(0.5) is 0.8776, and 0.8776^2.654 is 0.707. A beam of
    // 0.01 would need several thousand, so it stops at OpenGL's limit of 128.
    const Case cases[] = {
        {"beam 0.5", 0.5f, 0.785398f, 2.654f, 0.001f, 45},
        // Just below the 1.5707963 threshold: not 0.
        {"default beam", 1.570796f, 0.785398f, 0.0231f, 0.0005f, 45},
        {"narrow beam", 0.01f, 0.785398f, 128, 0, 45},
        {"beam wider than a right angle", 1.6f, 1, 0, 0, 57.29578f},
        {"cut-off of 2 rad", 0.5f, 2, 2.654f, 0.001f, 90},
    };
    OffscreenView o;
    ASSERT_TRUE(o.view->startRender());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held<TeskGlLight> light(new TeskGlLight);
        light->setType(TESK_LIGHT_SPOT);
        light->setBeamWidth(c.beamWidth);
        light->setCutOffAngle(c.cutOff);
        light->switchOn(o.view.get());
        // Each round gets index 0 again, because switchOff at the end of the round before freed
        // it.
        ASSERT_EQ(light->getIndex(), 0);
        EXPECT_NEAR(lightValue(*light, GL_SPOT_EXPONENT), c.exponent, c.tolerance);
        EXPECT_NEAR(lightValue(*light, GL_SPOT_CUTOFF), c.cutOffDegrees, 0.001f);
        light->switchOff(o.view.get());
        EXPECT_FALSE(gl::IsEnabled(GL_LIGHT0));
    }
    // An exponent above 128 or a cut-off between 90 and 180 would have left GL_INVALID_VALUE here.
    EXPECT_EQ(gl::GetError(), GLenum(GL_NO_ERROR));
}

TEST(TeskGlLightTest, ValuesOutsideTheirRangeAreMended) {
    struct Case {
        const char* name;
        float attenuation[3];
        float expected[3];
    };
    // Three zeros would make OpenGL divide by 0. One bad term replaces all three: {-1, 0, 1}
    // becomes {1, 0, 0}, not {0, 0, 1}. A zero constant is fine as long as another term is
    // positive.
    const Case cases[] = {
        {"all zero", {0, 0, 0}, {1, 0, 0}},
        {"a negative term", {-1, 0, 1}, {1, 0, 0}},
        {"usable", {0, 1, 0.5f}, {0, 1, 0.5f}},
    };
    OffscreenView o;
    ASSERT_TRUE(o.view->startRender());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held<TeskGlLight> light(new TeskGlLight);
        light->setType(TESK_LIGHT_POINT);
        light->setAttenuation(c.attenuation);
        // A NaN must not reach OpenGL; the ambient colour comes out as 0.
        light->setAmbientIntensity(std::nanf(""));
        light->switchOn(o.view.get());
        EXPECT_EQ(lightValue(*light, GL_CONSTANT_ATTENUATION), c.expected[0]);
        EXPECT_EQ(lightValue(*light, GL_LINEAR_ATTENUATION), c.expected[1]);
        EXPECT_EQ(lightValue(*light, GL_QUADRATIC_ATTENUATION), c.expected[2]);
        EXPECT_EQ(lightValue(*light, GL_AMBIENT), 0.0f);
        light->switchOff(o.view.get());
    }
    // A directional light shines from the opposite of its direction.
    Held<TeskGlLight> sun(new TeskGlLight);
    const float down[3] = {0, -1, 0}, red[3] = {1, 0, 0};
    sun->setDirection(down);
    sun->setColor(red);
    sun->setIntensity(0.5f);
    sun->setAmbientIntensity(2);
    sun->setType(7);  // refused: stays directional
    sun->switchOn(o.view.get());
    // Shining down means standing above: direction (0, -1, 0) gives y = 1. The fourth component is
    // 0, which marks a directional light in OpenGL.
    EXPECT_EQ(lightValue(*sun, GL_POSITION, 1), 1.0f);
    EXPECT_EQ(lightValue(*sun, GL_POSITION, 3), 0.0f);
    // Red 1 times intensity 0.5.
    EXPECT_EQ(lightValue(*sun, GL_DIFFUSE, 0), 0.5f);
    EXPECT_EQ(lightValue(*sun, GL_AMBIENT, 0), 1.0f);
    // 180 is OpenGL's value for a light without a cone.
    EXPECT_EQ(lightValue(*sun, GL_SPOT_CUTOFF), 180.0f);
    sun->switchOff(o.view.get());
}

TEST(TeskGlLightTest, ANinthLightStaysOff) {
    OffscreenView o;
    ASSERT_TRUE(o.view->startRender());
    EXPECT_EQ(o.view->getMaxLights(), 8);
    // Held can be neither copied nor moved. A deque builds each one in place and never shifts the
    // others, which a growing vector would have to do.
    std::deque<Held<TeskGlLight>> lights;
    for (int i = 0; i < 9; ++i) {
        lights.emplace_back(new TeskGlLight);
        lights.back()->switchOn(o.view.get());
    }
    // All 8 indices are taken, so the ninth light gets none, and the first eight stay on.
    EXPECT_EQ(lights.back()->getIndex(), -1);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(gl::IsEnabled(GL_LIGHT0 + GLenum(i)));
    // Using GL_LIGHT0 + 8 would have raised an error, so nothing was sent for the ninth light.
    EXPECT_EQ(gl::GetError(), GLenum(GL_NO_ERROR));
}

#else
// One skipped test speaks for all the light tests in such a build.
TEST(TeskGlLightTest, SpotBeamAndCutOff) { GTEST_SKIP() << "built without OSMesa"; }
#endif
