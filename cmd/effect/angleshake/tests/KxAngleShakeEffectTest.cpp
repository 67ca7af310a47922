#include <angleshake/KxAngleShakeEffect.h>
#include <basics/QbTaskRegistrar.h>
#include <platformui/Controls.h>

#include "OscillationFixture.h"

#include <string>
#include <vector>

namespace {

class KxAngleShakeTest : public OscillationFixture {
protected:
    KxAngleShakeEffect* added() { return attached<KxAngleShakeEffect>(); }
};

// Its registration under the name without "Kx", and a shake's clock and
// taps.
TEST_F(KxAngleShakeTest, RegistersAndBuildsAsAShake) {
    for (const char* task : {"FuncRegisterAngleShakeDll", "FuncKxAngleShakeEffectForceInitOfTypeID",
                             "FuncKxAngleShakeSubEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    KxAngleShakeEffect* e = added();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getTypeId().getName(), QbString("AngleShakeEffect"));
    EXPECT_EQ(e->getDefaultName(), QbString("Angle Shake"));
    EXPECT_EQ(kxModifiedAttributes(*e->getPolicy()), std::vector<int>{5});
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 2.0);
    EXPECT_EQ(routeCount(*e), 5);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
}

// The rotation centre is the asset's own, even one the user moved.
TEST_F(KxAngleShakeTest, TurnsAboutTheAssetsOwnCentre) {
    KxAsset* moved = leaf();
    moved->getTransform()->center.setValue(SbVec3f(5, 0, -1));
    auto* e = new KxAngleShakeEffect(&meta);
    effects.addEffect(e, 0);
    effects.setAsset(e, moved, 0, 0);
    e->initFromAsset(moved);
    EXPECT_EQ(vecField(*e, "center"), SbVec3f(5, 0, -1));
    EXPECT_EQ(moved->getTransform()->center.getValue(), SbVec3f(5, 0, -1));
}

// The dragger moves the centre and picks the axes; a drag's checks and
// centre come back as one undo step that marks the document modified.
TEST_F(KxAngleShakeTest, DragStoresChecksAndTheMovedCentre) {
    KxAngleShakeEffect* e = added();
    e->getPropertyTable().setValue(QbString("xcheck"), 1);
    e->getPropertyTable().setValue(QbString("ycheck"), 0);
    e->getPropertyTable().setValue(QbString("zcheck"), 0);
    skewer->log.clear();
    e->onSelectEffect();
    e->setupDraggers();
    EXPECT_EQ(skewer->log,
              (std::vector<std::string>{"clear", "picking1", "moveCenter1", "single0", "symmetric1",
                                        "markers0", "geometry1", "symmetricLimits1", "axis1+",
                                        "axis2+", "setup"}));
    skewer->activateOnly({3, 4});
    skewer->offsetCenter = SbVec3f(0, 4, 0);
    doc.modified = false;
    skewer->invokeSyncDataCallbacks();
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(intField(*e, "xcheck"), 0);
    EXPECT_EQ(intField(*e, "ycheck"), 1);
    EXPECT_EQ(vecField(*e, "center"), SbVec3f(0, 4, 0));
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(intField(*e, "xcheck"), 1);
    EXPECT_EQ(vecField(*e, "center"), SbVec3f(1, 2, 3));
    e->unSetupDraggers();
    e->onDeselectEffect();
}

// The range is typed in degrees and stored in radians (pi as 3.14159265);
// the slider is the shakes' smoothness.
TEST_F(KxAngleShakeTest, PageStoresTheRangeInRadians) {
    KxAngleShakeEffect* e = added();
    e->getPropertyTable().setValue(QbString("range"), 0.5);
    KxAngleShakePropPage* page = openPage(*e);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->control<plat::ui::EditBox>(KxAngleShakePropPage::kRange).text(), "28.65");
    const uint32_t before = cmds.getNumExecuted();
    enter(*page, KxAngleShakePropPage::kRange, "90");
    EXPECT_FLOAT_EQ(floatField(*e, "range"), static_cast<float>(90 * 3.14159265 / 180));
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    page->control<plat::ui::Slider>(KxAngleShakePropPage::kSmoothness)
        .userSlide(4, plat::ui::Scroll::ThumbPosition);
    EXPECT_EQ(intField(*e, "smoothness"), 64);
}

}  // namespace
