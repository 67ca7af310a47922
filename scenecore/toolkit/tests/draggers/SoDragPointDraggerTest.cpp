// The drag-point dragger: its dragger sets and Control, handing a drag over
// mid-way, Shift's feedback and the jumping limit box.

#include "DragSimulator.h"

#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoDragPointDragger.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTranslation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The dragger sits 3 below the eye's height, so the xz plane is seen from
// above; the limit box starts centred on the world origin.
std::string dragPointScene(float cameraX = 0.0f) {
    return "Separator { PerspectiveCamera { position " + std::to_string(cameraX) +
           " 0 10 farDistance 100 } Translation { translation 0 -3 0 } DragPointDragger {} }";
}

int whichChild(const SoSFNode& part) {
    return static_cast<SoSwitch*>(part.getValue())->whichChild.getValue();
}

SbVec3f feedbackPlace(const SoSFNode& part) {
    return static_cast<SoTranslation*>(part.getValue())->translation.getValue();
}

// Shown lines x, y, z and planes yz, xz, xy: 1 shown, 0 hidden.
std::string shownSet(SoDragPointDragger* d) {
    std::string set;
    for (const SoSFNode* sw :
         {&d->xTranslatorSwitch, &d->yTranslatorSwitch, &d->zTranslatorSwitch,
          &d->yzTranslatorSwitch, &d->xzTranslatorSwitch, &d->xyTranslatorSwitch})
        set += whichChild(*sw) == 0 ? '1' : '0';
    return set;
}

// The world point where the dragger's origin now is.
SbVec3f origin(SoDragPointDragger* d) {
    const SbVec3f t = d->translation.getValue();
    return SbVec3f(t[0], t[1] - 3.0f, t[2]);
}

// A point on top of the xz plane translator, clear of the y line.
SbVec2s overXzPlane(DragSimulator& sim, SoDragPointDragger* d) {
    return sim.pixelOf(origin(d) + SbVec3f(0.3f, 0.05f, 0.0f));
}

TEST(SoDragPointDraggerTest, ControlOverTheDraggerCyclesTheShownSet) {
    DragSimulator sim(dragPointScene());
    auto* d = static_cast<SoDragPointDragger*>(sim.firstDragger());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(shownSet(d), "010010");  // the y line and the xz plane

    sim.move(SbVec2s(5, 5));
    EXPECT_FALSE(sim.keyPress(DragSimulator::LEFT_CONTROL));
    EXPECT_EQ(shownSet(d), "010010");

    sim.move(overXzPlane(sim, d));
    EXPECT_TRUE(sim.keyPress(DragSimulator::LEFT_CONTROL));
    EXPECT_EQ(shownSet(d), "001001");  // z line, xy plane
    EXPECT_TRUE(sim.keyPress(DragSimulator::RIGHT_CONTROL));
    EXPECT_EQ(shownSet(d), "100100");  // x line, yz plane
    EXPECT_TRUE(sim.keyPress(DragSimulator::LEFT_CONTROL));
    EXPECT_EQ(shownSet(d), "010010");
    EXPECT_FALSE(sim.keyPress(DragSimulator::LEFT_SHIFT));
    EXPECT_EQ(shownSet(d), "010010");
}

