/*
 * Opens the goal-move effect's own page and works its controls through the harness, as a user
 * would. Each test compares the number of executed commands before and after, reads the result
 * from the effect, and undoes the steps. The page belongs to the effect, so the effect has to
 * exist before openPage is called.
 */
#include <goalmove/KxGoalMoveEffect.h>
#include <goalmove/KxGoalPropPage.h>
#include <platformui/Controls.h>
#include <target/KxTargetAsset.h>
#include <uikit/uikit.h>

#include "GoalPageFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace plui = plat::ui;

class KxGoalPropPageTest : public GoalPageFixture {
protected:
    // Builds the target directly, without a command, so it adds no step to the history. It goes
    // into the given group, or to the top level of the document when there is none.
    KxTargetAsset* namedTarget(const char* name, KxBasicGroupAsset* into = nullptr) {
        auto* t = new KxTargetAsset(&meta);
        t->genVrml();
        t->setName(QbString(name));
        if (into != nullptr)
            into->append(t);
        else
            assets.addAsset(t, 0, 0);
        return t;
    }
};

// Targets only, never one inside the moved group; the current target comes
// last, selected; choosing it again runs nothing, another one is one step.
TEST_F(KxGoalPropPageTest, OffersReachableTargetsAndSetsOne) {
    KxTargetAsset* inside = namedTarget("Inside", nullptr);
    KxBasicGroupAsset* moved = group({inside});
    moved->setName(QbString("Moved"));
    KxTargetAsset* current = namedTarget("Current");
    KxTargetAsset* other = namedTarget("Other");
    KxGoalMoveEffect* e = goalOn<KxGoalMoveEffect>(moved, current);
    openPage(e);
    const std::vector<std::string> listed = entries();
    // Current was created before Other, so its last place comes from being the effect's target and
    // not from the order of creation. Inside is left out because it would move along with the
    // group.
    EXPECT_EQ(listed, (std::vector<std::string>{"Other", "Current"}))
        << ::testing::PrintToString(listed);
    EXPECT_EQ(page->control<plui::ComboBox>(page->ids.combo).current(), 1);

    const uint32_t before = cmds.getNumExecuted();
    harness.select(*page, page->ids.combo, entry("Current"));
    EXPECT_EQ(cmds.getNumExecuted(), before);
    harness.select(*page, page->ids.combo, entry("Other"));
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    EXPECT_EQ(e->getAsset(1), other);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(e->getAsset(1), current);
}

// The box follows the clone; two clicks are two undoable steps.
TEST_F(KxGoalPropPageTest, ShowCloneBoxTwiceIsTwoSteps) {
    // No target is set, so the label about it shows while the box still works.
    KxGoalMoveEffect* e = goalOn<KxGoalMoveEffect>(asset, nullptr);
    openPage(e);
    auto& box = page->control<plui::CheckBox>(page->ids.showClone);
    // The box holds the opposite of the hidden flag: 0 gives a ticked box, 1 a clear one.
    EXPECT_EQ(box.check(), 1);
    EXPECT_TRUE(page->control<plui::Label>(page->ids.noTarget).visible());
    const uint32_t before = cmds.getNumExecuted();
    harness.click(*page, page->ids.showClone);
    EXPECT_EQ(e->getCloneHidden(), 1);
    harness.click(*page, page->ids.showClone);
    EXPECT_EQ(e->getCloneHidden(), 0);
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(e->getCloneHidden(), 0);
    e->setCloneHidden(1);
    // The flag was set directly, not through the box, so the page is given the effect again to
    // make it reread the state.
    page->setEffect(e);
    EXPECT_EQ(box.check(), 0);
}

}  // namespace
