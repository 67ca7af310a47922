#include "UikitFixture.h"

#include <platformui/PageSheet.h>

using namespace uikittest;
using namespace plat::ui;

namespace {

class EditPage : public Page {
public:
    EditPage() : Page({"uikittest", 510}) { value.setRange(0, 10); }
    QbMfcIntEdit value;
    void exchange(Exchange& dx) override { DDX_QbMfcEdit(dx, 511, value); }
};

struct QbMfcDDXTest : UikitTest {};

}  // namespace

TEST_F(QbMfcDDXTest, UnsynchronizedInvalidEditFailsTheExchangeWithoutTakingTheValue) {
    ASSERT_TRUE(started);
    EditPage page;
    page.value.setSynchronized(false);
    PageSheet sheet("Sheet");
    sheet.addPage(&page);
    h.onModal([&](Window&, Harness& hh) {
        // Its check shows its own message and keeps the focus.
        hh.prompts().expect({"ui", 61714});
        hh.prompts().expect({"ui", 61714});
        hh.type(page, 511, "50");
        EXPECT_FALSE(page.updateData(true));
        EXPECT_TRUE(page.control<EditBox>(511).hasFocus());
        EXPECT_EQ(page.control<EditBox>(511).text(), "0");
        hh.type(page, 511, "50");
        EXPECT_FALSE(sheet.pressOk());  // kill-active fails: the sheet stays
        hh.type(page, 511, "4");
        EXPECT_TRUE(sheet.pressOk());
        return 0;
    });
    EXPECT_EQ(sheet.runModal(), IDOK);
    // A quiet check takes no value.
    EXPECT_EQ(page.value.getValue(), 0);
}

TEST_F(QbMfcDDXTest, SynchronizedEditNeverFailsAndComboAlwaysValidates) {
    ASSERT_TRUE(started);
    ControlsDialog d;
    ASSERT_TRUE(d.createModeless());
    // The combo box checks a typed text when saving, and applies it.
    h.prompts().expect({"ui", 61714});
    h.type(d, kSteps, "300");
    EXPECT_FALSE(d.updateData(true));
    EXPECT_TRUE(d.control<ComboBox>(kSteps).hasFocus());
    h.type(d, kSteps, "3");
    d.commands.clear();
    EXPECT_TRUE(d.updateData(true));
    EXPECT_EQ(d.steps.getValue(), 3);
    EXPECT_EQ(d.applies(kSteps), 1);
    // A typed, uncommitted bad value in a synchronized edit does not stop saving.
    d.control<EditBox>(kCount).userChar('9');
    d.control<EditBox>(kCount).userChar('9');
    EXPECT_TRUE(d.updateData(true));
}
