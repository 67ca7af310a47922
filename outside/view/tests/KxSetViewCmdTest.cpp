/*
 * Tests the view command alone and through a KxCmdMgr, with a fake view that records what it is
 * told to restore. They cover the round trip of undo and redo, what counts as a change, and an
 * undo after the view was deleted. State 1 is the view before the change and state 0 the view
 * after it.
 */
#include <view/KxSetViewCmd.h>

#include <basics/QbCompletionTask.h>
#include <gtest/gtest.h>
#include <managers/KxCmdMgr.h>

#include <memory>
#include <vector>

namespace {

// Keeps each restored state and its basis flag at the same index, so a test can check the number,
// order and content of the calls.
struct RecordingView : KxViewCmdTarget {
    std::vector<KxViewState> restored;
    std::vector<bool> withBasis;
    void restoreViewState(const KxViewState& s, bool b) override {
        restored.push_back(s);
        withBasis.push_back(b);
    }
};

// Only the z position can differ between the two states, so equal fromZ and toZ make a command
// without a change. The caller owns the result until it hands it to a manager.
KxSetViewCmd* makeMove(RecordingView* view, float fromZ, float toZ) {
    auto* cmd = new KxSetViewCmd(QbString("ViewChange"), nullptr, view);
    cmd->SetViewParameters(1, SbVec3f(0, 0, fromZ), SbRotation::identity(), 5, 0.5f);
    cmd->SetViewParameters(0, SbVec3f(0, 0, toZ), SbRotation::identity(), 5, 0.5f);
    return cmd;
}

TEST(KxSetViewCmdTest, UndoAndRedoRestoreTheRecordedStates) {
    RecordingView view;
    KxCmdMgr cmds(nullptr);
    KxSetViewCmd* cmd = makeMove(&view, 5, 9);
    ASSERT_TRUE(cmd->ViewChanged());
    ASSERT_EQ(cmds.execute(cmd, QbCompletionTask::theNullTask), QbCmd::Executed);
    // The view already shows the new state when it hands the command over.
    EXPECT_TRUE(view.restored.empty());
    ASSERT_EQ(cmds.getNumExecuted(), 1u);

    cmds.unexecute(QbCompletionTask::theNullTask);
    ASSERT_EQ(view.restored.size(), 1u);
    EXPECT_EQ(view.restored[0].position, SbVec3f(0, 0, 5));
    EXPECT_FALSE(view.withBasis[0]);
    // With a null command the manager runs the undone one again; now ran is set, so the view gets
    // the after state with z = 9.
    cmds.execute(static_cast<QbCmd*>(nullptr), QbCompletionTask::theNullTask);
    ASSERT_EQ(view.restored.size(), 2u);
    EXPECT_EQ(view.restored[1].position, SbVec3f(0, 0, 9));
}

TEST(KxSetViewCmdTest, ChangeIsJudgedOnCameraAndOnBasisWhenRecorded) {
    RecordingView view;
    std::unique_ptr<KxSetViewCmd> cmd(makeMove(&view, 5, 5));
    EXPECT_FALSE(cmd->ViewChanged());
    // The same turn as a negated quaternion is no change.
    cmd->SetViewParameters(0, SbVec3f(0, 0, 5), SbRotation(0, 0, 0, -1), 5, 0.5f);
    // The dot product of (0, 0, 0, 1) and (0, 0, 0, -1) is -1, and its absolute value passes.
    EXPECT_FALSE(cmd->ViewChanged());
    cmd->setBasisID(1, 2);
    cmd->setBasisID(0, 4);
    // The basis ids 2 and 4 differ, but basis is still false, so they are not compared.
    EXPECT_FALSE(cmd->ViewChanged());
    cmd->basis = true;
    EXPECT_TRUE(cmd->ViewChanged());
    // A state other than 0 and 1 is refused.
    cmd->setBasisID(7, 9);
    cmd->SetViewParameters(-1, SbVec3f(1, 1, 1), SbRotation::identity(), 1, 1);
    EXPECT_EQ(cmd->getState(0).basisId, 4);
    EXPECT_EQ(cmd->getState(1).position, SbVec3f(0, 0, 5));
}

TEST(KxSetViewCmdTest, UndoAfterTheViewIsGoneFailsWithoutTouchingIt) {
    KxCmdMgr cmds(nullptr);
    auto view = std::make_unique<RecordingView>();
    ASSERT_EQ(cmds.execute(makeMove(view.get(), 5, 9), QbCompletionTask::theNullTask),
              QbCmd::Executed);
    // Cloned while the view lives, so the copy's token expires together with the original's at the
    // reset below.
    std::unique_ptr<QbCmd> copy(cmds.getExecuted(0)->clone());
    view.reset();
    // Called directly on the copy to see the exact result, Failed; the manager's own command is
    // tried afterwards.
    EXPECT_EQ(static_cast<KxSetViewCmd*>(copy.get())->doUnexecute(), QbCmd::Failed);
    EXPECT_NE(cmds.unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
}

}  // namespace
