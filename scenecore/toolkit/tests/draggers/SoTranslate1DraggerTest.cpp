// The one-axis translate dragger driven by simulated drags: callbacks,
// handled releases and the translation field both ways.

#include "DragSimulator.h"

#include <scenecore/SbMatrix.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoTranslate1Dragger.h>

#include <gtest/gtest.h>

namespace {

constexpr const char* kTranslate1Scene =
    "Separator { PerspectiveCamera { position 0 0 10 } Translate1Dragger {} }";

TEST(SoTranslate1DraggerTest, DragMovesAlongXAndReportsEachStepOnce) {
    DragSimulator sim(kTranslate1Scene);
    auto* dragger = static_cast<SoTranslate1Dragger*>(sim.firstDragger());
    ASSERT_NE(dragger, nullptr);
    DraggerCallbackRecorder rec(dragger);

    EXPECT_TRUE(sim.press(SbVec2s(124, 100)));
    EXPECT_TRUE(dragger->isActive.getValue());
    EXPECT_TRUE(sim.move(SbVec2s(174, 100)));
    EXPECT_TRUE(sim.release(SbVec2s(174, 100)));
    EXPECT_FALSE(dragger->isActive.getValue());

    EXPECT_EQ(rec.count("start"), 1);
    EXPECT_EQ(rec.count("motion"), 1);
    EXPECT_EQ(rec.count("finish"), 1);
    const SbVec3f t = dragger->translation.getValue();
    // The pick lands on the front of the arrow, a little nearer than its axis.
    EXPECT_NEAR(t[0], 2.07f, 0.07f);
    EXPECT_NEAR(t[1], 0.0f, 1e-5f);
    EXPECT_NEAR(t[2], 0.0f, 1e-5f);
    EXPECT_EQ(dragger->getMotionMatrix()[3][0], t[0]);
}

TEST(SoTranslate1DraggerTest, ClickWithoutMotionLeavesTheReleaseUnhandled) {
    DragSimulator sim(kTranslate1Scene);
    DraggerCallbackRecorder rec(sim.firstDragger());
    EXPECT_TRUE(sim.press(SbVec2s(124, 100)));
    EXPECT_FALSE(sim.release(SbVec2s(124, 100)));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"start", "finish", "otherEvent"}));
}

TEST(SoTranslate1DraggerTest, EventsThatStartNoDragReachOnlyTheOtherEventCallbacks) {
    DragSimulator sim(kTranslate1Scene);
    DraggerCallbackRecorder rec(sim.firstDragger());
    EXPECT_FALSE(sim.move(SbVec2s(124, 100)));              // motion without a drag
    EXPECT_FALSE(sim.keyPress(DragSimulator::LEFT_SHIFT));  // a key
    EXPECT_FALSE(sim.press(SbVec2s(10, 10)));               // a press beside it
    EXPECT_EQ(rec.calls, (std::vector<std::string>(3, "otherEvent")));
}

TEST(SoTranslate1DraggerTest, TranslationSetFromOutsideMovesTheMotionMatrixOnce) {
    DragSimulator sim(kTranslate1Scene);
    auto* dragger = static_cast<SoTranslate1Dragger*>(sim.firstDragger());
    int writes = 0;
    SoFieldSensor sensor([](void* data, SoSensor*) { ++*static_cast<int*>(data); }, &writes);
    sensor.setPriority(0);
    sensor.attach(&dragger->translation);

    dragger->translation.setValue(1.0f, 2.0f, 3.0f);
    const SbMatrix& m = dragger->getMotionMatrix();
    EXPECT_EQ(SbVec3f(m[3][0], m[3][1], m[3][2]), SbVec3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(writes, 1);  // the value-changed report found the field equal

    // A drag then keeps y and z and changes x only.
    sim.press(sim.pixelOf(SbVec3f(1.5f, 2.0f, 3.0f)));
    sim.move(sim.pixelOf(SbVec3f(2.5f, 2.0f, 3.0f)));
    sim.release(sim.pixelOf(SbVec3f(2.5f, 2.0f, 3.0f)));
    const SbVec3f t = dragger->translation.getValue();
    EXPECT_GT(t[0], 1.5f);
    EXPECT_FLOAT_EQ(t[1], 2.0f);
    EXPECT_FLOAT_EQ(t[2], 3.0f);
}

// Opens the connection switch to the test.
class ConnectableDragger : public SoTranslate1Dragger {
public:
    using SoTranslate1Dragger::setUpConnections;
};

TEST(SoTranslate1DraggerTest, WithConnectionsOffTheFieldNoLongerMovesTheDragger) {
    DragSimulator registers("Separator {}");
    auto* dragger = new ConnectableDragger;
    dragger->ref();
    EXPECT_TRUE(dragger->setUpConnections(TRUE, FALSE));  // already on
    EXPECT_TRUE(dragger->setUpConnections(FALSE, FALSE));
    dragger->translation.setValue(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(dragger->getMotionMatrix()[3][0], 0.0f);

    // A motion reported meanwhile writes the field but does not switch the sensor back on.
    SbMatrix moved = SbMatrix::identity();
    moved.setTranslate(SbVec3f(2.0f, 0.0f, 0.0f));
    dragger->setMotionMatrix(moved);
    EXPECT_EQ(dragger->translation.getValue(), SbVec3f(2.0f, 0.0f, 0.0f));
    dragger->translation.setValue(3.0f, 0.0f, 0.0f);
    EXPECT_EQ(dragger->getMotionMatrix()[3][0], 2.0f);

    // On again: the matrix takes the field's value.
    EXPECT_FALSE(dragger->setUpConnections(TRUE, FALSE));
    EXPECT_EQ(dragger->getMotionMatrix()[3][0], 3.0f);
    dragger->unref();
}

}  // namespace
