/*
 * Checks the depth command on test leaves, both for the positions it sets and for the
 * depth-changed callbacks it sets off. The fixture registers a callback that collects the
 * announced assets in order, and move builds a filled command ready for run. The tests cover a
 * single move, two chained moves and runs that find no asset.
 */
#include <assetcommand/KxSetAssetZDepthCmd.h>

#include <cmdtestsupport/KxCmdTestDoc.h>
#include <scenecore/ZvTransform.h>

#include <vector>

namespace {
class KxSetAssetZDepthCmdTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        assets.addCallback(KxAssetMgr::ASSET_DEPTH_CHANGED_CB, &depthChanged, this);
    }
    void TearDown() override {
        // Taken off before the base's TearDown, while the manager and the vector the callback
        // writes to both still exist.
        assets.removeCallback(KxAssetMgr::ASSET_DEPTH_CHANGED_CB, &depthChanged, this);
        KxCmdTestDoc::TearDown();
    }
    // Static because it is registered as a plain function; self is the fixture pointer given to
    // addCallback.
    static void depthChanged(QbCallbackObj*, void* self, void* asset) {
        static_cast<KxSetAssetZDepthCmdTest*>(self)->announced.push_back(
            static_cast<KxAsset*>(asset));
    }
    KxSetAssetZDepthCmd* move(KxAsset* asset, const SbVec3f& amount, bool chained = false) {
        auto* cmd = new KxSetAssetZDepthCmd(QbString("setZDepth"), &meta);
        cmd->setAsset(asset);
        cmd->setAmount(amount);
        cmd->setChained(chained);
        return cmd;
    }
    static SbVec3f at(KxAsset* asset) { return asset->getTransform()->translation.getValue(); }

    std::vector<KxAsset*> announced;
};

TEST_F(KxSetAssetZDepthCmdTest, MovesByTheAmountAndUndoRedoAnnounceEachDepth) {
    KxTestLeaf* a = leaf();
    a->getTransform()->translation.setValue(1, 2, 3);
    ASSERT_EQ(run(move(a, SbVec3f(0, 0, -0.005f))), QbCmd::Executed);
    // An exact comparison works because the command's 3 + -0.005f and this 3 - 0.005f round to the
    // same float.
    EXPECT_EQ(at(a), SbVec3f(1, 2, 3 - 0.005f));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(at(a), SbVec3f(1, 2, 3));
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(at(a), SbVec3f(1, 2, 3 - 0.005f));
    // One entry each for the run, the undo and the redo.
    EXPECT_EQ(announced, (std::vector<KxAsset*>{a, a, a}));
}

TEST_F(KxSetAssetZDepthCmdTest, ChainedMovesUndoAsOneStep) {
    KxTestLeaf* a = leaf();
    KxTestLeaf* b = leaf();
    ASSERT_EQ(run(move(a, SbVec3f(0, 0, 1))), QbCmd::Executed);
    ASSERT_EQ(run(move(b, SbVec3f(0, 0, -1), true)), QbCmd::Executed);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The single undo reaches back past the chained move of b to the move of a.
    EXPECT_EQ(at(a), SbVec3f(0, 0, 0));
    EXPECT_EQ(at(b), SbVec3f(0, 0, 0));
    EXPECT_FALSE(cmds.canUnexecute());
}

TEST_F(KxSetAssetZDepthCmdTest, AGoneOrUnnamedAssetFailsWithoutAStep) {
    KxTestLeaf* gone = leaf();
    auto* cmd = move(gone, SbVec3f(0, 0, 1));
    // The command took the id while the leaf existed, so the failure must come from the lookup at
    // run time.
    assets.deleteAsset(gone, 1, 1);
    EXPECT_EQ(run(cmd), QbCmd::Failed);
    EXPECT_EQ(run(move(nullptr, SbVec3f(0, 0, 1))), QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    EXPECT_TRUE(announced.empty());
}
}  // namespace
