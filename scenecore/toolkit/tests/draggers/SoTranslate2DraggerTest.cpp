// The two-axis translate dragger: Shift's axis choice and restarts.

#include "DragSimulator.h"

#include <scenecore/SoTranslate2Dragger.h>

#include <gtest/gtest.h>

namespace {

// A flat plate in place of the arrows: every pick lands at z = 0.005.
constexpr const char* kTranslate2Scene =
    "Separator { PerspectiveCamera { position 0 0 10 }"
    "  Translate2Dragger { translator Separator { Cube { width 6 height 6 depth 0.01 } } } }";

// Shift holds the drag to one axis, but the choice waits until the pointer is far enough from the
// press at (100, 100). In the first row (105, 106) is too short to decide and (108, 100) then lies
// 8 pixels along x, so x wins even though the first move leaned to y. In the second row an offset
// of (10, 10) is a tie, which goes to y.
TEST(SoTranslate2DraggerTest, ShiftWaitsForTheMinimumGestureThenKeepsOneAxis) {
    struct Case {
        const char* name;
        SbVec2s firstMove;
        SbVec2s secondMove;
        int axis;  // -1: no motion at all
    } cases[] = {
        {"short move, then along x", SbVec2s(105, 106), SbVec2s(108, 100), 0},
        {"diagonal tie", SbVec2s(110, 110), SbVec2s(110, 110), 1},
        {"short move only", SbVec2s(105, 106), SbVec2s(103, 103), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragSimulator sim(kTranslate2Scene);
        auto* dragger = static_cast<SoTranslate2Dragger*>(sim.firstDragger());
        DraggerCallbackRecorder rec(dragger);
        sim.setModifiers(true, false);
        ASSERT_TRUE(sim.press(SbVec2s(100, 100)));
        sim.move(c.firstMove);
        // Equal moves mark a row whose first move already decides the axis, so there is no
        // undecided stage to check.
        if (c.firstMove != c.secondMove) {
            EXPECT_EQ(rec.count("valueChanged"), 0);  // (5, 6) is short of 8 pixels
            sim.move(c.secondMove);
        }
        sim.release(c.secondMove);
        const SbVec3f t = dragger->translation.getValue();
        if (c.axis < 0) {
            EXPECT_EQ(t, SbVec3f(0.0f, 0.0f, 0.0f));
            continue;
        }
        EXPECT_GT(t[c.axis], 0.0f);
        EXPECT_EQ(t[1 - c.axis], 0.0f);
    }
}

TEST(SoTranslate2DraggerTest, ReleasingShiftMidDragRestartsFreeWithoutAJump) {
    DragSimulator sim(kTranslate2Scene);
    auto* dragger = static_cast<SoTranslate2Dragger*>(sim.firstDragger());
    DraggerCallbackRecorder rec(dragger);
    sim.setModifiers(true, false);
    sim.press(SbVec2s(100, 100));
    sim.move(SbVec2s(120, 102));
    const SbVec3f constrained = dragger->translation.getValue();
    EXPECT_EQ(constrained[1], 0.0f);

    // The key event itself ends the constrained drag and begins a free one from the current place,
    // so one press and one release of the button give two starts and two finishes.
    EXPECT_TRUE(sim.keyRelease(DragSimulator::LEFT_SHIFT));
    EXPECT_EQ(dragger->translation.getValue(), constrained);  // no jump
    sim.move(SbVec2s(120, 130));
    sim.release(SbVec2s(120, 130));
    EXPECT_GT(dragger->translation.getValue()[1], 0.5f);
    EXPECT_EQ(rec.count("start"), 2);
    EXPECT_EQ(rec.count("finish"), 2);
}

}  // namespace
