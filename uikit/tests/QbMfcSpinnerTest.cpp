/*
 * Tests the spin buttons attached to the edits: their place beside the field, their steps, the
 * acceleration table and the behaviour at the limits. The dialog asks for the spinners before its
 * windows exist, and they can be reached once it has been created. A spin goes through the
 * control, so the tests read the result from its value, its text and the apply count.
 */
#include "UikitFixture.h"

using namespace uikittest;
using namespace plat::ui;

namespace {
struct SpinDialog : ControlsDialog {
    SpinDialog() {
        count.showSpinner(true);
        scale.showSpinner(true);
        scale.setSpinIncrement(0.1f);
    }
};

struct QbMfcSpinnerTest : UikitTest {
    SpinDialog d;
    void SetUp() override {
        ASSERT_TRUE(started);
        ASSERT_TRUE(d.createModeless());
        d.commands.clear();
    }
    // Null when the control has no spinner, so callers assert before using the result.
    SpinButton* spinnerOf(QbMfcControlCore& c) {
        return c.getSpinner() ? c.getSpinner()->window() : nullptr;
    }
};
}  // namespace

TEST_F(QbMfcSpinnerTest, ExchangePlacesTheSpinnerAtTheRightEdge) {
    EditBox& edit = d.control<EditBox>(kCount);
    Rect layout = edit.dialogUnits(Rect::xywh(70, 6, 60, 12));
    // The edit gives up 13 pixels: 12 for the spinner and 1 for the gap between them.
    EXPECT_EQ(edit.rect().width(), layout.width() - 13);
    SpinButton* s = spinnerOf(d.count);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id(), 10101);
    EXPECT_EQ(s->rect(),
              Rect::xywh(edit.rect().right + 1, edit.rect().top, 12, edit.rect().height()));
    EXPECT_EQ(s->range(), (std::pair<int, int>{0, 100}));
    // Hiding gives the 13 pixels back; a second hide changes nothing.
    d.count.showSpinner(false);
    d.count.showSpinner(false);
    EXPECT_EQ(edit.rect().width(), layout.width());
    EXPECT_FALSE(s->visible());
    d.count.showSpinner(true);
    EXPECT_EQ(edit.rect().width(), layout.width() - 13);
    // Disabling the control disables its spinner.
    edit.enable(false);
    EXPECT_FALSE(s->enabled());
}

TEST_F(QbMfcSpinnerTest, FloatStepShowsTheFormattedValue) {
    h.spin(d, 10101, 1);  // the first spinner of the dialog is the count's
    EXPECT_EQ(d.count.getValue(), 6);
    EXPECT_EQ(d.applies(kCount), 1);
    SpinButton* s = spinnerOf(d.scale);
    ASSERT_NE(s, nullptr);
    s->userSpin(+1);
    // 0.5 + 0.1, printed with the default "%.2g".
    EXPECT_EQ(d.control<EditBox>(kScale).text(), "0.6");
    EXPECT_FLOAT_EQ(d.scale.getValue(), 0.6f);
    EXPECT_EQ(d.applies(kScale), 1);
}

TEST_F(QbMfcSpinnerTest, AccelerationTableAndHeldArrow) {
    d.count.setSpinAccel(2.0f);
    SpinButton* s = spinnerOf(d.count);
    ASSERT_NE(s, nullptr);
    const auto& table = s->accel();
    ASSERT_EQ(table.size(), 30u);
    // Each entry pairs the seconds held with the step size, 1 + acceleration × seconds, at most
    // 50. With acceleration 2, 24 seconds give 49, while 25 would give 51 and is cut to 50.
    EXPECT_EQ(table[0], (SpinAccel{0, 1}));
    EXPECT_EQ(table[1], (SpinAccel{1, 3}));
    EXPECT_EQ(table[2], (SpinAccel{2, 5}));
    EXPECT_EQ(table[24], (SpinAccel{24, 49}));
    EXPECT_EQ(table[25], (SpinAccel{25, 50}));
    EXPECT_EQ(table[29], (SpinAccel{29, 50}));
    EXPECT_EQ(QbMfcControlCore::accelTable(1.0f)[29], (SpinAccel{29, 30}));

    // Widen the range from 0..10, so that the limit cannot hide the size of the step.
    d.count.setRange(0, 100);
    d.count.setValue(0);
    // Two seconds select entry 2 of the table, so one step moves the value from 0 to 5.
    s->userSpin(+1, 2000);  // held two seconds: steps of 5
    EXPECT_EQ(d.count.getValue(), 5);
    // The control's acceleration survives a new increment.
    d.count.setSpinIncrement(10);
    EXPECT_FLOAT_EQ(d.count.getSpinAccel(), 2.0f);
}

TEST_F(QbMfcSpinnerTest, SpinningStopsAtTheLimits) {
    SpinButton* s = spinnerOf(d.count);
    ASSERT_NE(s, nullptr);
    d.count.setValue(10);
    s->userSpin(+1);
    EXPECT_EQ(d.count.getValue(), 10);
    // The step is clamped back to 10, which is no change, so no notification goes out.
    EXPECT_EQ(d.applies(kCount), 0);
    d.count.setRange(INT32_MIN, INT32_MAX);
    d.count.setValue(INT32_MAX);
    // One above the largest int must stay at the limit and not wrap round to the smallest.
    s->userSpin(+1);
    EXPECT_EQ(d.count.getValue(), INT32_MAX);
    // An indeterminate control applies nothing, then steps from its value.
    d.count.setValue(3);
    d.count.setIndeterminate(true);
    // The stored 3 survives the indeterminate state, so one step down gives 2 and ends that state.
    s->userSpin(-1);
    EXPECT_EQ(d.count.getValue(), 2);
    EXPECT_FALSE(d.count.getIndeterminate());
}
