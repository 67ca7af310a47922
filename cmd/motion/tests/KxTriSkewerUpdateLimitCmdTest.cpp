/*
 * Runs the limit command against a fake dragger that stores its limits and logs its calls. The
 * tests follow the limits through doing, undoing and redoing, once by way of the command manager
 * and once by direct calls on a copy, and also run the command with no dragger.
 */
#include <cmdtestsupport/KxCmdSteps.h>
#include <cmdtestsupport/KxFakeTriSkewer.h>

#include <motion/KxTriSkewerUpdateLimitCmd.h>

#include <basics/QbCompletionTask.h>
#include <framework/KxMetaMgr.h>
#include <gtest/gtest.h>
#include <managers/KxCmdMgr.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoInteraction.h>

#include <memory>
#include <vector>

namespace {

class KxTriSkewerUpdateLimitCmdTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SoDB::init();
        SoInteraction::init();
    }
    // The fixture holds one reference for the length of each test and gives it up in TearDown.
    void SetUp() override { skewer->ref(); }
    void TearDown() override { skewer->unref(); }
    // Copies the six limits into a vector, so one comparison covers them all.
    std::vector<float> limits() const { return {skewer->limits, skewer->limits + 6}; }

    KxMetaMgr meta;
    KxCmdMgr cmds{&meta};
    KxCmdSteps steps{cmds};
    KxFakeTriSkewer* skewer = new KxFakeTriSkewer;
};

TEST_F(KxTriSkewerUpdateLimitCmdTest, LimitsGoToTheirPickPartsAndUndoKeepsTheFirstSavedOnes) {
    auto* cmd = new KxTriSkewerUpdateLimitCmd(QbString(""), nullptr);
    cmd->setTriSkewer(skewer);
    cmd->setLimits(1, 2, 3, 4, 5, 6);
    ASSERT_EQ(cmds.execute(cmd, QbCompletionTask::theNullTask), QbCmd::Executed);
    // setLimits takes part 2 before part 1, and so on by pairs, so 1 to 6 arrive swapped.
    EXPECT_EQ(limits(), (std::vector<float>{2, 1, 4, 3, 6, 5}));
    // Six new limits cause one handle update and one refit, in that order.
    EXPECT_EQ(skewer->calls, (std::vector<std::string>{"handles", "refit111"}));

    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    EXPECT_EQ(limits(), (std::vector<float>{10, 20, 30, 40, 50, 60}));
    // Someone else moves a limit; redo sets the new ones, and the next undo
    // still goes back to what the first execution found.
    skewer->limits[0] = 99;
    steps.redo();
    EXPECT_EQ(limits(), (std::vector<float>{2, 1, 4, 3, 6, 5}));
    steps.undo();
    EXPECT_EQ(limits(), (std::vector<float>{10, 20, 30, 40, 50, 60}));
}

TEST_F(KxTriSkewerUpdateLimitCmdTest, RelativeLimitsAndTheCopyUseTheRelativeDistances) {
    KxTriSkewerUpdateLimitCmd cmd(QbString(""), nullptr);
    cmd.setTriSkewer(skewer);
    // The settings come before the clone, since the copy takes them as they stand.
    cmd.setRelative(true);
    cmd.setAllLimits(0.75f);
    std::unique_ptr<QbCmd> copy(cmd.clone());
    ASSERT_EQ(copy->doExecute(), QbCmd::Executed);
    for (float l : skewer->relativeLimits) EXPECT_FLOAT_EQ(l, 0.75f);
    // The absolute distances must stay untouched in relative mode.
    EXPECT_EQ(limits(), (std::vector<float>{10, 20, 30, 40, 50, 60}));
    ASSERT_EQ(copy->doUnexecute(), QbCmd::Unexecuted);
    // Index 5 is part 6, back at the relative limit the copy found when it ran.
    EXPECT_FLOAT_EQ(skewer->relativeLimits[5], 0.6f);
}

TEST_F(KxTriSkewerUpdateLimitCmdTest, WithoutADraggerNothingChanges) {
    KxTriSkewerUpdateLimitCmd cmd(QbString(""), nullptr);
    cmd.setAllLimits(5);
    // A missing dragger is no failure: doing and undoing both report success.
    EXPECT_EQ(cmd.doExecute(), QbCmd::Executed);
    EXPECT_EQ(cmd.doUnexecute(), QbCmd::Unexecuted);
    EXPECT_TRUE(cmd.isOfType(QbString("KxTriSkewerUpdateLimitCmd")));
    EXPECT_TRUE(cmd.isOfType(QbString("QbCmd")));
    EXPECT_FALSE(cmd.isOfType(QbString("KxMotionCmd")));
}

}  // namespace
