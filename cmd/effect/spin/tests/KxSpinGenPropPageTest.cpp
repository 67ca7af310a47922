/*
 * Drives the spin's page through its check box and compares the stored field and the number of
 * commands. open() sets the field before the page is shown, so the page starts from a known value.
 */
#include <scenecore/SoSFBool.h>
#include <spin/KxSpinGenPropPage.h>

#include "MotionPageFixture.h"

namespace {

using Page = KxSpinGenPropPage;

class KxSpinGenPropPageTest : public MotionPageFixture {
protected:
    void open(bool stored) {
        reverse.setValue(stored ? TRUE : FALSE);
        makeEffect({{"spinReverse", &reverse}});
        show(new Page(QbString("spin")), "spin", Page::templateId);
    }
    int box() { return page->control<plat::ui::CheckBox>(Page::kReverse).check(); }

    SoSFBool reverse;
};

TEST_F(KxSpinGenPropPageTest, ShowsTheStoredDirection) {
    open(true);
    EXPECT_EQ(box(), 1);
}

// Two clicks: reverse on, then off, each one undoable command.
TEST_F(KxSpinGenPropPageTest, EachClickIsOneCommand) {
    open(false);
    click(Page::kReverse);
    EXPECT_EQ(steps(), 1u);
    EXPECT_TRUE(reverse.getValue());
    click(Page::kReverse);
    EXPECT_EQ(steps(), 2u);
    EXPECT_FALSE(reverse.getValue());
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(reverse.getValue());
}

// A box that already shows the stored value sends nothing.
TEST_F(KxSpinGenPropPageTest, UnchangedValueIssuesNoCommand) {
    open(false);
    // Changes the field behind the open page, whose box still shows off. The click turns the box
    // on, which now equals the stored TRUE, so no command follows.
    reverse.setValue(TRUE);
    click(Page::kReverse);
    EXPECT_EQ(steps(), 0u);
}

}  // namespace
