/*
 * Tests the timer initiator and its property page. SetUp creates the timer by running its create
 * command, and openPage shows the page for that timer. The tests type into the edits through the
 * harness and then compare three things: the stored properties, the text shown and the count of
 * executed commands. Accepted edits are undone one by one, while refused ones must leave the
 * stored values and the count as they were.
 */
#include <framework/KxEffectPolicy.h>
#include <framework/KxPropertyTable.h>
#include <initiator/KxTimerInitiator.h>
#include <initiator/KxTimerPropPage.h>
#include <platformui/Controls.h>
#include <scenecore/SbTime.h>
#include <uikit/uikit.h>

#include <memory>
#include <string>

#include "InitiatorFixture.h"

namespace {

namespace plui = plat::ui;

class KxTimerInitiatorTest : public KxEffectPluginDoc {
protected:
    void SetUp() override {
        KxEffectPluginDoc::SetUp();
        ASSERT_TRUE(uikitStart());
        auto* cmd = new KxCreateTimerInitiatorCmd(QbString("KxCreateTimerInitiatorCmd"), nullptr);
        ASSERT_EQ(run(cmd), QbCmd::Executed);
        timer = dynamic_cast<KxTimerInitiator*>(cmd->getEffect());
        ASSERT_NE(timer, nullptr);
        ASSERT_EQ(timer->isBuiltOK(), 1);
    }
    // The page is destroyed while the UI kit is still running, and the document that holds the
    // timer goes last.
    void TearDown() override {
        page.reset();
        uikitStop();
        KxEffectPluginDoc::TearDown();
    }
    void openPage() {
        page = std::make_unique<KxTimerPropPage>(QbString("initiator"));
        page->setMetaMgr(&meta);
        page->setEffect(timer);
        ASSERT_TRUE(page->Create(KxTimerPropPage::templateId, nullptr));
    }
    // Starts from -1, which no test expects, so a lookup that writes nothing makes the comparison
    // fail. flag() does the same.
    double seconds(const char* field) const {
        SbTime value(-1.0);
        timer->getPropertyTable().getValue(QbString(field), value);
        return value.getValue();
    }
    int flag(const char* field) const {
        int value = -1;
        timer->getPropertyTable().getValue(QbString(field), value);
        return value;
    }
    std::string text(plui::ControlId id) { return page->control<plui::EditBox>(id).text(); }
    // Typing is followed by Return because the page acts on the edit's apply notification, not on
    // the text as it changes.
    void enter(plui::ControlId id, const char* value) {
        harness.type(*page, id, value);
        harness.key(*page, id, plui::Key::Return);
    }

    plui::testing::Harness harness;
    std::unique_ptr<KxTimerPropPage> page;
    KxTimerInitiator* timer = nullptr;
};

TEST_F(KxTimerInitiatorTest, NewTimerLoopsFromTheStartEverySixSeconds) {
    EXPECT_EQ(timer->isInitiator(), 1);
    EXPECT_EQ(timer->getTitleId(), 13u);
    EXPECT_EQ(timer->getDefaultName(), QbString("Timer Initiator"));
    EXPECT_EQ(flag("loop"), 1);
    EXPECT_EQ(flag("runAtStartup"), 1);
    EXPECT_EQ(flag("fixedDurationFlag"), 0);
    EXPECT_EQ(seconds("cycleInterval"), 6.0);
    // The call returns 1 although the timer keeps no asset, as the next check shows.
    EXPECT_EQ(timer->setAsset(leaf(), 0), 1);
    EXPECT_EQ(timer->getAsset(0), nullptr);
    EXPECT_GE(timer->findOutputIndex(QbString("beginCycleTime")), 0);
    EXPECT_EQ(timer->getPolicy()->getNumAssets(), 0u);
    std::unique_ptr<QbCmd> copy(
        KxCreateTimerInitiatorCmd(QbString("KxCreateTimerInitiatorCmd"), nullptr).clone());
    EXPECT_TRUE(copy->isOfType(QbString("KxCreateTimerInitiatorCmd")));
    EXPECT_TRUE(copy->isOfType(QbString("KxCreateEffectCommand")));
}

TEST_F(KxTimerInitiatorTest, PageShowsTheClockAndChangesItInOneUndoableStep) {
    openPage();
    EXPECT_EQ(text(KxTimerPropPage::kIntervalEdit), "6");
    EXPECT_EQ(text(KxTimerPropPage::kVariationEdit), "0");
    const uint32_t before = cmds.getNumExecuted();
    enter(KxTimerPropPage::kIntervalEdit, "2");
    EXPECT_EQ(seconds("cycleInterval"), 2.0);
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    // Equal values are accepted.
    enter(KxTimerPropPage::kVariationEdit, "2");
    EXPECT_EQ(seconds("cycleIntervalDelta"), 2.0);
    // Undo runs backwards: the variation returns from 2 to 0 first, then the interval from 2 to 6.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(seconds("cycleIntervalDelta"), 0.0);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(seconds("cycleInterval"), 6.0);
}

// A variation greater than the interval is refused, from either edit, and
// the edit changed shows the stored value again.
TEST_F(KxTimerInitiatorTest, VariationAboveTheIntervalIsRefused) {
    openPage();
    // Accepted because the variation is still 0. The count is taken after this edit, so the
    // refused one below must add nothing to it.
    enter(KxTimerPropPage::kIntervalEdit, "2");
    const uint32_t before = cmds.getNumExecuted();
    // Queued before the edit, since the message box opens while the key press is being handled.
    harness.prompts().expect({"initiator", 12});
    enter(KxTimerPropPage::kVariationEdit, "2.5");
    EXPECT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_EQ(seconds("cycleIntervalDelta"), 0.0);
    EXPECT_EQ(text(KxTimerPropPage::kVariationEdit), "0");
    EXPECT_EQ(cmds.getNumExecuted(), before);

    // 1.5 is within the interval of 2 and is stored. Lowering the interval to 1 would then put it
    // below the variation, so that edit is refused and shows 2 again.
    enter(KxTimerPropPage::kVariationEdit, "1.5");
    harness.prompts().expect({"initiator", 12});
    enter(KxTimerPropPage::kIntervalEdit, "1");
    // The list of shown boxes keeps growing, so it now holds both refusals.
    EXPECT_EQ(harness.prompts().shown().size(), 2u);
    EXPECT_EQ(seconds("cycleInterval"), 2.0);
    EXPECT_EQ(text(KxTimerPropPage::kIntervalEdit), "2");
    harness.prompts().verify();
}

}  // namespace
