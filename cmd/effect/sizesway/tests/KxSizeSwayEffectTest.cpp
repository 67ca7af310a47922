#include <basics/QbTaskRegistrar.h>
#include <managers/KxEffectMgr.h>
#include <sizesway/KxSizeSwayEffect.h>

#include "SizeFixture.h"

#include <vector>

namespace {

class KxSizeSwayTest : public SizeFixture {
protected:
    KxSizeSwayEffect* solid() { return on<KxSizeSwayEffect>(sized(SbVec3f(2, 2, 2))); }
};

// Clock of 2.5 s, four routes, all clock taps cycles included.
TEST_F(KxSizeSwayTest, BuildsWithItsCycleRoutesAndTaps) {
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterSizeSwayDll")));
    RegisterSizeSwayDll();
    EXPECT_NE(KxEffectMgr::getEffectType(QbString("KxSizeSwayEffect")), nullptr);
    KxSizeSwayEffect* e = solid();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getTypeId().getName(), QbString("SizeSwayEffect"));
    EXPECT_EQ(e->getDefaultName(), QbString("Size Sway"));
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 2.5);
    EXPECT_EQ(routeCount(*e), 4);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), 0);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_END_CYCLE_TIME), 0);
    EXPECT_EQ(intField(*e, "zcheck"), 1);
    EXPECT_EQ(on<KxSizeSwayEffect>(sized(SbVec3f(1, 1, 0)))
                  ->getPropertyTable()
                  .getField(QbString("smoothness")),
              nullptr);
}

// The page shows waver as a percent up to 10000 (the shake's stops at
// 9999); a typed value moves the markers with it in one undo step.
TEST_F(KxSizeSwayTest, PageSetsWaverAndMarkers) {
    KxSizeSwayEffect* e = solid();
    e->getPropertyTable().setValue(QbString("waver"), 0.25f);
    e->addPropertySheetPages(&meta, nullptr);
    KxSizeSwayPropPage* page = e->getGenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Create(KxSizeSwayPropPage::templateId, nullptr));
    EXPECT_EQ(page->control<plat::ui::EditBox>(KxSizeSwayPropPage::kAmount).text(), "25");
    enter(*page, KxSizeSwayPropPage::kAmount, "10000", harness);
    EXPECT_FLOAT_EQ(floatField(*e, "waver"), 100.0f);
    for (int part = 1; part <= 6; ++part)
        EXPECT_FLOAT_EQ(skewer->getRelativeLimitDistance(part), 100.0f) << part;
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(floatField(*e, "waver"), 0.25f);
    // The stored value again: no field command, so no limit command either
    // (chained to nothing it would join an unrelated undo step).
    for (int part = 1; part <= 6; ++part) skewer->setRelativeLimitDistance(part, 0.7f);
    const uint32_t before = cmds.getNumExecuted();
    enter(*page, KxSizeSwayPropPage::kAmount, "25", harness);
    EXPECT_EQ(cmds.getNumExecuted(), before);
    EXPECT_FLOAT_EQ(skewer->getRelativeLimitDistance(1), 0.7f);
}

}  // namespace
