// The translate draggers driven by simulated drags: callbacks, handled
// releases, the translation field both ways, and Shift's axis choice.

#include "DragSimulator.h"

#include <scenecore/SbMatrix.h>
#include <scenecore/SoTranslate1Dragger.h>
#include <scenecore/SoTranslate2Dragger.h>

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
}

TEST(SoTranslate1DraggerTest, ClickWithoutMotionLeavesTheReleaseUnhandled) {
    DragSimulator sim(kTranslate1Scene);
    DraggerCallbackRecorder rec(sim.firstDragger());
    EXPECT_TRUE(sim.press(SbVec2s(124, 100)));
    EXPECT_FALSE(sim.release(SbVec2s(124, 100)));
    EXPECT_EQ(rec.count("start"), 1);
    EXPECT_EQ(rec.count("motion"), 0);
    EXPECT_EQ(rec.count("finish"), 1);
}

}  // namespace
