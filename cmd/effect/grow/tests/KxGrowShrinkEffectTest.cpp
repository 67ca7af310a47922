#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <grow/KxGrowEffect.h>
#include <managers/KxEffectMgr.h>
#include <shrink/KxShrinkEffect.h>

#include "SizeFixture.h"

#include <string>
#include <vector>

namespace {

class KxGrowShrinkTest : public SizeFixture {};

// Both come from their create commands complete: clock and grow/shrink
// sub-effect, three routes, the fixed duration running; shrink alone
// turns "grow" off.
TEST_F(KxGrowShrinkTest, CreateCommandsBuildGrowAndShrink) {
    struct Case {
        void (*registerDll)();
        const char* command;
        const char* type;
        const char* name;
        int grow;
    };
    for (const Case& c :
         {Case{&RegisterKxGrowDll, "KxCreateGrowCmd", "GrowEffect", "Grow", 1},
          Case{&RegisterKxShrinkDll, "KxCreateShrinkCmd", "ShrinkEffect", "Shrink", 0}}) {
        c.registerDll();
        QbCmdRegistryHandle commands;
        auto* cmd = dynamic_cast<KxCreateEffectCommand*>(commands.create(QbString(c.command)));
        ASSERT_NE(cmd, nullptr) << c.command;
        ASSERT_EQ(run(cmd), QbCmd::Executed);
        KxEffect* e = cmd->getEffect();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->isBuiltOK(), 1);
        EXPECT_EQ(e->getTypeId().getName(), QbString(c.type));
        EXPECT_EQ(e->getDefaultName(), QbString(c.name));
        EXPECT_EQ(subEffectBool(*e, 1, "grow"), c.grow) << c.name;
        EXPECT_EQ(subEffectBool(*e, 0, "fixedDurationFlag"), 1);
        EXPECT_EQ(routeCount(*e), 3);
        for (const KxMotionRoute& route : KxGrowShrink::routes())
            EXPECT_TRUE(routed(*e, route)) << route.from << " " << route.to;
        EXPECT_EQ(kxModifiedAttributes(*e->getPolicy()), std::vector<int>{3});
        for (KxEffect::TapType type : {KxEffect::TAP_START, KxEffect::TAP_STOP,
                                       KxEffect::TAP_START_TIME, KxEffect::TAP_STOP_TIME})
            EXPECT_GE(e->getTapIndex(type), 0) << type;
        EXPECT_EQ(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
        EXPECT_EQ(e->getTapIndex(KxEffect::TAP_END_CYCLE_TIME), -1);
    }
    for (const char* task : {"FuncRegisterKxGrowDll", "FuncRegisterKxShrinkDll"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
}

// Attached, the sub-effect gets the asset's scale transform and the
// asset's centre; a second slot is refused.
TEST_F(KxGrowShrinkTest, AttachingHandsOverScaleTransformAndCentre) {
    auto* e = attached<KxGrowEffect>();
    EXPECT_EQ(kxNodeProperty(*e, "_assetScaleTransform"), asset->getScaleTransform());
    EXPECT_EQ(vecField(*e, "center"), SbVec3f(1, 2, 3));
    EXPECT_EQ(e->setAsset(asset, 1), 0);
}

// The dragger only moves the centre: no arms, no markers, no picking by
// axis; a release writes the centre as one undo step and marks the
// document modified, and so does the end of a motion gesture.
TEST_F(KxGrowShrinkTest, TriSkewerMovesTheCentreOnly) {
    auto* e = attached<KxShrinkEffect>();
    skewer->log.clear();
    e->onSelectEffect();
    e->setupDraggers();
    EXPECT_TRUE(activeArms().empty());
    EXPECT_EQ(skewer->log,
              (std::vector<std::string>{"clear", "picking0", "moveCenter1", "single0", "symmetric0",
                                        "markers0", "geometry0", "symmetricLimits1",
                                        "symmetricLimits0", "biSymmetricLimits0", "setup"}));
    skewer->offsetCenter = SbVec3f(4, 0, 0);
    doc.modified = false;
    skewer->invokeSyncDataCallbacks();
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(vecField(*e, "center"), SbVec3f(4, 0, 0));
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(vecField(*e, "center"), SbVec3f(1, 2, 3));
    e->respondToMotionEnd(nullptr);
    EXPECT_EQ(vecField(*e, "center"), SbVec3f(4, 0, 0));
    e->unSetupDraggers();
    e->onDeselectEffect();
}

// The general page holds no control of its own; the timing page is the
// simple-duration one.
TEST_F(KxGrowShrinkTest, PagesAreAnEmptyGeneralPageAndSimpleDuration) {
    auto* e = attached<KxGrowEffect>();
    e->addPropertySheetPages(&meta, nullptr);
    ASSERT_NE(e->getGenPage(), nullptr);
    EXPECT_EQ(e->getGenPage()->getEffect(), e);
    ASSERT_TRUE(e->getGenPage()->Create(KxGrowGenPropPage::templateId, nullptr));
    EXPECT_NE(dynamic_cast<KxSimpleDurationTimingPropPage*>(e->getTimePage()), nullptr);
}

// Without the grow/shrink PROTO the message names it and the clock stays
// alone, unrouted.
TEST_F(KxGrowShrinkTest, MissingProtoLeavesTheClockAlone) {
    // The clock's PROTO is read once the first effect is made.
    ASSERT_EQ(attached<KxShrinkEffect>()->isBuiltOK(), 1);
    harness.prompts().expect({"fieldsheet", 61495});
    withoutProtoFiles([] { KxGrowShrinkSubEffect::loadProtoDef(); },
                      [&] {
                          KxShrinkEffect broken(&meta);
                          EXPECT_EQ(broken.isBuiltOK(), 0);
                          EXPECT_EQ(broken.getNumSubEffects(), 1u);
                          EXPECT_EQ(routeCount(broken), 0);
                          broken.destroy();
                      });
    ASSERT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_NE(harness.prompts().shown()[0].request.text.find("GrowShrink"), std::string::npos);
}

}  // namespace
