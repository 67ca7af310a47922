/*
 * Checks the gesture classes without a scene: which local matrix each one derives from its motion
 * amount, which values it starts with, and where its type stands in the hierarchy. A test builds a
 * gesture, sets an amount and reads the matrix back. Some gestures compute the matrix, some return
 * what was stored, and others leave it at identity because the receiver must work out the move.
 */
#include <framework/KxEffectLimitGesture.h>
#include <framework/KxScale3DGesture.h>
#include <framework/KxSetUVCenterGesture.h>
#include <framework/KxTranslateCenterGesture.h>
#include <framework/KxTranslateInLineGesture.h>
#include <framework/KxTranslateLineOfSightGesture.h>
#include <framework/KxTranslatePixelsInPlaneGesture.h>
#include <gtest/gtest.h>
#include <scenecore/JwScaleGesture.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbPlane.h>

namespace {
SbVec3f mapped(const SbMatrix& m, const SbVec3f& p) {
    SbVec3f out;
    m.multVecMatrix(p, out);
    return out;
}

void expectNear(const SbVec3f& a, const SbVec3f& b) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << "component " << i;
}

SbMatrix translation(const SbVec3f& v) {
    SbMatrix m;
    m.setTranslate(v);
    return m;
}
}  // namespace

TEST(KxGestureTest, LineMoveTranslatesAlongTheDirectionOrNotAtAll) {
    // The two points give the direction (0,0,1), so an amount of 2 becomes the translation
    // (0,0,2). Neither the starting point (1,1,1) nor the matrix that shifts by 5 in x enters the
    // local matrix.
    KxTranslateInLineGesture gesture(translation(SbVec3f(5, 0, 0)),
                                     SbLine(SbVec3f(1, 1, 1), SbVec3f(1, 1, 2)));
    EXPECT_TRUE(gesture.getLocalGestureMatrix() == SbMatrix::identity());
    gesture.setMotionAmount(2.0f);
    EXPECT_TRUE(gesture.getLocalGestureMatrix().equals(translation(SbVec3f(0, 0, 2)), 1e-6f));
}

TEST(KxGestureTest, ScreenAndLineOfSightMovesLeaveTheMatrixToTheReceiver) {
    KxTranslateLineOfSightGesture sight(SbMatrix::identity(), SbVec3f(0, 0, 10));
    sight.setMotionAmount(3.0f);
    EXPECT_TRUE(sight.getLocalGestureMatrix() == SbMatrix::identity());
    KxTranslatePixelsInPlaneGesture pixels(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0), SbViewVolume());
    pixels.setMotionAmount(SbVec2f(0.25f, 0.5f));
    EXPECT_TRUE(pixels.getLocalGestureMatrix() == SbMatrix::identity());
    // The constructor takes no matrix, so the gesture works directly in world space.
    EXPECT_TRUE(pixels.getWorkingToWorld() == SbMatrix::identity());
}

TEST(KxGestureTest, ThreeAxisScaleKeepsItsCentreFixed) {
    KxScale3DGesture gesture(SbMatrix::identity());
    EXPECT_EQ(gesture.getScaleAmount(), SbVec3f(1, 1, 1));
    EXPECT_EQ(gesture.getCenter(), SbVec3f(0, 0, 0));
    EXPECT_FLOAT_EQ(gesture.getMotionAmount(), 1.0f);
    gesture.setScaleAmount(SbVec3f(2, 3, 4));
    expectNear(mapped(gesture.getLocalGestureMatrix(), SbVec3f(1, 1, 1)), SbVec3f(2, 3, 4));
    gesture.setCenter(SbVec3f(1, 1, 1));
    const SbMatrix about = gesture.getLocalGestureMatrix();
    expectNear(mapped(about, SbVec3f(1, 1, 1)), SbVec3f(1, 1, 1));
    // Only the offset from the centre is scaled: (2,2,2) lies (1,1,1) away from it, which grows to
    // (2,3,4) and lands on (3,4,5).
    expectNear(mapped(about, SbVec3f(2, 2, 2)), SbVec3f(3, 4, 5));
}

TEST(KxGestureTest, CentreMoveIsTheInPlaneTranslation) {
    KxTranslateCenterGesture gesture(SbMatrix::identity(), SbPlane(SbVec3f(0, 1, 0), 0.0f));
    EXPECT_TRUE(gesture.getLocalGestureMatrix() == SbMatrix::identity());
    // The plane's normal is the y axis, so this motion, with y at 0, lies within the plane.
    gesture.setMotionAmount(SbVec3f(1, 0, 2));
    EXPECT_TRUE(gesture.getLocalGestureMatrix().equals(translation(SbVec3f(1, 0, 2)), 1e-6f));
}

TEST(KxGestureTest, NewGesturesStartWithTheirDocumentedValues) {
    KxEffectLimitGesture limit(SbMatrix::identity());
    EXPECT_EQ(limit.getLimitAxis(), -1);
    EXPECT_FLOAT_EQ(limit.getLimitAmount(), 0.0f);
    EXPECT_FALSE(limit.getRelative());
    const SbMatrix stored = translation(SbVec3f(0, 7, 0));
    // Nothing recomputes this matrix from the limit values: what is stored comes back exactly.
    limit.setLocalGestureMatrix(stored);
    EXPECT_TRUE(limit.getLocalGestureMatrix() == stored);

    KxSetUVCenterGesture uv(SbMatrix::identity());
    EXPECT_EQ(uv.getUVCenter(), SbVec2f(0.5f, 0.5f));
    EXPECT_EQ(uv.getStartUVCenter(), SbVec2f(0.5f, 0.5f));
    uv.setLocalGestureMatrix(stored);
    EXPECT_TRUE(uv.getLocalGestureMatrix() == stored);
}

TEST(KxGestureTest, TypesDeriveFromTheWorldEditingGesturesAfterRepeatedInitialisation) {
    // The second round repeats each initClass() call, which must leave the types and their parents
    // as they were.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        JwTranslateInPlaneGesture::initClass();
        KxTranslateCenterGesture::initClass();
        KxScale3DGesture::initClass();
        KxTranslateInLineGesture::initClass();
        KxTranslateCenterGesture centre(SbMatrix::identity(), SbPlane(SbVec3f(0, 0, 1), 0.0f));
        EXPECT_TRUE(centre.isOfType(JwTranslateInPlaneGesture::getClassTypeId()));
        EXPECT_TRUE(centre.isOfType(JwMotionGesture::getClassTypeId()));
        KxScale3DGesture scale(SbMatrix::identity());
        EXPECT_TRUE(scale.isOfType(JwScaleGesture::getClassTypeId()));
        KxTranslateInLineGesture line(SbMatrix::identity(), SbLine());
        // The class is initialised first so that the check below compares with a registered type.
        // In spite of the similar name, the line gesture is no subtype of it, and code that tests
        // for the one will not catch the other.
        JwTranslateInLineGesture::initClass();
        EXPECT_FALSE(line.isOfType(JwTranslateInLineGesture::getClassTypeId()));
        EXPECT_TRUE(line.isOfType(JwMotionGesture::getClassTypeId()));
        EXPECT_EQ(SoType::fromName("KxTranslateCenterGesture"),
                  KxTranslateCenterGesture::getClassTypeId());
    }
}
