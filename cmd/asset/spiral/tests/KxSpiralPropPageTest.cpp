#include <platformui/Controls.h>
#include <spiral/KxSpiralAsset.h>
#include <spiral/KxSpiralPropPage.h>

#include "GeneratedPathFixture.h"

namespace {

namespace plui = plat::ui;

class KxSpiralPropPageTest
    : public GeneratedPathPageFixture<KxCreateSpiralAssetCommand, KxSpiralAsset, KxSpiralPropPage> {
protected:
    KxSpiralPropPageTest() : GeneratedPathPageFixture("spiral") {}
};

// The three radio groups and the edits each change only their parameter,
// once per new value; the selected button makes no command.
TEST_F(KxSpiralPropPageTest, ControlsChangeOneParameterPerCommand) {
    KxSpiralAsset* spiral = created();
    ASSERT_NE(spiral, nullptr);
    const uint32_t base = cmds.getNumExecuted();
    KxSpiralPropPage& p = open(spiral);
    ASSERT_TRUE(p.hasWindow());
    // nothing on this page is switched off by another control
    EXPECT_TRUE(p.control<plui::EditBox>(KxSpiralPropPage::kAmountEdit).enabled());

    harness.click(p, KxSpiralPropPage::kLinear);
    harness.click(p, KxSpiralPropPage::kInward);
    EXPECT_EQ(cmds.getNumExecuted(), base);

    harness.click(p, KxSpiralPropPage::kExponential);
    EXPECT_EQ(spiral->getShape(), KxSpiralAsset::SPIRAL_EXPONENTIAL);
    harness.click(p, KxSpiralPropPage::kOutward);
    EXPECT_EQ(spiral->getTaper(), KxSpiralAsset::SPIRAL_OUTWARD);
    harness.type(p, KxSpiralPropPage::kAmountEdit, "50");
    harness.key(p, KxSpiralPropPage::kAmountEdit, plui::Key::Return);
    EXPECT_FLOAT_EQ(spiral->getTaperAmount(), 50);
    EXPECT_EQ(cmds.getNumExecuted(), base + 3);

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(spiral->getTaperAmount(), 0);
    EXPECT_EQ(spiral->getTaper(), KxSpiralAsset::SPIRAL_OUTWARD);
    EXPECT_EQ(spiral->getShape(), KxSpiralAsset::SPIRAL_EXPONENTIAL);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(spiral->getShape(), KxSpiralAsset::SPIRAL_LINEAR);
    // the page follows the asset when asked again
    page->updateAttributes();
    EXPECT_EQ(p.control<plui::EditBox>(KxSpiralPropPage::kAmountEdit).text(), "0");
}

}  // namespace