TEST(SoDragPointDraggerTest, ControlMidDragHandsTheDragToTheXyPlane) {
    DragSimulator sim(dragPointScene());
    auto* d = static_cast<SoDragPointDragger*>(sim.firstDragger());
    DraggerCallbackRecorder rec(d);
    const SbVec2s start = overXzPlane(sim, d);
    ASSERT_TRUE(sim.press(start));
    EXPECT_EQ(sim.getAction().getGrabber(), d->xzTranslator.getValue());
    sim.move(SbVec2s(start[0] + 15, start[1] + 10));
    const SbVec3f inXz = d->translation.getValue();
    EXPECT_GT(inXz[0], 0.2f);
    EXPECT_NEAR(inXz[1], 0.0f, 1e-4f);
    EXPECT_NE(inXz[2], 0.0f);

    ASSERT_TRUE(sim.keyPress(DragSimulator::LEFT_CONTROL));
    auto* xy = static_cast<SoDragger*>(d->xyTranslator.getValue());
    EXPECT_EQ(sim.getAction().getGrabber(), xy);
    EXPECT_EQ(shownSet(d), "001001");
    EXPECT_EQ(whichChild(d->planeFeedbackSwitch), 2);
    // The new start is the pointer on the plane z = 0 of the moving point.
    const SbVec3f restart = xy->getWorldStartingPoint();
    EXPECT_NEAR(restart[2], origin(d)[2], 1e-4f);
    const SbVec2s restartPixel = sim.pixelOf(restart);
    EXPECT_NEAR(restartPixel[0], start[0] + 15, 1);
    EXPECT_NEAR(restartPixel[1], start[1] + 10, 1);
    EXPECT_EQ(d->translation.getValue(), inXz);  // no jump at the hand-over

    // The point keeps following the pointer, in the xy plane now.
    const SbVec2s originPixel = sim.pixelOf(origin(d));
    const SbVec2s later(start[0] + 40, start[1] + 30);
    EXPECT_TRUE(sim.move(later));
    const SbVec3f inXy = d->translation.getValue();
    EXPECT_NEAR(inXy[2], inXz[2], 1e-4f);
    EXPECT_GT(inXy[1], 0.5f);
    EXPECT_NEAR(sim.pixelOf(origin(d))[0], originPixel[0] + 25, 1);
    EXPECT_NEAR(sim.pixelOf(origin(d))[1], originPixel[1] + 20, 1);
    sim.release(later);
    EXPECT_EQ(rec.count("start"), 2);
    EXPECT_EQ(rec.count("finish"), 2);
    EXPECT_EQ(whichChild(d->planeFeedbackSwitch), -1);
}

