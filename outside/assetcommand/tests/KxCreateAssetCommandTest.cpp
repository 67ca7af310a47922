/*
 * Runs the asset-creating base command through a small subclass whose createAsset either makes a
 * leaf or answers null. One test follows a single asset through run, undo and redo by pointer and
 * by id; the other checks that a null answer changes neither the command history nor the top
 * group.
 */
#include <assetcommand/KxCreateAssetCommand.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

namespace {
// Makes a leaf, or nothing when told to fail.
class CreateLeafCmd : public KxCreateAssetCommand {
public:
    CreateLeafCmd(KxMetaMgr* meta, bool failing)
        : KxCreateAssetCommand(QbString("Leaf"), meta), fail(failing) {}
    QbCmd* clone() const override { return new CreateLeafCmd(*this); }

protected:
    KxAsset* createAsset() override {
        if (fail) return nullptr;
        auto* leaf = new KxTestLeaf(getMetaMgr());
        leaf->genVrml();
        return leaf;
    }

private:
    bool fail;
};

using KxCreateAssetCommandTest = KxCmdTestDoc;

TEST_F(KxCreateAssetCommandTest, AddsTheAssetAndUndoRedoKeepTheSameOne) {
    auto* cmd = new CreateLeafCmd(nullptr, false);
    EXPECT_TRUE(cmd->isOfType(QbString("KxCreateAssetCommand")));
    EXPECT_TRUE(cmd->isOfType(QbString("KxCmd")));
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    KxAsset* made = cmd->getAsset();
    ASSERT_NE(made, nullptr);
    // A copy of the id, so the lookups after the undo do not go through the asset.
    const KxElementId id = *made->getId();
    EXPECT_EQ(assets.findAsset(&id), made);
    EXPECT_EQ(assets.findParent(&id), top);

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(assets.findAsset(&id), nullptr);
    ASSERT_EQ(redo(), QbCmd::Executed);
    // The same pointer is expected: redo puts the first asset back and does not call for a new
    // one.
    EXPECT_EQ(cmd->getAsset(), made);
    EXPECT_EQ(assets.findAsset(&id), made);
    // Undone once more, the command owns the asset and destroys it (ASan
    // reports a leak otherwise).
    undo();
}

TEST_F(KxCreateAssetCommandTest, NoAssetMadeFailsAndLeavesNoStep) {
    auto* cmd = new CreateLeafCmd(nullptr, true);
    EXPECT_EQ(run(cmd), QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    EXPECT_EQ(top->getSize(), 0);
}
}  // namespace
