#include <effectcommand/KxCreateEffectCommand.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

namespace {
class CreateTestEffectCmd : public KxCreateEffectCommand {
public:
    CreateTestEffectCmd(KxMetaMgr* meta, bool failing, KxAsset* on = nullptr)
        : KxCreateEffectCommand(QbString("Effect"), meta), fail(failing), asset(on) {}
    QbCmd* clone() const override { return new CreateTestEffectCmd(*this); }

protected:
    KxEffect* createEffect() override {
        if (fail) return nullptr;
        auto* made = new KxTestEffect(getMetaMgr(), 1);
        if (asset != nullptr) made->setTempAssetList({asset});
        return made;
    }

private:
    bool fail;
    KxAsset* asset;
};

using KxCreateEffectCommandTest = KxCmdTestDoc;

TEST_F(KxCreateEffectCommandTest, AddsTheEffectAndUndoRedoKeepTheSameOne) {
    auto* cmd = new CreateTestEffectCmd(nullptr, false);
    EXPECT_TRUE(cmd->isOfType(QbString("KxCreateEffectCommand")));
    EXPECT_FALSE(cmd->isOfType(QbString("KxCreateAssetCommand")));
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    KxEffect* made = cmd->getEffect();
    ASSERT_NE(made, nullptr);
    const KxElementId id = *made->getId();
    EXPECT_EQ(effects.findEffect(&id), made);

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(effects.findEffect(&id), nullptr);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(cmd->getEffect(), made);
    EXPECT_EQ(effects.findEffect(&id), made);
    // Undone once more, the command owns the effect and destroys it.
    undo();
}

TEST_F(KxCreateEffectCommandTest, RedoPutsTheEffectBackOnItsAsset) {
    KxTestLeaf* target = leaf();
    auto* cmd = new CreateTestEffectCmd(nullptr, false, target);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    KxEffect* made = cmd->getEffect();
    EXPECT_EQ(made->getAsset(0), target);
    undo();
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(made->getAsset(0), target);
    EXPECT_EQ(target->getEffectList(), std::vector<KxEffect*>{made});
    EXPECT_TRUE(effects.getNoPrimaryAssetList().empty());
}

TEST_F(KxCreateEffectCommandTest, NoEffectMadeFailsAndLeavesNoStep) {
    EXPECT_EQ(run(new CreateTestEffectCmd(nullptr, true)), QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    EXPECT_TRUE(effects.getAllEffects().empty());
}
}  // namespace
