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

// Runs the way the asset libraries' commands do: makes the asset itself,
// hands it over, adds it, then runs a step of its own that may fail.
class CreateStepCmd : public KxCreateAssetCommand {
public:
    CreateStepCmd(KxMetaMgr* meta, bool makes, bool stepFails)
        : KxCreateAssetCommand(QbString("Step"), meta), make(makes), failStep(stepFails) {}
    QbCmd* clone() const override { return new CreateStepCmd(*this); }
    Result doExecute() override {
        if (getAsset() == nullptr) {
            KxTestLeaf* made = nullptr;
            if (make) {
                made = new KxTestLeaf(getMetaMgr());
                made->genVrml();
            }
            setAsset(made);
        }
        const Result result = commonExecute();
        if (result != Executed) return result;
        if (failStep) {
            withdrawAsset();
            return Failed;
        }
        return result;
    }

private:
    bool make, failStep;
};

using KxCreateAssetCommandTest = KxCmdTestDoc;

TEST_F(KxCreateAssetCommandTest, AddsTheAssetAndUndoRedoKeepTheSameOne) {
    auto* cmd = new CreateLeafCmd(nullptr, false);
    EXPECT_TRUE(cmd->isOfType(QbString("KxCreateAssetCommand")));
    EXPECT_TRUE(cmd->isOfType(QbString("KxCmd")));
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    KxAsset* made = cmd->getAsset();
    ASSERT_NE(made, nullptr);
    const KxElementId id = *made->getId();
    EXPECT_EQ(assets.findAsset(&id), made);
    EXPECT_EQ(assets.findParent(&id), top);

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(assets.findAsset(&id), nullptr);
    ASSERT_EQ(redo(), QbCmd::Executed);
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
TEST_F(KxCreateAssetCommandTest, SubclassRunsThroughSetAssetAndCommonExecute) {
    struct Case {
        bool makes, stepFails;
        QbCmd::Result expected;
    };
    CreateStepCmd* kept = nullptr;
    for (const Case& c : {Case{true, false, QbCmd::Executed}, Case{false, false, QbCmd::Failed},
                          Case{true, true, QbCmd::Failed}}) {
        SCOPED_TRACE(testing::Message() << c.makes << c.stepFails);
        auto* cmd = new CreateStepCmd(nullptr, c.makes, c.stepFails);
        const int before = top->getSize();

        // A failed run deletes the command, and with it an asset it
        // withdrew (ASan reports a leak otherwise).
        if (c.expected == QbCmd::Executed) kept = cmd;
        ASSERT_EQ(run(cmd), c.expected);
        EXPECT_EQ(top->getSize(), before + (c.expected == QbCmd::Executed ? 1 : 0));
    }
    ASSERT_NE(kept, nullptr);
    KxAsset* made = kept->getAsset();
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(assets.findAsset(made->getId()), nullptr);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(assets.findAsset(made->getId()), made);
}
}  // namespace
