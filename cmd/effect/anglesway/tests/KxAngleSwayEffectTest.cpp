#include <anglesway/KxAngleSwayEffect.h>
#include <basics/QbTaskRegistrar.h>
#include <platformui/Controls.h>

#include "OscillationFixture.h"

#include <string>
#include <vector>

namespace {

class KxAngleSwayTest : public OscillationFixture {
protected:
    KxAngleSwayEffect* added() { return attached<KxAngleSwayEffect>(); }
    static float radians(double degrees) { return static_cast<float>(degrees * 3.14159265 / 180); }
};

TEST_F(KxAngleSwayTest, RegistersAndBuildsAsASway) {
    for (const char* task : {"FuncRegisterAngleSwayDll", "FuncKxAngleSwayEffectForceInitOfTypeID",
                             "FuncKxAngleSwaySubEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    KxAngleSwayEffect* e = added();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getTypeId().getName(), QbString("AngleSwayEffect"));
    EXPECT_EQ(e->getDefaultName(), QbString("Angle Sway"));
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 2.5);
    // Matches the four links AngleWorldTest wires for a sway: start, stop, fraction and damping.
    // The shake has one more, to swapKeyValues.
    EXPECT_EQ(routeCount(*e), 4);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_END_CYCLE_TIME), 0);
}

// A variation not below the range is refused from either edit with
// message 37, and the edit shows the stored value again; 29.9 is taken.
TEST_F(KxAngleSwayTest, VariationMustStayBelowTheRange) {
    KxAngleSwayEffect* e = added();
    // Set before the page opens, so that its edits load 30 and 10 degrees.
    e->getPropertyTable().setValue(QbString("range"), radians(30));
    e->getPropertyTable().setValue(QbString("rangeDelta"), radians(10));
    KxAngleSwayGenPropPage* page = openPage(*e);
    ASSERT_NE(page, nullptr);
    const auto text = [&](plat::ui::ControlId id) {
        return page->control<plat::ui::EditBox>(id).text();
    };
    const uint32_t before = cmds.getNumExecuted();
    struct Case {
        plat::ui::ControlId id;
        const char* typed;
        const char* shownAfter;
    };
    // Both cases meet the limit exactly, 30 against 30 and 10 against 10. The second relies on the
    // first having put the variation back to 10.
    for (const Case& c : {Case{KxAngleSwayPropPage::kVariation, "30", "10"},
                          Case{KxAngleSwayPropPage::kRange, "10", "30"}}) {
        // The prompt has to be expected before the entry that raises it.
        harness.prompts().expect({"anglesway", 37});
        enter(*page, c.id, c.typed);
        EXPECT_EQ(text(c.id), c.shownAfter) << c.typed;
    }
    // A refusal runs no command, so it leaves nothing to undo.
    EXPECT_EQ(cmds.getNumExecuted(), before);
    EXPECT_FLOAT_EQ(floatField(*e, "range"), radians(30));
    enter(*page, KxAngleSwayPropPage::kVariation, "29.9");
    EXPECT_FLOAT_EQ(floatField(*e, "rangeDelta"), radians(29.9));
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
}

// Axis and moved centre come back from a drag as one undo step.
TEST_F(KxAngleSwayTest, DragStoresAxisAndCentre) {
    KxAngleSwayEffect* e = added();
    e->onSelectEffect();
    e->setupDraggers();
    // Arms come in pairs per axis: 1 and 2 for x, 3 and 4 for y, 5 and 6 for z. The axis value
    // counts from 0, so this pair gives 2.
    skewer->activateOnly({5, 6});
    skewer->offsetCenter = SbVec3f(2, 0, 0);
    // Cleared so that the check below sees only what the drag did.
    doc.modified = false;
    skewer->invokeSyncDataCallbacks();
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(intField(*e, "xyztoggle"), 2);
    EXPECT_EQ(vecField(*e, "center"), SbVec3f(2, 0, 0));
    e->unSetupDraggers();
    e->onDeselectEffect();
}

}  // namespace
