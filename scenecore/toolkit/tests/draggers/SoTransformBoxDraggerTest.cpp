// The transform box: its child draggers move, turn and scale it as a whole.

#include "DragSimulator.h"
#include "NodeTestSupport.h"

#include <scenecore/SbRotation.h>
#include <scenecore/SoTransformBoxDragger.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks that a transform box and its child draggers act as one dragger. Drags on a translator and
// a rotator must end up in the box's own fields and matrix, with the child's matrix back at
// identity. Fields set by hand must reach the matrix at once, and a written box must read back the
// same. The drag tests aim by projecting points of the box to pixels through the scene's camera,
// ten units in front.
constexpr const char* kBox =
    "Separator { PerspectiveCamera { position 0 0 10 } TransformBoxDragger { } }";

struct Box {
    DragSimulator sim{kBox};
    // Initialised from the simulator, so it must stay declared after it.
    SoTransformBoxDragger* box = static_cast<SoTransformBoxDragger*>(sim.firstDragger());

    SbVec2s pixel(float x, float y, float z) const { return sim.pixelOf(SbVec3f(x, y, z)); }
    SoDragger* child(SoSFNode& part) const { return static_cast<SoDragger*>(part.getValue()); }
};

TEST(SoTransformBoxDraggerTest, TheFrontTranslatorMovesTheBoxInItsXYPlane) {
    Box b;
    DraggerCallbackRecorder rec(b.box);
    ASSERT_TRUE(b.sim.press(b.pixel(0.5f, 0.3f, 1.1f)));
    b.sim.move(b.pixel(0.8f, 0.7f, 1.1f));
    const SbVec3f t = b.box->translation.getValue();
    // The pointer goes from (0.5, 0.3) to (0.8, 0.7) at one depth, which makes the move 0.3 and
    // 0.4; the tolerance covers rounding to whole pixels.
    EXPECT_NEAR(t[0], 0.3f, 0.05f);
    EXPECT_NEAR(t[1], 0.4f, 0.05f);
    EXPECT_NEAR(t[2], 0.0f, 1e-5f);
    // The box took the motion over; the child stays where the box is.
    EXPECT_EQ(b.child(b.box->translator3)->getMotionMatrix(), SbMatrix::identity());
    EXPECT_EQ(b.box->rotation.getValue(), SbRotation::identity());
    EXPECT_EQ(b.box->scaleFactor.getValue(), SbVec3f(1.0f, 1.0f, 1.0f));
    b.sim.release(b.pixel(0.8f, 0.7f, 1.1f));
    // The child's drag is reported as the box's own.
    EXPECT_EQ(rec.count("start"), 1);
    EXPECT_EQ(rec.count("finish"), 1);
    EXPECT_GE(rec.count("valueChanged"), 1);
}

TEST(SoTransformBoxDraggerTest, TheFirstRotatorTurnsTheBoxAboutX) {
    Box b;
    // Just above the front upper edge along x, inside its invisible cylinder.
    ASSERT_TRUE(b.sim.press(b.pixel(0.3f, 1.13f, 1.1f)));
    b.sim.move(b.pixel(0.3f, 0.5f, 1.3f));
    SbVec3f axis;
    float angle = 0.0f;
    b.box->rotation.getValue().getValue(axis, angle);
    EXPECT_GT(angle, 0.1f);
    EXPECT_NEAR(std::fabs(axis[0]), 1.0f, 1e-4f);
    const SbVec3f t = b.box->translation.getValue();
    // A turn about the box's centre must leave no translation behind.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(t[i], 0.0f, 1e-4f);
    EXPECT_EQ(b.child(b.box->rotator1)->getMotionMatrix(), SbMatrix::identity());
    b.sim.release(b.pixel(0.3f, 0.5f, 1.3f));
}

TEST(SoTransformBoxDraggerTest, FieldsSetByHandMoveTheBoxAtOnce) {
    Box b;
    b.box->scaleFactor.setValue(2.0f, 2.0f, 2.0f);
    SbMatrix expected;
    expected.setScale(2.0f);
    EXPECT_EQ(b.box->getMotionMatrix(), expected);

    b.box->rotation.setValue(SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), 0.5f));
    b.box->translation.setValue(1.0f, 0.0f, 0.0f);
    // The scale of 2 set earlier is still expected, since setting one field must not reset the
    // others.
    expected.setTransform(SbVec3f(1.0f, 0.0f, 0.0f), SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), 0.5f),
                          SbVec3f(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(b.box->getMotionMatrix().equals(expected, 1e-5f));
}

TEST(SoTransformBoxDraggerTest, WritesOnlyChangedValueFieldsAndReadsThemBack) {
    Box b;
    b.box->rotation.setValue(SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), 0.5f));
    const std::string text = writeScene(b.box);
    EXPECT_NE(text.find("rotation"), std::string::npos) << text;
    // Fields left at their defaults, and the inner parts and connections, must stay out of the
    // text. "Separator" is listed because a part written out would bring one along.
    for (const char* absent :
         {"translation", "scaleFactor", "surroundScale", "antiSquish", "scaler", "rotator",
          "translator", "isActive", "motionMatrix", "Separator"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;

    SoSeparator* back = readScene(text);
    ASSERT_NE(back, nullptr);
    auto* read = findNode<SoTransformBoxDragger>(back);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->rotation.getValue().equals(b.box->rotation.getValue(), 1e-5f));
    EXPECT_EQ(read->translation.getValue(), SbVec3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(read->scaleFactor.getValue(), SbVec3f(1.0f, 1.0f, 1.0f));
    // Connected again after reading: the box is turned as its field says.
    SbMatrix turned;
    turned.setRotate(b.box->rotation.getValue());
    EXPECT_TRUE(read->getMotionMatrix().equals(turned, 1e-5f));
    // Frees the scene that was read, and the box found in it, so it comes after the last use of
    // either.
    back->unref();
}

}  // namespace
