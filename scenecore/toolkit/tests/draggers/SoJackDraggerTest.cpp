// The jack: its three fields and the motion matrix both ways, and a drag
// of its translator moving the whole jack.

#include "DragSimulator.h"

#include <scenecore/SoDragPointDragger.h>
#include <scenecore/SoJackDragger.h>

#include <gtest/gtest.h>

namespace {

SbVec3f translationOf(const SbMatrix& m) { return SbVec3f(m[3][0], m[3][1], m[3][2]); }

TEST(SoJackDraggerTest, ReadFieldsSetTheMotionMatrix) {
    DragSimulator sim("Separator { JackDragger { translation 1 2 3 } }");
    auto* jack = static_cast<SoJackDragger*>(sim.firstDragger());
    ASSERT_NE(jack, nullptr);
    SbMatrix expected;
    expected.setTranslate(SbVec3f(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(jack->getMotionMatrix().equals(expected, 1e-6f));

    // A turn set from outside moves the matrix at once; the fields written
    // back are only those that differ.
    DraggerCallbackRecorder rec(jack);
    const SbRotation turn(SbVec3f(0.0f, 1.0f, 0.0f), 0.5f);
    jack->rotation.setValue(turn);
    expected.setTransform(SbVec3f(1.0f, 2.0f, 3.0f), turn, SbVec3f(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(jack->getMotionMatrix().equals(expected, 1e-5f));
    EXPECT_EQ(rec.count("valueChanged"), 1);
    EXPECT_TRUE(jack->translation.getValue().equals(SbVec3f(1.0f, 2.0f, 3.0f), 1e-5f));
    EXPECT_TRUE(jack->scaleFactor.getValue().equals(SbVec3f(1.0f, 1.0f, 1.0f), 1e-5f));
}

TEST(SoJackDraggerTest, DraggingTheTranslatorMovesTheWholeJack) {
    DragSimulator sim(
        "Separator { PerspectiveCamera { position 0 0 10 farDistance 100 }"
        "  Translation { translation 0 -3 0 } JackDragger {} }");
    auto* jack = static_cast<SoJackDragger*>(sim.firstDragger());
    ASSERT_NE(jack, nullptr);
    auto* point = static_cast<SoDragPointDragger*>(jack->translator.getValue());
    ASSERT_NE(point, nullptr);
    DraggerCallbackRecorder rec(jack);

    // The top of the translator's xz plane, clear of the other children.
    const SbVec2s start = sim.pixelOf(SbVec3f(0.5f, -2.9f, 0.5f));
    ASSERT_TRUE(sim.press(start));
    EXPECT_EQ(sim.getAction().getGrabber(), point->xzTranslator.getValue());
    sim.move(SbVec2s(start[0] + 20, start[1] + 5));
    sim.move(SbVec2s(start[0] + 30, start[1] + 10));
    sim.release(SbVec2s(start[0] + 30, start[1] + 10));

    const SbVec3f moved = jack->translation.getValue();
    EXPECT_GT(moved[0], 0.5f);
    EXPECT_NEAR(moved[1], 0.0f, 1e-4f);
    EXPECT_NE(moved[2], 0.0f);
    EXPECT_TRUE(translationOf(jack->getMotionMatrix()).equals(moved, 1e-5f));
    EXPECT_EQ(point->getMotionMatrix(), SbMatrix::identity());
    EXPECT_EQ(point->translation.getValue(), SbVec3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(rec.count("start"), 1);
    EXPECT_EQ(rec.count("finish"), 1);
    EXPECT_GE(rec.count("valueChanged"), 2);
}

}  // namespace
