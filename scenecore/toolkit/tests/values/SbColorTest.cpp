/*
 * Converts colours to and from hue, saturation and value, and to and from packed 32-bit values
 * with transparency. Hue runs from 0 to 1, and both ends are red.
 */
#include <scenecore/SbColor.h>

#include <gtest/gtest.h>

TEST(SbColorTest, HsvConversions) {
    SbColor c(0.2f, 0.3f, 0.4f);
    c.setHSVValue(1, 1, 1);
    EXPECT_EQ(c, SbColor(1, 0, 0));
    c.setHSVValue(1.5f, 1, 1);
    EXPECT_EQ(c, SbColor(1, 0, 0)) << "a hue beyond 1 leaves the colour";
    c.setHSVValue(-0.5f, 1, 1);
    EXPECT_EQ(c, SbColor(1, 0, 0));
    // Half way round the hue circle is cyan, opposite red.
    c.setHSVValue(0.5f, 1, 1);
    EXPECT_EQ(c, SbColor(0, 1, 1));

    float hsv[3];
    SbColor(0, 0, 0).getHSVValue(hsv);
    EXPECT_EQ(SbVec3f(hsv), SbVec3f(0, 0, 0));
    SbColor(1, 1, 1).getHSVValue(hsv);
    EXPECT_EQ(SbVec3f(hsv), SbVec3f(0, 0, 1));

    // Round trip through every sextant.
    for (float h : {0.05f, 0.2f, 0.4f, 0.55f, 0.7f, 0.9f}) {
        SCOPED_TRACE(h);
        SbColor rgb;
        rgb.setHSVValue(h, 0.6f, 0.8f);
        float h2, s2, v2;
        rgb.getHSVValue(h2, s2, v2);
        EXPECT_NEAR(h2, h, 1e-5f);
        EXPECT_NEAR(s2, 0.6f, 1e-5f);
        EXPECT_NEAR(v2, 0.8f, 1e-5f);
    }
}

TEST(SbColorTest, PackedLayoutIsRedInLowestByte) {
    // Components are cut off, not rounded: 0.5 * 255 = 127.5 gives 0x7F. The top byte holds
    // opacity, so transparency 0 gives 0xFF.
    EXPECT_EQ(SbColor(1, 0.5f, 0).getPackedValue(0), 0xFF007FFFu);
    EXPECT_EQ(SbColor(1, 0, 0).getPackedValue(0.5f), 0x7F0000FFu);

    SbColor c;
    float t = -1;
    c.setPackedValue(0x80FF0000u, t);
    EXPECT_EQ(c, SbColor(0, 0, 1));
    // Unpacking inverts opacity again: 0x80 is 128, so transparency is 1 - 128 / 255, about 0.498.
    EXPECT_FLOAT_EQ(t, 1.0f - 128.0f / 255.0f);

    // Out-of-range components stay inside their own byte.
    EXPECT_EQ(SbColor(2.0f, -1.0f, 0).getPackedValue(0) & 0x00FFFFFFu, 0x0000FFu);
}
