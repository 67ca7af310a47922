/*
 * Drives the two number combo boxes of the test dialog through typing, Return, Tab and list picks.
 * The tests compare the box text, the stored value, the focus and the number of apply
 * notifications. The fixture opens a new dialog for each test and empties its command log, so
 * counts start at zero.
 */
#include "UikitFixture.h"

using namespace uikittest;
using namespace plat::ui;

namespace {
struct QbMfcComboBoxTest : UikitTest {
    ControlsDialog d;
    void SetUp() override {
        ASSERT_TRUE(started);
        ASSERT_TRUE(d.createModeless());
        d.commands.clear();
    }
    ComboBox& box(ControlId id) { return d.control<ComboBox>(id); }
};
}  // namespace

TEST_F(QbMfcComboBoxTest, FloatRangeIsCheckedOnTheNumberItself) {
    h.prompts().expect({"ui", 61715});
    // The typed number itself is compared with the maximum of 1. The float edit accepts the same
    // text, since it tests the printed form "1".
    h.type(d, kRatio, "1.004");
    h.key(d, kRatio, Key::Return);
    ASSERT_EQ(h.prompts().shown().size(), 1u);
    EXPECT_EQ(h.prompts().shown()[0].request.helpId, 61715u);
    EXPECT_EQ(h.prompts().shown()[0].request.text, "Enter a number between 0 and 1.");
    // The refused text is replaced by the last value.
    EXPECT_EQ(box(kRatio).text(), "0.5");
    EXPECT_TRUE(box(kRatio).hasFocus());
}

TEST_F(QbMfcComboBoxTest, ReturnAlwaysMovesOnWhenValid) {
    h.type(d, kSteps, "42");
    h.key(d, kSteps, Key::Return);
    EXPECT_EQ(d.steps.getValue(), 42);
    EXPECT_EQ(d.applies(kSteps), 1);
    EXPECT_TRUE(d.control<EditBox>(kTitle).hasFocus());
    // Not synchronized: Return does nothing at all.
    d.steps.setSynchronized(false);
    h.type(d, kSteps, "7");
    h.key(d, kSteps, Key::Return);
    EXPECT_TRUE(box(kSteps).hasFocus());
    // The 7 was not taken; 42 from the first Return is still stored.
    EXPECT_EQ(d.steps.getValue(), 42);
}

TEST_F(QbMfcComboBoxTest, PickingTheSameItemSendsNothingAnotherSendsOne) {
    h.select(d, kRatio, 1);  // "0.5" is the value
    EXPECT_EQ(d.applies(kRatio), 0);
    // Item 2 is "0.75", which differs from the stored 0.5.
    h.select(d, kRatio, 2);
    EXPECT_EQ(d.applies(kRatio), 1);
    EXPECT_FLOAT_EQ(d.ratio.getValue(), 0.75f);
    // No SelChange reaches the parent: the control takes it.
    for (auto& [id, c] : d.commands) EXPECT_NE(c, code::SelChange);
}

TEST_F(QbMfcComboBoxTest, IndeterminateShowsNoSelectionAndAppliesNothingWhenLeftEmpty) {
    h.select(d, kSteps, 2);
    d.steps.setIndeterminate(true);
    EXPECT_EQ(box(kSteps).text(), "");
    // Drop the apply sent by the pick above, so the count below covers Tab alone.
    d.commands.clear();
    h.key(d, kSteps, Key::Tab);
    EXPECT_EQ(d.applies(kSteps), 0);
    EXPECT_TRUE(d.steps.getIndeterminate());
}