TEST(SoDragPointDraggerTest, FeedbackFollowsTheDraggedTranslatorAndShift) {
    struct Case {
        const char* name;
        bool shift;
        bool move;
        int xLine, zLine;
    } cases[] = {
        {"free drag", false, true, 0, 0},
        {"shift, no motion yet", true, false, 0, 0},
        {"shift, motion along x", true, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragSimulator sim(dragPointScene());
        auto* d = static_cast<SoDragPointDragger*>(sim.firstDragger());
        EXPECT_EQ(whichChild(d->xFeedbackSwitch), -1);
        sim.setModifiers(c.shift, false);
        const SbVec2s start = overXzPlane(sim, d);
        ASSERT_TRUE(sim.press(start));
        if (c.move) sim.move(SbVec2s(start[0] + 30, start[1] + 3));
        EXPECT_EQ(whichChild(d->xFeedbackSwitch), c.xLine);
        EXPECT_EQ(whichChild(d->yFeedbackSwitch), -1);
        EXPECT_EQ(whichChild(d->zFeedbackSwitch), c.zLine);
        EXPECT_EQ(whichChild(d->planeFeedbackSwitch), 1);
        sim.release(SbVec2s(start[0] + 30, start[1] + 3));
        EXPECT_EQ(whichChild(d->xFeedbackSwitch), -1);
        EXPECT_EQ(whichChild(d->zFeedbackSwitch), -1);
    }
}

TEST(SoDragPointDraggerTest, TranslationFieldMovesTheDragger) {
    DragSimulator sim(dragPointScene());
    auto* d = static_cast<SoDragPointDragger*>(sim.firstDragger());
    DraggerCallbackRecorder rec(d);
    d->translation.setValue(1.0f, 2.0f, 3.0f);
    const SbMatrix& m = d->getMotionMatrix();
    EXPECT_EQ(SbVec3f(m[3][0], m[3][1], m[3][2]), SbVec3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rec.count("valueChanged"), 1);
    EXPECT_EQ(d->translation.getValue(), SbVec3f(1.0f, 2.0f, 3.0f));
}

// The x feedback line's centre along x is the limit box's centre, in the
// dragger's local space.
float boxCenterX(SoDragPointDragger* d) {
    return feedbackPlace(d->xFeedbackTranslation)[0] + d->translation.getValue()[0];
}

TEST(SoDragPointDraggerTest, LimitBoxJumpsHalfItsEdgeNearAFace) {
    // The built-in feedback makes an edge of 21; a press 0.3 right of the
    // point at x puts the dragged point at x + 0.3.
    struct Case {
        const char* name;
        float jumpLimit;
        float x;
        float boxX;
    } cases[] = {
        {"well inside", 0.1f, 5.0f, 0.0f},
        {"within 2.1 of the right face", 0.1f, 9.0f, 10.5f},
        {"within 2.1 of the left face", 0.1f, -9.0f, -10.5f},
        {"limit 0, inside", 0.0f, 9.0f, 0.0f},
        {"limit 0, outside", 0.0f, 12.0f, 10.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragSimulator sim(dragPointScene(c.x));
        auto* d = static_cast<SoDragPointDragger*>(sim.firstDragger());
        d->setJumpLimit(c.jumpLimit);
        EXPECT_EQ(d->getJumpLimit(), c.jumpLimit);
        d->translation.setValue(c.x, 0.0f, 0.0f);
        const SbVec2s at = overXzPlane(sim, d);
        ASSERT_TRUE(sim.press(at));
        EXPECT_NEAR(boxCenterX(d), c.boxX, 0.01f);
        sim.release(at);
    }
}

TEST(SoDragPointDraggerTest, FarPointsMoveTheBoxInOneStep) {
    struct Case {
        const char* name;
        float x;
    } cases[] = {{"a million away", 1e6f}, {"float steps vanish", 1e30f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragSimulator sim(dragPointScene());
        auto* d = static_cast<SoDragPointDragger*>(sim.firstDragger());
        const SbVec2s at = overXzPlane(sim, d);
        ASSERT_TRUE(sim.press(at));
        d->translation.setValue(c.x, 0.0f, 0.0f);
        sim.release(at);  // the finish tests the box with the point far away
        const SbVec3f place = feedbackPlace(d->xFeedbackTranslation);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(place[i]));
        if (c.x == 1e6f) {
            // Where the half-edge steps end: the point 8.4 or less from the centre.
            EXPECT_NEAR(place[0], -1.0f, 0.2f);
        }
    }
}

TEST(SoDragPointDraggerTest, AxisOfNoSizeDoesNotJump) {
    DragSimulator sim(dragPointScene());
    auto* d = static_cast<SoDragPointDragger*>(sim.firstDragger());
    // A feedback line with no width along x, and no minimum scale to widen
    // it, leave the box no size along x; the point lies off its centre.
    auto* flat = new SoSeparator;
    auto* coords = new SoCoordinate3;
    coords->point.set1Value(0, SbVec3f(0.0f, -1.0f, 0.0f));
    coords->point.set1Value(1, SbVec3f(0.0f, 1.0f, 0.0f));
    flat->addChild(coords);
    flat->addChild(new SoLineSet);
    ASSERT_TRUE(d->setPart("xFeedback", flat));
    const float minScale = SoDragger::getMinScale();
    SoDragger::setMinScale(-1.0f);
    const SbVec2s at = overXzPlane(sim, d);
    ASSERT_TRUE(sim.press(at));
    sim.move(SbVec2s(at[0] + 10, at[1]));
    sim.release(SbVec2s(at[0] + 10, at[1]));
    SoDragger::setMinScale(minScale);
    EXPECT_NEAR(boxCenterX(d), 0.0f, 1e-4f);
}

}  // namespace
