// The undo stacks: identical places, the redo stack emptied by a new place,
// the enables the dashboard sees, and depth without limit.

#include "NavigatorTestSupport.h"

#include <playercore/YpUndoManager.h>

namespace {

// A place on the x axis with a turn about y. Gravity and mode keep their defaults, so two calls
// with the same arguments give identical places.
YpUndoPoint at(float x, float angle = 0) {
    YpUndoPoint p;
    p.position.setValue(x, 0, 0);
    p.orientation = KqrRotation(KqrVec3f(0, 1, 0), angle);
    return p;
}

TEST(YpUndoManagerTest, APlaceLikeTheTopIsNotPushedAndANewPlaceEmptiesRedo) {
    RecordingDashboard dashboard;
    YpUndoManager undo(&dashboard);
    YpUndoPoint out;
    // Popping an empty stack returns 0 and is no error.
    EXPECT_EQ(undo.popUndoPoint(out), 0);
    EXPECT_EQ(dashboard.undo, 0);

    undo.recordUndoPoint(at(1));
    YpUndoPoint same = at(1);
    same.gravity = 1;
    same.majorMode = 0;
    undo.recordUndoPoint(same);
    EXPECT_EQ(undo.getUndoDepth(), 1) << "gravity and mode do not make a new place";
    undo.recordUndoPoint(at(1, 0.1f));
    EXPECT_EQ(undo.getUndoDepth(), 2) << "a turn does";
    EXPECT_EQ(dashboard.undo, 1);

    undo.pushRedoPoint(at(7));
    EXPECT_EQ(dashboard.redo, 1);
    // The same place as the top, so it is not pushed and the depth stays 2, yet the redo stack is
    // emptied all the same.
    undo.recordUndoPoint(at(1, 0.1f));
    EXPECT_EQ(undo.getRedoDepth(), 0);
    EXPECT_EQ(dashboard.redo, 0);
    EXPECT_EQ(undo.getUndoDepth(), 2);

    ASSERT_EQ(undo.popUndoPoint(out), 1);
    // One entry is left after the first pop, so undo stays enabled.
    EXPECT_EQ(dashboard.undo, 1);
    ASSERT_EQ(undo.popUndoPoint(out), 1);
    EXPECT_FLOAT_EQ(out.position.x, 1);
    EXPECT_EQ(dashboard.undo, 0) << "the last entry went";
}

TEST(YpUndoManagerTest, AThousandPlacesAreKeptInOrder) {
    // The dashboard is optional; with null the stacks work the same and nobody is told.
    YpUndoManager undo(nullptr);
    for (int i = 0; i < 1000; ++i) undo.recordUndoPoint(at(float(i)));
    EXPECT_EQ(undo.getUndoDepth(), 1000);
    YpUndoPoint out;
    // Taken back last in, first out, from 999 down to 0, so a limit that dropped old places would
    // show.
    for (int i = 999; i >= 0; --i) {
        ASSERT_EQ(undo.popUndoPoint(out), 1);
        ASSERT_FLOAT_EQ(out.position.x, float(i));
    }
    EXPECT_EQ(undo.isUndoEnabled(), 0);
}

}  // namespace
