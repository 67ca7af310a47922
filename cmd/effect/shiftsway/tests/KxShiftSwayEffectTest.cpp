/*
 * Checks the shift sway in a test document: its registration, clock, routes and taps, then the
 * traffic between its fields and the tri-skewer. The dragger tests select the effect before
 * setupDraggers and undo both steps in reverse order at the end. The drag itself is imitated by
 * changing the skewer and then invoking its sync callbacks, which lead to the read-back.
 */
#include <basics/QbTaskRegistrar.h>
#include <shiftsway/KxShiftSwayEffect.h>

#include "OscillationFixture.h"

#include <string>
#include <vector>

namespace {

class KxShiftSwayTest : public OscillationFixture {
protected:
    KxShiftSwayEffect* added() { return attached<KxShiftSwayEffect>(); }
};

// Clock of 2.5 s, four routes (no key swap), and all six clock taps.
TEST_F(KxShiftSwayTest, ClockRoutesAndCycleTaps) {
    for (const char* task : {"FuncRegisterKxShiftSwayDll", "FuncKxShiftSwayEffectForceInitOfTypeID",
                             "FuncKxShiftSwaySubEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    KxShiftSwayEffect* e = added();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getTypeId().getName(), QbString("ShiftSwayEffect"));
    EXPECT_EQ(e->getDefaultName(), QbString("Shift Sway"));
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 2.5);
    for (const KxMotionRoute& route : KxOscillation::routes(false))
        EXPECT_TRUE(routed(*e, route)) << route.from << " " << route.to;
    // The loop only proves that the expected routes exist; the count also catches an extra one.
    EXPECT_EQ(routeCount(*e), 4);
    EXPECT_FALSE(hasInput(*e->getPolicy(), "start", 0));
    EXPECT_TRUE(hasInput(*e->getPolicy(), "start", 1));
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME),
              e->findOutputIndex(QbString("beginCycleTime")));
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_END_CYCLE_TIME),
              e->findOutputIndex(QbString("endCycleTime")));
    // The equalities above would also hold if both sides gave the same negative index, so the taps
    // must be shown to exist as well.
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), 0);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_END_CYCLE_TIME), 0);
}

// The dragger shows both arms of the axis with the range on every arm.
TEST_F(KxShiftSwayTest, TriSkewerShowsTheAxisAndRange) {
    KxShiftSwayEffect* e = added();
    e->getPropertyTable().setValue(QbString("xyztoggle"), 1);
    e->getPropertyTable().setValue(QbString("range"), 0.4);
    e->onSelectEffect();
    e->setupDraggers();
    // Axis 1 is y, whose arms are 2 * 1 + 1 = 3 and its partner 4.
    EXPECT_EQ(activeArms(), (std::vector<int>{3, 4}));
    for (int arm = 1; arm <= 6; ++arm) EXPECT_FLOAT_EQ(skewer->getLimitDistance(arm), 0.4f) << arm;
    e->unSetupDraggers();
    e->onDeselectEffect();
}

// Dragging the +x limit to 0.7 stores the range and the x axis; the z
// axis alone stores 2; each read-back marks the document modified.
TEST_F(KxShiftSwayTest, DragStoresRangeAndAxis) {
    KxShiftSwayEffect* e = added();
    // Starting on y makes the first case, which stores x, a real change of axis.
    e->getPropertyTable().setValue(QbString("xyztoggle"), 1);
    e->onSelectEffect();
    e->setupDraggers();
    struct Case {
        std::vector<int> arms;
        int part;
        float limit;
        int axis;
    };
    // The cases build on each other: the second drag starts from the 0.7 and axis 0 that the first
    // one stored.
    for (const Case& c : {Case{{1, 2}, 1, 0.7f, 0}, Case{{5, 6}, 5, 0.3f, 2}}) {
        skewer->activateOnly({c.arms[0], c.arms[1]});
        skewer->setLimitDistance(c.part, c.limit);
        // Cleared in each pass, or the flag left by the first drag would satisfy the second check.
        doc.modified = false;
        skewer->invokeSyncDataCallbacks();
        EXPECT_TRUE(doc.modified);
        EXPECT_FLOAT_EQ(floatField(*e, "range"), c.limit);
        EXPECT_EQ(intField(*e, "xyztoggle"), c.axis);
    }
    // One undo takes back the last drag only: the axis goes from 2 to the first drag's 0, not to
    // the initial 1.
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(intField(*e, "xyztoggle"), 0);
    e->unSetupDraggers();
    e->onDeselectEffect();
}

// With another tool current the sway leaves the tri-skewer alone.
TEST_F(KxShiftSwayTest, TakesTheTriSkewerOnlyWithTheSelectionTool) {
    KxShiftSwayEffect* e = added();
    KxToolMgrTestAccess::switchTo("Translate");
    // Emptied here so that the log holds only what setupDraggers does to the skewer.
    skewer->log.clear();
    e->setupDraggers();
    EXPECT_FALSE(motion.getTriSkewerEnabled());
    EXPECT_TRUE(skewer->log.empty());
    KxToolMgrTestAccess::switchTo("Selection");
}

}  // namespace
