#include <fieldsheet/KxSetSFValueCmds.h>
#include <move/KxMoveGenPropPage.h>
#include <scenecore/SoSFVec3f.h>

#include "MotionPageFixture.h"

namespace {

using Page = KxMoveGenPropPage;

class KxMoveGenPropPageTest : public MotionPageFixture {
protected:
    void open(const SbVec3f& stored) {
        range.setValue(stored);
        makeEffect({{"range", &range}});
        show(new Page(QbString("move")), "move", Page::templateId);
    }
    SbVec3f stored() const { return range.getValue(); }

    SoSFVec3f range;
};

// Magnitudes times 72, the sign as the group's index (1 for negative).
TEST_F(KxMoveGenPropPageTest, ShowsEachComponentAsMagnitudeAndDirection) {
    open(SbVec3f(1, -0.5f, 0));
    EXPECT_EQ(text(Page::kXEdit), "72");
    EXPECT_EQ(text(Page::kYEdit), "36");
    EXPECT_EQ(text(Page::kZEdit), "0");
    EXPECT_TRUE(checked(Page::kXPositive));
    EXPECT_TRUE(checked(Page::kYNegative));
    EXPECT_TRUE(checked(Page::kZPositive));
}

TEST_F(KxMoveGenPropPageTest, AnAppliedChangeIsOneUndoableCommand) {
    open(SbVec3f(1, -0.5f, 0));
    enter(Page::kZEdit, "144");
    ASSERT_EQ(steps(), 1u);
    EXPECT_TRUE(stored().equals(SbVec3f(1, -0.5f, 2), 1e-10f));
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(stored().equals(SbVec3f(1, -0.5f, 0), 1e-10f));
}

TEST_F(KxMoveGenPropPageTest, DirectionFlipsTheComponent) {
    open(SbVec3f(1, -0.5f, 0));
    click(Page::kXNegative);
    ASSERT_EQ(steps(), 1u);
    EXPECT_TRUE(stored().equals(SbVec3f(-1, -0.5f, 0), 1e-10f));
}

// No command for an unchanged offset: the same values again, the selected
// direction again, or a direction of a component that is 0.
TEST_F(KxMoveGenPropPageTest, UnchangedOffsetIssuesNoCommand) {
    open(SbVec3f(1, -0.5f, 0));
    enter(Page::kXEdit, "72");
    click(Page::kYNegative);
    click(Page::kZNegative);
    EXPECT_EQ(steps(), 0u);
    EXPECT_TRUE(stored().equals(SbVec3f(1, -0.5f, 0), 1e-10f));
}

// The edits take up to 9999 scene units and refuse more.
TEST_F(KxMoveGenPropPageTest, DistancesAboveTheRangeAreRefused) {
    open(SbVec3f(1, 0, 0));
    harness.prompts().expect({"ui", 61715});
    enter(Page::kXEdit, "720000");
    EXPECT_EQ(steps(), 0u);
    EXPECT_TRUE(stored().equals(SbVec3f(1, 0, 0), 1e-10f));
    // Checked as shown ("%.4g"): the top value itself goes through.
    enter(Page::kXEdit, "719928");
    EXPECT_EQ(steps(), 1u);
    EXPECT_NEAR(stored()[0], 9999.0f, 1.0f);
}

}  // namespace
