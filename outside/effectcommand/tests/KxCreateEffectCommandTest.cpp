/*
 * Tests the effect-creating base command and the param command against the fixture's managers.
 * Small subclasses make test effects in the two ways the base allows, by overriding doExecute or
 * createEffect, and a third overrides commonExecute to see what passes through it. The tests
 * follow id, assets and ownership across undo and redo. The last fixture binds a float field as
 * "param", so a command's effect can be read straight from that field.
 */
#include <effectcommand/KxCreateEffectCommand.h>
#include <effectcommand/KxSetEffectParamCmd.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvTransform.h>

#include <cmath>
#include <limits>
#include <vector>

#include <cmdtestsupport/KxCmdTestDoc.h>

namespace {
// Made the way the effect libraries make theirs: doExecute makes a new
// effect and answers commonExecute with it.
class CreateTestEffectCmd : public KxCreateEffectCommand {
public:
    CreateTestEffectCmd(KxMetaMgr* meta, bool failing, KxAsset* on = nullptr)
        : KxCreateEffectCommand(QbString("Effect"), meta), fail(failing), asset(on) {}
    QbCmd* clone() const override { return new CreateTestEffectCmd(*this); }

    Result doExecute() override {
        // Still goes through commonExecute, so a null effect reaches the base's own check.
        if (fail) return commonExecute(nullptr);
        auto* made = new KxTestEffect(getMetaMgr(), 1);
        ++runs;
        // Only the first run sets the asset. On a redo it can come only from the slots the base
        // saved at undo, which is what the redo test relies on.
        if (asset != nullptr && runs == 1) made->setTempAssetList({asset});
        return commonExecute(made);
    }

    int runs = 0;

private:
    bool fail;
    KxAsset* asset;
};

// The older form: the base's doExecute with the effect from createEffect.
class CreateByHookCmd : public KxCreateEffectCommand {
public:
    CreateByHookCmd() : KxCreateEffectCommand(QbString("Hooked"), nullptr) {}
    QbCmd* clone() const override { return new CreateByHookCmd(*this); }

protected:
    // Called by the base's doExecute at each run, so a redo makes another effect here too.
    KxEffect* createEffect() override { return new KxTestEffect(getMetaMgr(), 1); }
};

using KxCreateEffectCommandTest = KxCmdTestDoc;

TEST_F(KxCreateEffectCommandTest, EveryRunMakesANewEffectUnderTheFirstId) {
    auto* cmd = new CreateTestEffectCmd(nullptr, false);
    EXPECT_TRUE(cmd->isOfType(QbString("KxCreateEffectCommand")));
    EXPECT_FALSE(cmd->isOfType(QbString("KxCreateAssetCommand")));
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    KxEffect* first = cmd->getEffect();
    ASSERT_NE(first, nullptr);
    // Copied, because the redo below destroys the first effect together with its id.
    const KxElementId id = *first->getId();
    EXPECT_EQ(effects.findEffect(&id), first);

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(effects.findEffect(&id), nullptr);
    ASSERT_EQ(redo(), QbCmd::Executed);
    // A redo goes through doExecute again, so the count rises to 2.
    EXPECT_EQ(cmd->runs, 2);
    KxEffect* second = cmd->getEffect();
    // The pointer in first is stale from here on, as the redo deleted that effect; only the id
    // still serves for comparing.
    ASSERT_NE(second, nullptr);
    // Later commands of the chain find the redone effect by the same id.
    EXPECT_EQ(second->getId()->getIdNum(), id.getIdNum());
    EXPECT_EQ(effects.findEffect(&id), second);
    // One effect, not two: the first was taken out by the undo before the second was added.
    EXPECT_EQ(effects.getAllEffects().size(), 1u);
    // Undone once more, the command owns the effect and destroys it.
    undo();
}

TEST_F(KxCreateEffectCommandTest, RedoPutsTheNewEffectOnTheAssetOfTheFirst) {
    KxTestLeaf* target = leaf();
    auto* cmd = new CreateTestEffectCmd(nullptr, false, target);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(cmd->getEffect()->getAsset(0), target);
    undo();
    // Undo clears each slot of the effect, which must also take it off the leaf's own list.
    EXPECT_TRUE(target->getEffectList().empty());
    ASSERT_EQ(redo(), QbCmd::Executed);
    KxEffect* made = cmd->getEffect();
    EXPECT_EQ(made->getAsset(0), target);
    // Exactly one entry, so neither the first effect nor a second copy of the new one is left on
    // the leaf.
    EXPECT_EQ(target->getEffectList(), std::vector<KxEffect*>{made});
    EXPECT_TRUE(effects.getNoPrimaryAssetList().empty());
}

TEST_F(KxCreateEffectCommandTest, NoEffectMadeFailsAndLeavesNoStep) {
    // Each failed run gets a fresh command, and neither may leave a step or an effect behind.
    EXPECT_EQ(run(new CreateTestEffectCmd(nullptr, true)), QbCmd::Failed);
    EXPECT_EQ(run(new CreateTestEffectCmd(nullptr, true)), QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    EXPECT_TRUE(effects.getAllEffects().empty());
}

TEST_F(KxCreateEffectCommandTest, ABaseRunWithTheHookAndACopyMakeTheirOwnEffects) {
    // Serves only as a source for clones and is not run itself, so its effect must still be null
    // at the end.
    CreateByHookCmd prototype;
    auto* one = static_cast<CreateByHookCmd*>(prototype.clone());
    auto* two = static_cast<CreateByHookCmd*>(prototype.clone());
    ASSERT_EQ(run(one), QbCmd::Executed);
    ASSERT_EQ(run(two), QbCmd::Executed);
    ASSERT_NE(one->getEffect(), nullptr);
    EXPECT_NE(one->getEffect(), two->getEffect());
    // Each clone starts with an invalid first id and so keeps the id of its own effect; a shared
    // id would make lookups by id ambiguous.
    EXPECT_NE(one->getEffect()->getId()->getIdNum(), two->getEffect()->getId()->getIdNum());
    EXPECT_EQ(prototype.getEffect(), nullptr);
    EXPECT_EQ(effects.getAllEffects().size(), 2u);
}

// A library's own step around the base's placing of the effect: the
// derived doExecute reaches it through the virtual slot.
class CreateWatchedCmd : public CreateTestEffectCmd {
public:
    using CreateTestEffectCmd::CreateTestEffectCmd;
    QbCmd* clone() const override { return new CreateWatchedCmd(*this); }
    std::vector<KxEffect*> seen;

protected:
    Result commonExecute(KxEffect* made) override {
        // Noted before the base acts, so effects that the base refuses are recorded as well.
        seen.push_back(made);
        return KxCreateEffectCommand::commonExecute(made);
    }
};

TEST_F(KxCreateEffectCommandTest, CommonExecuteIsTheDerivedCommandsSlot) {
    auto* cmd = new CreateWatchedCmd(nullptr, false);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    ASSERT_EQ(cmd->seen.size(), 1u);
    // The base keeps the very effect it was handed, so the recorded pointer and getEffect agree.
    EXPECT_EQ(cmd->seen[0], cmd->getEffect());
    undo();
    ASSERT_EQ(redo(), QbCmd::Executed);
    // The redo passes through the override again, with a second effect.
    EXPECT_EQ(cmd->seen.size(), 2u);

    CreateWatchedCmd failing(&meta, true);
    // Called directly instead of through run, so the command can live on the stack.
    EXPECT_EQ(failing.doExecute(), QbCmd::Failed);
    // The expected list holds one null entry and is not empty: the override is reached even when
    // no effect was made.
    EXPECT_EQ(failing.seen, std::vector<KxEffect*>{nullptr});
}

// Gives each test a leaf with a trail effect on it, whose "param" starts at 0.25, the value the
// tests pass as the previous one.
class KxSetEffectParamCmdTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        asset = leaf();
        trail = effect(asset);
        param.setValue(0.25f);
        // The table gets the field's address, so a value set through the effect shows up in the
        // member param.
        trail->getPropertyTable().addEntry(QbString("param"), &param);
    }

