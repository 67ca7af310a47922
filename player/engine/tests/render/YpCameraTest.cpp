// The camera's field of view, distances, flags and pick rays, and the
// animator that moves it.

#include <playercore/YpCamera.h>
#include <playercore/YpCameraAnimator.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

TEST(YpCameraTest, FieldOfViewAndAspect) {
    struct Case {
        const char* name;
        float fieldOfView, aspect;
        float horizontal, vertical;
    };
    // Angles are in radians and the results are half angles: 0 falls back to pi / 4, whose half is
    // 0.392699, and 3.2 is cut to 0.99 pi, whose half is 1.555088. The given angle applies to the
    // narrower side of the window. At aspect 2 that is the vertical, and the horizontal half angle
    // becomes atan(2 * tan(pi / 4)), or atan(2).
    const Case cases[] = {
        {"zero is a quarter turn's half", 0, 1, 0.392699f, 0.392699f},
        {"negative as zero", -1, 1, 0.392699f, 0.392699f},
        {"above 0.99 pi is held there", 3.2f, 1, 1.5550884f, 1.5550884f},
        {"aspect 0 is 1", 1, 0, 0.5f, 0.5f},
        {"wide window", kPi / 2, 2, std::atan(2.0f), kPi / 4},
        {"tall window", kPi / 2, 0.5f, kPi / 4, std::atan(2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YpCamera camera;
        camera.setFieldOfView(c.fieldOfView, c.aspect);
        EXPECT_NEAR(camera.getHorizontalHalfAngle(), c.horizontal, 1e-5f);
        EXPECT_NEAR(camera.getVerticalHalfAngle(), c.vertical, 1e-5f);
        EXPECT_GT(camera.getAspect(), 0);
    }
}

TEST(YpCameraTest, DistancesThatAreNotPositiveAreKept) {
    YpCamera camera;
    camera.setNearDistance(0);
    camera.setFarDistance(-5);
    // Both calls above are ignored, so these are the values a new camera starts with.
    EXPECT_FLOAT_EQ(camera.getNearDistance(), 0.125f);
    EXPECT_FLOAT_EQ(camera.getFarDistance(), 125);
    camera.setNearDistance(1);
    EXPECT_FLOAT_EQ(camera.getNearDistance(), 1);
}

TEST(YpCameraTest, OnlyMovesSetTheChangedFlag) {
    YpCamera camera;
    // A new camera counts as changed, and taking the flag also clears it, so a second call gives
    // false.
    EXPECT_TRUE(camera.takeChangedFlag());
    EXPECT_FALSE(camera.takeChangedFlag());
    camera.setPosition(KqrVec3f(0, 0, 5));
    camera.setPosition(KqrVec3f(0, 0, 5));
    EXPECT_TRUE(camera.takeChangedFlag());
    EXPECT_FALSE(camera.takeChangedFlag());
    // A new field of view leaves the flag alone; code that waits for the flag does not learn of
    // it.
    camera.setFieldOfView(1, 1);
    EXPECT_FALSE(camera.takeChangedFlag());
    camera.setOrientation(KqrRotation(0, 1, 0, kPi / 2));
    EXPECT_TRUE(camera.takeChangedFlag());
    // Turned a quarter about y, the camera looks along -x.
    EXPECT_NEAR(camera.getViewDirection().x, -1, 1e-6f);
    EXPECT_NEAR(camera.getViewDirection().z, 0, 1e-6f);
}

TEST(YpCameraTest, PickRaysGoThroughTheWindowPoint) {
    YpCamera camera;
    camera.setPosition(KqrVec3f(0, 0, 10));
    camera.setNearDistance(1);
    camera.setFarDistance(100);
    camera.setFieldOfView(kPi / 2, 1);
    // Called after the last setter, since the matrices have to match the position, distances and
    // angle before a ray is asked for.
    camera.updateMatrices();
    KqrVec3f nearPoint, farPoint;
    camera.getPickRay(0.5f, 0.5f, nearPoint, farPoint);
    EXPECT_NEAR(nearPoint.x, 0, 1e-5f);
    // The camera at z = 10 looks along -z, so the near point is at 10 - 1 = 9 and the far one at
    // 10 - 100 = -90.
    EXPECT_NEAR(nearPoint.z, 9, 1e-4f);
    EXPECT_NEAR(farPoint.z, -90, 1e-2f);
    // The top left corner: one unit out per unit ahead at a right angle.
    camera.getPickRay(0, 0, nearPoint, farPoint);
    // Window y grows downward while camera y grows upward, so the corner (0, 0) has a negative x
    // and a positive y.
    EXPECT_NEAR(nearPoint.x, -1, 1e-5f);
    EXPECT_NEAR(nearPoint.y, 1, 1e-5f);
    EXPECT_NEAR(farPoint.x, -100, 1e-2f);
}

TEST(YpCameraTest, TheAnimatorEasesFromStartToEnd) {
    struct Case {
        const char* name;
        int easing;
        double now;
        float x;
        bool activeAfter;
    };
    // The run lasts from 10 to 12, so 10.5 is a quarter in. Cosine easing then gives x = 10 *
    // 0.1464, about 1.46, and quadratic out gives 10 * 0.4375 = 4.375.
    const Case cases[] = {
        {"before the start: the start values", 1, 9, 0, true},
        {"linear half way", 0, 11, 5, true},
        {"cosine half way", 1, 11, 5, true},
        {"cosine a quarter in", 1, 10.5, 10 * (0.5f - 0.5f * std::cos(kPi / 4)), true},
        {"quadratic out a quarter in", 2, 10.5, 10 * (1 - 0.75f * 0.75f), true},
        {"exactly at the end: the end values", 1, 12, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YpCameraAnimator animator;
        // Stopping an animator that was not started is allowed and does not prevent the start that
        // follows.
        animator.stop();
        animator.start(10, 2, KqrVec3f(0, 0, 0), KqrRotation(), 0.5f, KqrVec3f(10, 0, 0),
                       KqrRotation(0, 1, 0, 1), 1.5f, c.easing);
        KqrVec3f position;
        KqrRotation orientation;
        float fieldOfView = 0;
        animator.updateAnimation(c.now, position, orientation, fieldOfView);
        EXPECT_NEAR(position.x, c.x, 1e-4f);
        // The angle runs from 0.5 to 1.5 while x runs from 0 to 10, so both must show the same
        // eased fraction.
        EXPECT_NEAR(fieldOfView, 0.5f + c.x / 10, 1e-4f);
        // The update that reaches the end time also ends the animation; one before the start
        // leaves it active.
        EXPECT_EQ(animator.isActive(), c.activeAfter);
    }
}

TEST(YpCameraTest, ARetargetedAnimationKeepsItsStart) {
    YpCameraAnimator animator;
    animator.start(0, 1, KqrVec3f(0, 0, 0), KqrRotation(), 1, KqrVec3f(1, 0, 0), KqrRotation(), 1,
                   0);
    animator.retarget(KqrVec3f(3, 0, 0), KqrRotation(), 1);
    KqrVec3f position;
    KqrRotation orientation;
    float fieldOfView = 0;
    animator.updateAnimation(0.5, position, orientation, fieldOfView);
    // Retargeting keeps the start time, length and start position, so half way is now half of 3.
    EXPECT_NEAR(position.x, 1.5f, 1e-5f);
    animator.stop();
    EXPECT_FALSE(animator.isActive());
}

}  // namespace
