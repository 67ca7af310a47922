/*
 * Drives the helix property page without a display and checks that each control changes the asset
 * through a command of its own. The steps build on one another: the command count grows by one per
 * change, and the undos at the end unwind the changes in reverse order.
 */
#include <helix/KxHelixAsset.h>
#include <helix/KxHelixPropPage.h>
#include <platformui/Controls.h>

#include "GeneratedPathFixture.h"

namespace {

namespace plui = plat::ui;

class KxHelixPropPageTest
    : public GeneratedPathPageFixture<KxCreateHelixAssetCommand, KxHelixAsset, KxHelixPropPage> {
protected:
    KxHelixPropPageTest() : GeneratedPathPageFixture("helix") {}
};

// Each changed control is one undo step that touches only its parameter;
// a control left at the asset's value makes none.
TEST_F(KxHelixPropPageTest, ControlsChangeOneParameterPerCommand) {
    KxHelixAsset* helix = created();
    ASSERT_NE(helix, nullptr);
    // Set directly, so it adds no command. A value other than the default lets the later check
    // show that undo leaves the amount alone.
    helix->setTaperAmount(30);
    const uint32_t base = cmds.getNumExecuted();
    KxHelixPropPage& p = open(helix);
    ASSERT_TRUE(p.hasWindow());
    EXPECT_EQ(p.control<plui::EditBox>(KxHelixPropPage::kTurnsEdit).text(), "4");
    // the taper controls follow the switch
    EXPECT_FALSE(p.control<plui::EditBox>(KxHelixPropPage::kAmountEdit).enabled());
    EXPECT_FALSE(p.control<plui::RadioButton>(KxHelixPropPage::kTaperOut).enabled());

    // Clockwise is already the helix's direction, so the page finds no difference and sends
    // nothing.
    harness.click(p, KxHelixPropPage::kClockwise);
    EXPECT_EQ(cmds.getNumExecuted(), base);
    harness.click(p, KxHelixPropPage::kCounterClockwise);
    EXPECT_EQ(helix->getDirection(), KxHelixAsset::HELIX_COUNTER_CLOCKWISE);
    EXPECT_EQ(cmds.getNumExecuted(), base + 1);

    harness.click(p, KxHelixPropPage::kTaperCheck);
    EXPECT_TRUE(helix->getTaperEnabled());
    EXPECT_TRUE(p.control<plui::EditBox>(KxHelixPropPage::kAmountEdit).enabled());
    EXPECT_EQ(cmds.getNumExecuted(), base + 2);

    harness.type(p, KxHelixPropPage::kTurnsEdit, "2");
    // Typing alone changes only the text; Return applies it.
    harness.key(p, KxHelixPropPage::kTurnsEdit, plui::Key::Return);
    EXPECT_FLOAT_EQ(helix->getNumTurns(), 2);
    EXPECT_EQ(helix->getNumPoints(), 9);
    EXPECT_EQ(cmds.getNumExecuted(), base + 3);

    harness.slide(p, KxHelixPropPage::kFacetsSlider, 7);
    EXPECT_EQ(helix->getNumFacets(), 7);
    EXPECT_EQ(cmds.getNumExecuted(), base + 4);

    // Undoing the turns leaves the direction and taper as they are.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The first undo takes back the facets and this one the turns, so the path returns to 17
    // points.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(helix->getNumTurns(), 4);
    EXPECT_EQ(helix->getNumPoints(), 17);
    EXPECT_TRUE(helix->getTaperEnabled());
    EXPECT_EQ(helix->getDirection(), KxHelixAsset::HELIX_COUNTER_CLOCKWISE);
    EXPECT_FLOAT_EQ(helix->getTaperAmount(), 30);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // These two undo the taper switch and then the direction.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(helix->getDirection(), KxHelixAsset::HELIX_CLOCKWISE);
    EXPECT_FALSE(helix->getTaperEnabled());
}

}  // namespace
