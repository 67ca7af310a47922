/*
 * Puts one-shot and looping trail-move effects together and checks how they are wired. An effect
 * holds a list of sub-effects reached by index, with named fields routed between them: the clock's
 * fraction drives the path evaluator, whose position goes on to the translation setter. The
 * one-shot sends the fraction through an ease sub-effect, while the looping kind takes it straight
 * from the clock. Further tests cover when an effect applies, how it follows its path asset, how
 * effects of older file versions are converted, and what is left when a PROTO fails to load.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <ease/KxEaseSubEffect.h>
#include <ease/KxEaseTesting.h>
#include <effectcore/KxEffectCore.h>
#include <framework/KxSelectableElement.h>
#include <managers/KxEffectMgr.h>
#include <masterclock/KxMasterClock.h>
#include <path/KxPathAsset.h>
#include <scenecore/SbTime.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvTransform.h>
#include <trailmove/KxTrailMoveEffect.h>

#include <cstdio>
#include <memory>

#include "TrailEffectFixture.h"

namespace {

using KxTrailMoveTest = TrailEffectFixture;

// One wire: field `out` of the sub-effect at index `from` feeds field `in` of the one at index
// `to`. The indices are places in the effect's list, so a change in the order of the sub-effects
// breaks the tables below: 0 is the clock, 1 the translation setter, 2 the evaluator, 3 the start
// motion and 4 the ease.
struct TrailRoute {
    uint32_t from;
    const char* out;
    uint32_t to;
    const char* in;
};
// Wires that both kinds share, so no index goes above 3, the last sub-effect of the looping kind.
// A normal stop and an interruption both end at the start motion's stop.
constexpr TrailRoute kBaseRoutes[] = {{2, "effectStarted", 0, "start"},
                                      {2, "worldPosition", 1, "set_position"},
                                      {0, "stopTime", 3, "stop"},
                                      {0, "interruptTime", 3, "stop"}};
// One-shot wires only, since index 4 exists only there. The ease sits between clock and evaluator:
// the clock's fraction enters it, the eased value leaves for 2, and its own stop returns to the
// clock.
constexpr TrailRoute kEaseRoutes[] = {{0, "fixedDurationFraction", 4, "set_fraction"},
                                      {0, "fixedDuration_changed", 4, "set_duration"},
                                      {0, "startTime", 4, "superStart"},
                                      {0, "stopTime", 4, "superStop"},
                                      {4, "stopped", 0, "stop"},
                                      {4, "eased", 2, "set_fraction"}};

TEST_F(KxTrailMoveTest, StartUpRegistersBothTypesAndCommands) {
    QbTaskRegistrar tasks;
    // The task names are looked up before the registration call below, so that call can't be what
    // puts them in the registrar.
    for (const char* task :
         {"FuncRegisterKxTrailMoveDll", "FuncKxBasicTrailMoveEffectForceInitOfTypeID",
          "FuncKxTrailMoveEffectForceInitOfTypeID",
          "FuncKxLoopingTrailMoveEffectForceInitOfTypeID"})
        EXPECT_TRUE(tasks.isMember(QbString(task))) << task;
    RegisterKxTrailMoveDll();
    struct Row {
        const char* effect;
        const char* command;
        unsigned int nameId;
        const char* localName;
    };
    for (const Row& row : {Row{"KxTrailMoveEffect", "KxCreateTrailMoveCmd", 6, "Create Trail Move"},
                           Row{"KxLoopingTrailMoveEffect", "KxCreateLoopingTrailMoveCmd", 9,
                               "Create Looping Trail Move"}}) {
        SCOPED_TRACE(row.effect);
        const KxEffectType* type = KxEffectMgr::getEffectType(QbString(row.effect));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->module, QbString("trailmove"));
        EXPECT_EQ(type->createCommand, QbString(row.command));
        EXPECT_EQ(type->nameId, row.nameId);
        QbCmdRegistryHandle commands;
        // The command is only inspected, never run, so the test keeps ownership and frees it at
        // the end of each pass.
        std::unique_ptr<QbCmd> made(commands.create(QbString(row.command)));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isOfType(QbString(row.command)));
        EXPECT_TRUE(made->isOfType(QbString("KxCreateEffectCommand")));
    }
    EXPECT_TRUE(KxLoopingTrailMoveEffect::getClassTypeId().isDerivedFrom(
        KxBasicTrailMoveEffect::getClassTypeId()));
    const KxCreateLoopingTrailMoveCmd named(KxCreateLoopingTrailMoveCmd::doGetType(), &meta);
    EXPECT_EQ(named.getLocalName(), QbString("Create Looping Trail Move"));
}

TEST_F(KxTrailMoveTest, OneShotBuildsFiveSubEffectsWithItsRoutesAndTaps) {
    path();
    // The command is still read after run() and is undone at the end, so it must not be deleted
    // here.
    auto* cmd = new KxCreateTrailMoveCmd(KxCreateTrailMoveCmd::doGetType(), &meta);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* e = dynamic_cast<KxTrailMoveEffect*>(cmd->getEffect());
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->isBuiltOK(), 1);
    ASSERT_EQ(e->getNumSubEffects(), 5u);
    EXPECT_NE(dynamic_cast<KxMasterClock*>(e->getSubEffect(0)), nullptr);
    EXPECT_NE(dynamic_cast<KxSetAssetTranslation*>(e->getSubEffect(1)), nullptr);
    EXPECT_NE(dynamic_cast<KxPathEvaluator*>(e->getSubEffect(2)), nullptr);
    EXPECT_NE(dynamic_cast<KxStartMotionSubEffect*>(e->getSubEffect(3)), nullptr);
    EXPECT_NE(dynamic_cast<KxEaseSubEffect*>(e->getSubEffect(4)), nullptr);
    for (const auto& r : kBaseRoutes) EXPECT_TRUE(routed(e, r.from, r.out, r.to, r.in)) << r.out;
    for (const auto& r : kEaseRoutes) EXPECT_TRUE(routed(e, r.from, r.out, r.to, r.in)) << r.out;
    // With a direct wire as well, the evaluator would receive the raw fraction beside the eased
    // one from sub-effect 4.
    EXPECT_FALSE(routed(e, 0, "fraction", 2, "set_fraction"));
    EXPECT_EQ(e->getDefaultName(), QbString("Trail Move"));

    // The clock and the evaluator start inside: the start tap is the start
    // motion's; the stop tap too, the clock's own stop being wired.
    KxEffectPolicy* policy = e->getPolicy();
    EXPECT_TRUE(policy->doesModify(KxEffectPolicy::TRANSLATION));
    EXPECT_FALSE(policy->doesModify(KxEffectPolicy::ROTATION));
    for (KxEffect::TapType tap : {KxEffect::TAP_START, KxEffect::TAP_STOP}) {
        const long index = e->getTapIndex(tap);
        // A negative index means the effect has no such tap. Stop here in that case, because the
        // cast below would turn -1 into a huge unsigned index.
        ASSERT_GE(index, 0) << tap;
        EXPECT_EQ(policy->getInput(static_cast<uint32_t>(index))->subEffectIndex, 3u) << tap;
    }
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_STOP_TIME), 0);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(effects.getAllEffects().empty());
}

TEST_F(KxTrailMoveTest, LoopingBuildsFourSubEffectsDrivenByTheClockFraction) {
    auto* e = trail<KxLoopingTrailMoveEffect>(leaf(), path());
    ASSERT_EQ(e->isBuiltOK(), 1);
    ASSERT_EQ(e->getNumSubEffects(), 4u);
    for (const auto& r : kBaseRoutes) EXPECT_TRUE(routed(e, r.from, r.out, r.to, r.in)) << r.out;
    // Without an ease in between, the clock feeds the evaluator itself; this is the wire the
    // one-shot must not have.
    EXPECT_TRUE(routed(e, 0, "fraction", 2, "set_fraction"));
    EXPECT_EQ(intProperty(e, "easeFraction"), 1);
    // Cycle taps come from the clock.
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), 0);
    SoNode* start = nullptr;
    e->getPropertyTable().getValue(QbString("_startProto"), start);
    // The start node is the evaluator's, the same sub-effect whose effectStarted starts the clock
    // in kBaseRoutes.
    EXPECT_EQ(start, static_cast<SoNode*>(e->getSubEffect(2)->getProto()));
}

TEST_F(KxTrailMoveTest, ApplicableOnlyWithAPathThatIsNotItsOwn) {
    KxAsset* box = movable();
    // The box is asked before any path has been made in this test. The same question after path()
    // gives 1, so the order of these lines matters.
    EXPECT_EQ(KxTrailMoveEffect::okToApply(box), 0);
    EXPECT_EQ(KxLoopingTrailMoveEffect::okToApply(box), 0);
    KxPathAsset* along = path();
    EXPECT_EQ(KxTrailMoveEffect::okToApply(box), 1);
    auto* e = trail<KxTrailMoveEffect>(box, along);
    EXPECT_EQ(e->getAsset(1), along);
    EXPECT_EQ(e->isOkToApply(along), 0);
    EXPECT_EQ(e->isOkToApply(box), 1);
    // The path sits in slot 1; an index of 2 is refused with 0.
    EXPECT_EQ(e->setAsset(box, 2), 0);
    e->setCurrentParam(0.25F);
    EXPECT_FLOAT_EQ(e->getCurrentParam(), 0.25F);
    EXPECT_EQ(intProperty(e, "reverse"), 0);
    // The evaluator's path field names the path's instance.
    auto* field = dynamic_cast<SoSFNode*>(e->getSubEffect(2)->findFieldByName(QbString("path")));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getValue(), static_cast<SoNode*>(along->getProto()));
}

TEST_F(KxTrailMoveTest, RenamingThePathAnnouncesTheEffectOnce) {
    KxPathAsset* along = path();
    auto* e = trail<KxTrailMoveEffect>(leaf(), along);
    int announced = 0;
    // The lambda captures nothing so that it can serve as a plain callback function; the counter
    // reaches it through the data pointer instead.
    auto count = [](QbCallbackObj*, void* data, void*) { ++*static_cast<int*>(data); };
    e->addCallback(KxSelectableElement::ELEMENT_CHANGED_CB, count, &announced);
    along->setName(QbString("Road"));
    along->updateProperties(nullptr, true);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(e->getPathAssetName(), QbString("Road"));
    // The name is still "Road", so a second update has nothing new to announce and the count stays
    // at 1.
    along->updateProperties(nullptr, true);
    EXPECT_EQ(announced, 1);
    // An emptied slot ends the subscription.
    e->setAsset(nullptr, 1);
    // The name really changes here, so a subscription that was still alive would bring the count
    // to 2.
    along->setName(QbString("Lane"));
    along->updateProperties(nullptr, true);
    EXPECT_EQ(announced, 1);
    // The effect holds the address of a local counter, so the callback has to come off before the
    // counter goes out of scope.
    e->removeCallback(KxSelectableElement::ELEMENT_CHANGED_CB, count, &announced);
}

// Takes a sub-effect out for good. The pointer is fetched first because the index no longer leads
// to it after removal, and removal leaves the object to the caller, who destroys and then deletes
// it.
void dropSub(KxEffect* e, uint32_t index) {
    KxSubEffect* sub = e->getSubEffect(index);
    e->removeSubEffect(sub);
    sub->destroy();
    delete sub;
}

TEST_F(KxTrailMoveTest, VersionTenOneShotGainsStartMotionAndEaseWithAFixedDuration) {
    KxAsset* box = leaf();
    auto* e = trail<KxTrailMoveEffect>(box, path());
    // A version-10 file: no start motion, no ease, a looping clock.
    dropSub(e, 4);
    // Dropped after index 4, from the back, so that the first removal can't shift the index of the
    // second.
    dropSub(e, 3);
    // The looping clock's cycle length has to come back as the fixed duration: 3.5 here is read as
    // fixedDuration 3.5 below, with loop turned from 1 to 0.
    e->getPropertyTable().setValue(QbString("cycleInterval"), SbTime(3.5));
    e->getPropertyTable().setValue(QbString("loop"), 1);
    ASSERT_EQ(e->reconnect(nullptr, 10), 1);
    ASSERT_EQ(e->getNumSubEffects(), 5u);
    EXPECT_NE(dynamic_cast<KxStartMotionSubEffect*>(e->getSubEffect(3)), nullptr);
    EXPECT_NE(dynamic_cast<KxEaseSubEffect*>(e->getSubEffect(4)), nullptr);
    for (const auto& r : kEaseRoutes) EXPECT_TRUE(routed(e, r.from, r.out, r.to, r.in)) << r.out;
    EXPECT_EQ(e->setUpClass(), 1);
    // The converted properties are read only after all three steps, reconnect(), setUpClass() and
    // this one, have run in that order.
    e->fixAssetXforms(10);
    SbTime fixed;
    e->getPropertyTable().getValue(QbString("fixedDuration"), fixed);
    EXPECT_DOUBLE_EQ(fixed.getValue(), 3.5);
    EXPECT_EQ(intProperty(e, "loop"), 0);
    EXPECT_EQ(intProperty(e, "fixedDurationFlag"), 1);
    EXPECT_EQ(intProperty(e, "easeFraction"), 0);
    EXPECT_GE(box->getScaleTransform()->findChild(e->getSubEffect(3)->getProto()), 0);
}

TEST_F(KxTrailMoveTest, ReparentSubEffectOfOlderFilesIsTakenOut) {
    // The two versions stand on either side of the limit. For 22 the reparent sub-effect goes,
    // leaving four sub-effects and one child under root; for 23 it stays, with five and two.
    for (const int version : {22, 23}) {
        SCOPED_TRACE(version);
        auto* e = trail<KxLoopingTrailMoveEffect>(leaf(), path());
        auto* reparent = new KxReparentSubEffect(&meta);
        ASSERT_NE(reparent->getProtoDef(), nullptr);
        reparent->genVrml();
        e->addSubEffect(reparent);
        // This reference keeps the hand-made scene alive through reconnect() and the checks, until
        // unref() at the end of the pass.
        auto* root = new ZvGroup;
        root->ref();
        auto* holder = new ZvGroup;
        root->addChild(holder);
        auto* switchNode = new ZvGroup;
        holder->addChild(switchNode);
        root->addChild(reparent->getProto());
        auto* field =
            dynamic_cast<SoSFNode*>(reparent->findFieldByName(QbString("_switchUnderPath")));
        ASSERT_NE(field, nullptr);
        // The field is what ties the reparent sub-effect to switchNode, which has to leave holder
        // together with it.
        field->setValue(switchNode);
        ASSERT_EQ(e->reconnect(static_cast<ZvCullingGroup*>(root), version), 1);
        const bool removed = version < 23;
        EXPECT_EQ(e->getNumSubEffects(), removed ? 4u : 5u);
        EXPECT_EQ(holder->findChild(switchNode) < 0, removed);
        EXPECT_EQ(root->getNumChildren(), removed ? 1 : 2);
        root->unref();
    }
}

// A missing PROTO leaves the sub-effects made before it and the trail not
// built: without the evaluator's only the clock, without the ease's the
// four before it. The next trail, with the files back, is built.
TEST_F(KxTrailMoveTest, MissingPrototypeLeavesTheEarlierSubEffects) {
    struct Row {
        const char* missing;
        void (*drop)();
        unsigned kept;
    };
    const Row rows[] = {{"evaluator", [] { KxPathEvaluator::loadProtoDef(); }, 1},
                        {"ease", [] { KxEaseTesting::dropProtoDef(); }, 4}};
    trail<KxLoopingTrailMoveEffect>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.missing);
        plat::ui::testing::Harness harness;
        harness.prompts().expect({"fieldsheet", 61495});
        withoutProtoFiles(row.drop, [&] {
            auto* broken = trail<KxTrailMoveEffect>();
            EXPECT_EQ(broken->getNumSubEffects(), row.kept);
            EXPECT_EQ(broken->isBuiltOK(), 0);
        });
        // Built outside withoutProtoFiles(), this trail shows that the failed load isn't
        // remembered.
        EXPECT_EQ(trail<KxTrailMoveEffect>()->isBuiltOK(), 1);
    }
}

}  // namespace
