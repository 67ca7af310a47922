#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <delay/KxDelayEffect.h>
#include <managers/KxEffectMgr.h>
#include <scenecore/SoFieldList.h>

#include "OscillationFixture.h"

namespace {

class KxDelayEffectTest : public OscillationFixture {};

// The shell makes the effect by the create command's name; it comes out
// complete with its clock running for the timing page's duration.
TEST_F(KxDelayEffectTest, RegisteredCommandMakesACompleteDelay) {
    for (const char* task : {"FuncRegisterKxDelayDll", "FuncKxDelayEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    RegisterKxDelayDll();
    QbCmdRegistryHandle commands;
    auto* cmd = dynamic_cast<KxCreateEffectCommand*>(commands.create(QbString("KxCreateDelayCmd")));
    ASSERT_NE(cmd, nullptr);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* e = dynamic_cast<KxDelayEffect*>(cmd->getEffect());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getTypeId().getName(), QbString("DelayEffect"));
    EXPECT_EQ(e->getDefaultName(), QbString("Delay"));
    EXPECT_EQ(e->getSubEffect(1)->getInsertionType(), KxSubEffect::INSERT_0);
    EXPECT_NE(KxEffectMgr::getEffectType(QbString("KxDelayEffect")), nullptr);
    EXPECT_EQ(subEffectBool(*e, 0, "fixedDurationFlag"), 1);
    KxCreateDelayCmd named(KxCreateDelayCmd::doGetType(), &meta);
    EXPECT_EQ(named.getLocalName(), QbString("Create Delay"));
}

// Two routes; the wiring offers the own start and the clock's stop, not
// the ends the routes join; no cycle taps; any asset, slot 0 only.
TEST_F(KxDelayEffectTest, RoutesPolicyAndTaps) {
    KxDelayEffect* e = attached<KxDelayEffect>();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(routeCount(*e), 2);
    EXPECT_TRUE(routed(*e, {1, "start_changed", 0, "start"}));
    EXPECT_TRUE(routed(*e, {0, "stopTime", 1, "stop"}));
    const KxEffectPolicy& policy = *e->getPolicy();
    EXPECT_TRUE(hasInput(policy, "start", 1));
    EXPECT_TRUE(hasInput(policy, "stop", 0));
    EXPECT_FALSE(hasInput(policy, "start", 0));
    EXPECT_FALSE(hasInput(policy, "stop", 1));
    EXPECT_FALSE(hasOutput(policy, "start_changed", 1));
    EXPECT_TRUE(kxModifiedAttributes(policy).empty());
    EXPECT_EQ(KxDelayEffect::okToApply(asset), 1);
    EXPECT_EQ(KxDelayEffect::okToApply(leaf()), 1);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_START), e->findInputIndex(QbString("start")));
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_STOP), e->findInputIndex(QbString("stop")));
    for (KxEffect::TapType type : {KxEffect::TAP_START, KxEffect::TAP_STOP,
                                   KxEffect::TAP_START_TIME, KxEffect::TAP_STOP_TIME})
        EXPECT_GE(e->getTapIndex(type), 0) << type;
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_END_CYCLE_TIME), -1);
    EXPECT_EQ(e->setAsset(asset, 1), 0);
}

// The sheet gets the simple-duration timing page alone, kept per effect.
TEST_F(KxDelayEffectTest, TimingPageIsTheOnlyPage) {
    KxDelayEffect* e = attached<KxDelayEffect>();
    e->addPropertySheetPages(&meta, nullptr);
    KxSimpleDurationTimingPropPage* page = e->getTimingPage();
    ASSERT_NE(page, nullptr);
    e->addPropertySheetPages(&meta, nullptr);
    EXPECT_EQ(e->getTimingPage(), page);
    EXPECT_EQ(e->getGenPage(), nullptr);
    EXPECT_EQ(e->getTimePage(), nullptr);
    e->addPropertyInspectorPages(&meta, nullptr);
    EXPECT_NE(KxDelayEffect::mygInspDelayProp, nullptr);
}

// Each delay made while its PROTO cannot be read posts the message with
// the PROTO's name and holds the clock alone.
TEST_F(KxDelayEffectTest, MissingProtoIsReportedAtEachCreation) {
    // The clock's PROTO is read once the first effect is made.
    ASSERT_EQ(attached<KxDelayEffect>()->isBuiltOK(), 1);
    harness.prompts().expect({"fieldsheet", 61495});
    harness.prompts().expect({"fieldsheet", 61495});
    withoutProtoFiles([] { KxDelaySubEffect::loadProtoDef(); },
                      [&] {
                          for (int i = 0; i < 2; ++i) {
                              KxDelayEffect broken(&meta);
                              EXPECT_EQ(broken.isBuiltOK(), 0);
                              EXPECT_EQ(broken.getNumSubEffects(), 1u);
                              EXPECT_EQ(routeCount(broken), 0);
                              broken.destroy();
                          }
                      });
    ASSERT_EQ(harness.prompts().shown().size(), 2u);
    for (const auto& shown : harness.prompts().shown())
        EXPECT_NE(shown.request.text.find("Delay"), std::string::npos);
}

}  // namespace
