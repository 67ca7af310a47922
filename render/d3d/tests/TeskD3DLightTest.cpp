// The light's derived terms and the power tables of the back-end's own
// lighting.

#include "D3DFixture.h"

#include <render_d3d/TeskD3DLight.h>

#include <cmath>
#include <limits>

namespace {

// Sets up lights by their setters, switches them on in a view and compares the terms derived for
// lighting: spot exponent and cone, eye-space position and vectors, and colours scaled by the
// intensities. The view also hands out the power tables, which a spot light shares with other
// users of the same exponent. Setters are tried with out-of-range input as well.
class TeskD3DLightTest : public D3DFixture {};

TEST_F(TeskD3DLightTest, SpotTerms) {
    TeskD3DView* v = makeView();
    struct Case {
        const char* name;
        float beamWidth, cutOff;
        float exponent, cutOffDegrees, cosine;
    };
    // Below a right angle the exponent is 0.5 · ln 0.5 / ln cos(beam width): for 0.5 that is
    // -0.3466 / -0.1306 = 2.654. From a right angle on it is 0, an even beam. The cut-off is held
    // between 0 and 90 degrees, so 2.0 gives cosine 0 and -1.0 gives cosine 1.
    const Case cases[] = {
        {"narrow beam", 0.5f, 0.785398f, 2.6545f, 45.0f, 0.7071f},
        {"right-angle beam", 1.5707963f, 0.785398f, 0, 45.0f, 0.7071f},
        {"wide beam", 2.5f, 0.3f, 0, 17.1887f, 0.9553f},
        {"cut-off past a right angle", 1.0f, 2.0f, 0.5630f, 90.0f, 0},
        {"negative cut-off", 1.0f, -1.0f, 0.5630f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TeskD3DLight light;
        light.setType(TESK_LIGHT_SPOT);
        light.setBeamWidth(c.beamWidth);
        light.setCutOffAngle(c.cutOff);
        light.switchOn(v);
        EXPECT_TRUE(light.isSpot);
        EXPECT_NEAR(light.spotExponent, c.exponent, 1e-3);
        EXPECT_NEAR(light.cutOffDegrees, c.cutOffDegrees, 1e-3);
        EXPECT_NEAR(light.cutOffCosine, c.cosine, 1e-4);
        ASSERT_NE(light.spotTable, nullptr);
        // Compared by pointer: the light uses the view's table for this exponent, not one of its
        // own.
        EXPECT_EQ(light.spotTable, v->getPowerTable(light.spotExponent));
        light.switchOff(v);
        EXPECT_EQ(light.getSlot(), -1);
    }
    EXPECT_EQ(v->getLightCount(), 0);
}

TEST_F(TeskD3DLightTest, SettersKeepSaneValues) {
    TeskD3DLight light;
    struct Case {
        const char* name;
        float in[3];
        float out[3];
    };
    // Three zeros would leave nothing to divide by, so they become a constant 1. One positive term
    // is enough to keep a zero constant, and a negative term becomes 0 by itself.
    const Case cases[] = {
        {"all zero", {0, 0, 0}, {1, 0, 0}},
        {"linear only", {0, 0.5f, 0}, {0, 0.5f, 0}},
        {"negative", {1, -1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        light.setAttenuation(c.in);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(light.getAttenuation()[i], c.out[i]);
    }
    light.setAmbientIntensity(1.5f);
    EXPECT_EQ(light.getAmbientIntensity(), 1.0f);
    // NaN fails every ordered comparison and can slip through a simple clamp, so it has a case of
    // its own.
    light.setAmbientIntensity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(light.getAmbientIntensity(), 0.0f);
    light.setType(3);
    EXPECT_TRUE(warned("TeskD3DLight::setType : Invalid light type"));
    EXPECT_EQ(light.getLightType(), TESK_LIGHT_DIRECTIONAL);
}

// Eye-space terms under a camera that moves the world 5 along -z.
TEST_F(TeskD3DLightTest, EyeSpaceTermsFollowTheCamera) {
    TeskD3DView* v = attachedView();
    // The translation comes first, then the three rows of the rotation, here the identity.
    const float camera[12] = {0, 0, -5, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    v->setCameraMatrix43(camera);
    ASSERT_TRUE(v->startRender());

    TeskD3DLight point;
    point.setType(TESK_LIGHT_POINT);
    const float at[3] = {1, 2, 3};
    point.setLocation(at);
    const float attenuation[3] = {2, 0.5f, 0};
    point.setAttenuation(attenuation);
    const float colour[3] = {1, 0.5f, 0};
    point.setColor(colour);
    point.setIntensity(0.5f);
    point.setAmbientIntensity(0.2f);
    point.switchOn(v);
    // World z 3 moved by -5 gives -2. The fourth component is 1 for a position and 0 for the
    // directional light below, which a translation must not move.
    EXPECT_FLOAT_EQ(point.eyePosition[2], -2);
    EXPECT_FLOAT_EQ(point.eyePosition[3], 1);
    EXPECT_FLOAT_EQ(point.inverseConstantAttenuation, 0.5f);
    // Green 0.5 times intensity 0.5. The ambient below is red 1 times 0.2: the intensity does not
    // scale it, or it would be 0.1.
    EXPECT_FLOAT_EQ(point.diffuseColor[1], 0.25f);
    EXPECT_FLOAT_EQ(point.ambientColor[0], 0.2f);

    TeskD3DLight sun;
    const float down[3] = {0, -1, 0};
    sun.setDirection(down);
    sun.switchOn(v);
    // Points towards the light, so it is the direction reversed.
    EXPECT_FLOAT_EQ(sun.lightVector[1], 1);
    EXPECT_FLOAT_EQ(sun.eyePosition[3], 0);
    // Halfway between the light (up) and the viewer (+z).
    EXPECT_NEAR(sun.halfVector[1], std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(sun.halfVector[2], std::sqrt(0.5f), 1e-6);
    EXPECT_FLOAT_EQ(sun.constantAttenuation, 1);
    v->finishRender();
}

TEST_F(TeskD3DLightTest, PowerTablesAreSharedPerExponent) {
    TeskD3DView* v = makeView();
    TeskPowerTable* t = v->getPowerTable(10);
    EXPECT_EQ(v->getPowerTable(10), t);
    EXPECT_NE(v->getPowerTable(10.5f), t);
    // The table starts at the base, 0.0007^(1/10) = 0.484, whose tenth power is 0.0007 again, and
    // entry 255 stands for exactly 1.
    EXPECT_NEAR(t->entries()[0], 0.0007f, 1e-6);
    EXPECT_NEAR(t->entries()[255], 1.0f, 1e-5);
    TeskPowerTable* flat = v->getPowerTable(0);
    EXPECT_EQ(flat->base(), 0);
    // Any value to the power 0 is 1, so the table is flat, and its base is 0 because 1 / exponent
    // has no value here.
    EXPECT_EQ(flat->entries()[17], 1.0f);
}

}  // namespace