    // The page's fill order, with the placement before the change.
    KxSetEffectParamCmd* change(float to, float from, KxEffect* on = nullptr) {
        auto* cmd = new KxSetEffectParamCmd(QbString("TransformCmd"), nullptr);
        cmd->setAsset(asset);
        // Another effect may stand in for the trail, which the refusal test uses for one without
        // "param".
        cmd->setEffect(on != nullptr ? on : trail);
        // Differs from where the leaf stands, so a restored placement can only have come from
        // these setters.
        cmd->setTranslation(SbVec3f(1, 2, 3));
        cmd->setRotation(SbRotation(SbVec3f(0, 1, 0), 0.5f));
        cmd->setParam(to);
        cmd->setPreviousParam(from);
        cmd->setFlag(1);
        return cmd;
    }

    KxTestLeaf* asset = nullptr;
    KxTestEffect* trail = nullptr;
    SoSFFloat param;
};

TEST_F(KxSetEffectParamCmdTest, SetsTheParamAndUndoRestoresValueAndPlacement) {
    ZvTransform* transform = asset->getTransform();
    ASSERT_NE(transform, nullptr);
    KxSetEffectParamCmd* cmd = change(0.75f, 0.25f);
    kxExpectCmdTypes(*cmd, "KxSetEffectParamCmd", {"KxCreateEffectCommand"});
    EXPECT_EQ(cmd->getFlag(), 1);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_FLOAT_EQ(param.getValue(), 0.75f);
    // The command itself does not move the asset, so the test does it; undo then has a real change
    // to reverse, from (9, 9, 9) to (1, 2, 3).
    transform->translation.setValue(SbVec3f(9, 9, 9));  // moved along the path

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(param.getValue(), 0.25f);
    EXPECT_EQ(transform->translation.getValue(), SbVec3f(1, 2, 3));
    // Compared with a tolerance, as rotations go through rounded floating-point arithmetic.
    EXPECT_TRUE(transform->rotation.getValue().equals(SbRotation(SbVec3f(0, 1, 0), 0.5f), 1e-6f));
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_FLOAT_EQ(param.getValue(), 0.75f);
}

TEST_F(KxSetEffectParamCmdTest, RefusesAMissingEffectOrParamOrABadValue) {
    // Sits on the same asset, but only trail had "param" added to its table, so the field lookup
    // must fail.
    KxTestEffect* plain = effect(asset);
    // setEffect is not called, so the effect id stays invalid and findEffect answers null.
    auto* unbound = new KxSetEffectParamCmd(QbString("TransformCmd"), nullptr);
    unbound->setParam(0.5f);
    const std::pair<const char*, KxSetEffectParamCmd*> cases[] = {
        {"no effect given", unbound},
        {"effect without param", change(0.5f, 0.25f, plain)},
        {"not a number", change(std::numeric_limits<float>::quiet_NaN(), 0.25f)},
    };
    for (const auto& [what, cmd] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(run(cmd), QbCmd::Failed);
        // The field keeps its starting 0.25, which shows that each refusal came before the write.
        EXPECT_FLOAT_EQ(param.getValue(), 0.25f);
    }
    // Three runs failed and none of them became a step to undo.
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
}
}  // namespace
