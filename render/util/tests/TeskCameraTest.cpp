/*
 * Checks how the camera handles bad angles, aspects and distances, derives its projection, marks
 * it stale and unpacks a twelve-number matrix.
 */
#include <renderutil/TeskCamera.h>

#include <gtest/gtest.h>

TEST(TeskCameraTest, FieldOfViewClamping) {
    TeskCamera cam;
    // Zero falls back to pi/4, so the half angle is pi/8, about 0.392699.
    cam.setFieldOfView(0, 1);
    EXPECT_NEAR(cam.halfAngleY, 0.392699f, 1e-6f);
    EXPECT_NEAR(cam.halfAngleX, 0.392699f, 1e-6f);
    cam.setFieldOfView(4, 1);
    // An angle of 4 is cut to just under pi, where the tangent of the half angle would grow
    // without limit.
    EXPECT_NEAR(2 * cam.halfAngleY, 3.1101768f, 1e-6f);
    cam.setFieldOfView(1.0f, 2.0f);
    EXPECT_NEAR(cam.tanX, 2 * cam.tanY, 1e-6f);
    cam.setFieldOfView(1.0f, -3.0f);
    EXPECT_EQ(cam.aspect, 1.0f);
    EXPECT_FALSE(cam.upToDate);
}

TEST(TeskCameraTest, ProjectionAndDistances) {
    TeskCamera cam;
    cam.update();
    EXPECT_TRUE(cam.upToDate);
    EXPECT_TRUE(cam.projectionComputed);
    EXPECT_FLOAT_EQ(cam.right, 0.125f);
    EXPECT_FLOAT_EQ(cam.bottom, -0.125f);
    // Near over right: 0.125 / 0.125 gives 1, a half angle of 45 degrees.
    EXPECT_FLOAT_EQ(cam.projection[0][0], 1.0f);
    EXPECT_FLOAT_EQ(cam.projection[2][3], -1.0f);
    EXPECT_FLOAT_EQ(cam.projection[2][2], (125 + 0.125f) / (0.125f - 125));
    EXPECT_FLOAT_EQ(cam.projection[3][2], 2 * 125 * 0.125f / (0.125f - 125));
    EXPECT_FLOAT_EQ(cam.projection[3][3], 0.0f);

    for (float bad : {0.0f, -1.0f}) {
        // Makes the projection current again, so the false flag below can only come from setNear.
        cam.update();
        cam.setNear(bad);
        EXPECT_EQ(cam.nearDistance, 0.125f);
        EXPECT_FALSE(cam.projectionComputed);
    }
    cam.setFar(50);
    EXPECT_EQ(cam.farDistance, 50.0f);
    EXPECT_FALSE(cam.upToDate);
}

TEST(TeskCameraTest, ShortMatrixForm) {
    TeskCamera cam;
    cam.matrixChanged = false;
    // The translation comes first and lands in row 3; the other nine numbers fill the 3×3 part row
    // by row.
    float f[12] = {10, 20, 30, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(cam.setMatrix43(f));
    EXPECT_TRUE(cam.matrixChanged);
    EXPECT_EQ(cam.matrix[0][0], 1.0f);
    EXPECT_EQ(cam.matrix[2][2], 9.0f);
    EXPECT_EQ(cam.matrix[3][0], 10.0f);
    EXPECT_EQ(cam.matrix[3][3], 1.0f);
    EXPECT_EQ(cam.matrix[0][3], 0.0f);
}
