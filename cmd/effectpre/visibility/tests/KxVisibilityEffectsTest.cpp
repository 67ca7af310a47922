/*
 * Checks the show and hide effects from registration to use. The tests follow the path a user's
 * action takes: start-up tasks make the types and commands known, a create command builds an
 * effect, and the effect accepts an asset and answers tap queries through its policy. Further
 * tests cover the policy shared by effects of one type and the result when the PROTO files cannot
 * be found. Effects built directly on the stack are ended with destroy() before they go out of
 * scope.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <framework/KxEffectPolicy.h>
#include <managers/KxEffectMgr.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoUse.h>
#include <visibility/KxVisibilityEffects.h>

#include <memory>
#include <string>

#include "InitiatorFixture.h"

namespace {

using KxVisibilityEffectsTest = KxEffectPluginDoc;

// After start-up both types are known with their names, and their create
// commands come from the registry.
TEST_F(KxVisibilityEffectsTest, StartUpRegistersBothEffectTypes) {
    QbTaskRegistrar tasks;
    for (const char* task :
         {"FuncRegisterKxVisibilityDll", "FuncRegisterVisibilityEffect",
          "FuncKxShowEffectForceInitOfTypeID", "FuncKxShowSubEffectForceInitOfTypeID",
          "FuncKxHideEffectForceInitOfTypeID", "FuncKxHideSubEffectForceInitOfTypeID"})
        EXPECT_TRUE(tasks.isMember(QbString(task))) << task;
    // Called directly in the order of their task priorities, 10 and then 11.
    RegisterKxVisibilityDll();
    RegisterVisibilityEffect();

    struct Case {
        const char* effect;
        const char* command;
        unsigned int nameId;
        const char* name;
        int (*okToApply)(KxAsset*);
    };
    const Case cases[] = {
        {"KxShowEffect", "KxCreateShowCmd", 7, "Show", &KxShowEffect::okToApply},
        {"KxHideEffect", "KxCreateHideCmd", 8, "Hide", &KxHideEffect::okToApply},
    };
    QbCmdRegistryHandle commands;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        const KxEffectType* type = KxEffectMgr::getEffectType(QbString(c.effect));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->module, QbString("visibility"));
        EXPECT_EQ(type->createCommand, QbString(c.command));
        EXPECT_EQ(type->nameId, c.nameId);
        // okToApply is a static member of each instantiation, so the pointer tells whether the
        // type was registered with its own check.
        EXPECT_EQ(type->okToApply, c.okToApply);
        QbString name;
        // The name is stored as a module and a string id; 7 and 8 must resolve to the texts that
        // the effects show as default names.
        ASSERT_TRUE(KxResourceMgr::loadString(type->module, type->nameId, name));
        EXPECT_EQ(name, QbString(c.name));

        // The registry hands out a new command that the caller owns.
        std::unique_ptr<QbCmd> made(commands.create(QbString(c.command)));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isOfType(QbString(c.command)));
        // isOfType also accepts the base command's name, while getType gives only the command's
        // own.
        EXPECT_TRUE(made->isOfType(QbString("KxCreateEffectCommand")));
        EXPECT_EQ(made->getType(), QbString(c.command));
    }
}

TEST_F(KxVisibilityEffectsTest, CreatedEffectTakesItsAssetAndOffersStartTaps) {
    KxTestLeaf* asset = leaf();
    auto* cmd = new KxCreateHideCmd(QbString("KxCreateHideCmd"), nullptr);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* hide = dynamic_cast<KxHideEffect*>(cmd->getEffect());
    ASSERT_NE(hide, nullptr);
    ASSERT_EQ(hide->isBuiltOK(), 1);
    EXPECT_EQ(hide->isInitiator(), 0);
    EXPECT_EQ(hide->getDllName(), QbString("visibility"));
    EXPECT_EQ(hide->getTitleId(), 6u);
    EXPECT_EQ(hide->getDefaultName(), QbString("Hide"));
    KxEffectPolicy* policy = hide->getPolicy();
    EXPECT_TRUE(policy->doesModify(KxEffectPolicy::VISIBILITY));
    // The asset entry comes from the sub-effect's interface, which postFirstInstance added when
    // the first hide effect was built.
    ASSERT_EQ(policy->getNumAssets(), 1u);
    EXPECT_EQ(policy->getAsset(0)->subEffectIndex, 0);

    // The refused slot is tried first, while slot 0 is still empty, to show that a refusal does
    // not store the asset elsewhere.
    EXPECT_EQ(hide->setAsset(asset, 1), 0);
    EXPECT_EQ(hide->getAsset(0), nullptr);
    ASSERT_EQ(hide->setAsset(asset, 0), 1);
    // The policy's asset entry names the sub-effect field that receives the asset's node, so this
    // follows the asset down to the PROTO instance.
    auto* slot =
        dynamic_cast<SoSFNode*>(hide->getSubEffect(0)->findFieldByName(policy->getAsset(0)->name));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getValue(), static_cast<SoNode*>(asset->getProto()));

    const long start = hide->getTapIndex(KxEffect::TAP_START);
    const long startTime = hide->getTapIndex(KxEffect::TAP_START_TIME);
    ASSERT_GE(start, 0);
    ASSERT_GE(startTime, 0);
    EXPECT_EQ(policy->getInput(static_cast<uint32_t>(start))->name, QbString("start"));
    EXPECT_EQ(policy->getOutput(static_cast<uint32_t>(startTime))->name, QbString("startTime"));
    // These taps have no name in the visibility effect, so the base class answers: -1 for a tap it
    // lacks, -2 for the pseudo tap.
    EXPECT_EQ(hide->getTapIndex(KxEffect::TAP_STOP), -1);
    EXPECT_EQ(hide->getTapIndex(KxEffect::TAP_PSEUDO_A), -2);
    EXPECT_EQ(hide->getInputTapTypeFromIndex(start), KxEffect::TAP_START);
    EXPECT_EQ(hide->getOutputTapTypeFromIndex(startTime), KxEffect::TAP_START_TIME);
    // Other names, negative and past-the-end indices answer as the base.
    EXPECT_EQ(hide->getInputTapTypeFromIndex(-1), KxEffect::TAP_NONE);
    // The reverse of the -2 above: a negative index skips the policy lookup and the base class
    // maps it back to the pseudo tap.
    EXPECT_EQ(hide->getOutputTapTypeFromIndex(-2), KxEffect::TAP_PSEUDO_A);
    EXPECT_EQ(hide->getOutputTapTypeFromIndex(99), KxEffect::TAP_NONE);
}

TEST_F(KxVisibilityEffectsTest, ShowAndHideKeepSeparatePolicies) {
    KxShowEffect show(&meta);
    KxHideEffect hide(&meta);
    KxShowEffect again(&meta);
    ASSERT_EQ(show.isBuiltOK(), 1);
    // The policy is a static member of the template, so each instantiation has its own and two
    // show effects share one.
    EXPECT_NE(show.getPolicy(), hide.getPolicy());
    EXPECT_EQ(show.getPolicy(), again.getPolicy());
    // Filled once: one start input however many effects were made.
    EXPECT_EQ(show.findInputIndex(QbString("start")), 0);
    EXPECT_EQ(show.getPolicy()->getNumInputs(), hide.getPolicy()->getNumInputs());
    // Two show effects were built, yet the shared policy has one input, because only the first
    // build adds the interface.
    EXPECT_EQ(show.getPolicy()->getNumInputs(), 1u);
    EXPECT_EQ(show.getTitleId(), 1u);
    EXPECT_EQ(show.getDefaultName(), QbString("Show"));
    for (KxEffect* e : {static_cast<KxEffect*>(&show), static_cast<KxEffect*>(&hide),
                        static_cast<KxEffect*>(&again)})
        e->destroy();
}

TEST_F(KxVisibilityEffectsTest, MissingProtoBuildsNoSubEffect) {
    plat::ui::testing::Harness harness;
    // The expected prompt is announced before the load that raises it.
    harness.prompts().expect({"fieldsheet", 61495});
    withoutProtoFiles([] { KxShowSubEffect::loadProtoDef(); },
                      [&] {
                          KxShowEffect show(&meta);
                          // genVrml threw away the sub-effect it could not build, so the effect
                          // exists but reports itself as not built.
                          EXPECT_EQ(show.isBuiltOK(), 0);
                          EXPECT_EQ(show.getNumSubEffects(), 0u);
                          show.destroy();
                      });
    ASSERT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_NE(shownTexts(harness).find("\"Show\""), std::string::npos) << shownTexts(harness);
}

}  // namespace
