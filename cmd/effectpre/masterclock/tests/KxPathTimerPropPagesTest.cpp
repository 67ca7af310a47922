/*
 * Drives the one-shot and the loop timing page as a user would and checks the effect's fields, the
 * count of commands and what undo restores. A test sets the fields first and then shows a page, so
 * that the page opens on those values. A refused edit posts a message, which has to be announced
 * with expectMessage() before the entry is made. One edit may run several chained commands:
 * steps() counts them singly, while undo() takes the whole chain back.
 */
#include <masterclock/KxPathTimerPropPages.h>

#include <managers/KxCmd.h>

#include "TimingPageFixture.h"

namespace {

using Time = KxTimingTestEffect;

class KxPathTimerPropPagesTest : public TimingPageFixture {
protected:
    // The module is registered after the base has reset the resource manager and before a page is
    // made, as the pages and their messages name it.
    void SetUp() override {
        TimingPageFixture::SetUp();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("masterclock")));
    }
    // The pages go before the base stops the toolkit and takes down the document with the effect
    // they were given.
    void TearDown() override {
        oneShot.reset();
        loop.reset();
        TimingPageFixture::TearDown();
    }
    void showOneShot() {
        oneShot = std::make_unique<KxPath1ShotTimerPropPage>(QbString("masterclock"));
        show(*oneShot, KxPath1ShotTimerPropPage::templateId);
    }
    void showLoop() {
        loop = std::make_unique<KxPathLoopTimerPropPage>(QbString("masterclock"));
        show(*loop, KxPathLoopTimerPropPage::templateId);
    }

    // Held by the fixture because show() takes the page by reference: the page has to outlive the
    // helper that creates it.
    std::unique_ptr<KxPath1ShotTimerPropPage> oneShot;
    std::unique_ptr<KxPathLoopTimerPropPage> loop;
};

TEST_F(KxPathTimerPropPagesTest, OneShotChecksEachEditAgainstTheOthers) {
    // Together the eases fill the effect's default duration of 2 s exactly. That is still allowed,
    // but 1.5 is less than 1 + 1 and gets refused.
    effect->easeInTime.setValue(SbTime(1.0));
    effect->easeOutTime.setValue(SbTime(1.0));
    showOneShot();
    using P = KxPath1ShotTimerPropPage;
    EXPECT_EQ(text(*oneShot, P::kDuration), "2");

    // Too short for both eases: refused, the stored value shows again.
    expectMessage("masterclock", 29);
    enter(*oneShot, P::kDuration, "1.5");
    EXPECT_EQ(text(*oneShot, P::kDuration), "2");
    EXPECT_FLOAT_EQ(Time::secs(effect->fixedDuration), 2.0f);
    EXPECT_EQ(steps(), 0u);

    // A variation longer than the duration has its own message.
    expectMessage("masterclock", 27);
    enter(*oneShot, P::kVariation, "3");
    EXPECT_EQ(text(*oneShot, P::kVariation), "0");
    EXPECT_EQ(steps(), 0u);

    // Accepted, since 3.5 leaves room for 1 + 1. The ease-out of 1.25 further down passes as well,
    // with 1 + 1.25 = 2.25.
    enter(*oneShot, P::kDuration, "3.5");
    EXPECT_FLOAT_EQ(Time::secs(effect->fixedDuration), 3.5f);
    // With the clock's copies of the ease times in its chain.
    ASSERT_EQ(steps(), 3u);
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStopDuration), 1.0f);
    // The undo step carries the name of the field that was edited, not that of a copied ease time.
    EXPECT_EQ(dynamic_cast<KxCmd*>(cmds.getUnexecutableCmd())->getLocalName(),
              QbString("Duration"));
    enter(*oneShot, P::kEaseOut, "1.25");
    EXPECT_FLOAT_EQ(Time::secs(effect->easeOutTime), 1.25f);
    // The ease-in would leave no room: 3.5 < 2.5 + 1.25.
    expectMessage("masterclock", 29);
    enter(*oneShot, P::kEaseIn, "2.5");
    EXPECT_FLOAT_EQ(Time::secs(effect->easeInTime), 1.0f);
    EXPECT_EQ(text(*oneShot, P::kEaseIn), "1");
    // Three refusals, three messages: the accepted edits posted nothing.
    EXPECT_EQ(shownMessages(), 3u);
}

TEST_F(KxPathTimerPropPagesTest, OneShotShowsEaseTimesAndCopiesThemOnlyWithTheNextCommand) {
    effect->easeInTime.setValue(SbTime(0.5));
    effect->easeOutTime.setValue(SbTime(0.25));
    // Differs from the ease-in time of 0.5 on purpose, so that a copy made merely by showing the
    // page would be noticed.
    effect->dampStartDuration.setValue(SbTime(1.0));
    showOneShot();
    using P = KxPath1ShotTimerPropPage;
    EXPECT_EQ(text(*oneShot, P::kEaseIn), "0.5");
    EXPECT_EQ(text(*oneShot, P::kEaseOut), "0.25");
    // Showing writes nothing.
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStartDuration), 1.0f);
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStopDuration), 0.0f);
    EXPECT_EQ(steps(), 0u);

    // The next command carries the copies in its chain: one undo step.
    harness.click(*oneShot, P::kHardStop);
    EXPECT_TRUE(effect->hardStop.getValue());
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStartDuration), 0.5f);
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStopDuration), 0.25f);
    // One undo restores the flag and both copied times, and the count of executed commands returns
    // to where it stood when the page was shown.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(effect->hardStop.getValue());
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStartDuration), 1.0f);
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStopDuration), 0.0f);
    EXPECT_EQ(cmds.getNumExecuted(), base);

    // An ease edit brings the clock's copy along in the same step.
    redo();
    // The redo has set the clock's copy to 0.5 again. Undoing this edit therefore leads back to
    // 0.5 and not to the 1.0 from before the first command.
    enter(*oneShot, P::kEaseIn, "0.75");
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStartDuration), 0.75f);
    undo();
    EXPECT_FLOAT_EQ(Time::secs(effect->easeInTime), 0.5f);
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStartDuration), 0.5f);
}

TEST_F(KxPathTimerPropPagesTest, BoxThatEndsInItsOldStateMakesNoCommand) {
    effect->hardStop.setValue(TRUE);
    showOneShot();
    // The box shows the stored state; setting it from the page's value
    // makes no command.
    EXPECT_EQ(oneShot->control<plat::ui::CheckBox>(KxPath1ShotTimerPropPage::kHardStop).check(), 1);
    // The handler is called without a click, so the box and the stored flag agree and there is
    // nothing to change.
    oneShot->OnCheckStopEvent();
    EXPECT_EQ(steps(), 0u);
}

TEST_F(KxPathTimerPropPagesTest, LoopEasesFreeWithoutStopAfterAndDurationsDisabled) {
    showLoop();
    using P = KxPathLoopTimerPropPage;
    // Both boxes are disabled because fixedDurationFlag is off by default in the test effect.
    EXPECT_FALSE(enabled(*loop, P::kDuration));
    EXPECT_FALSE(enabled(*loop, P::kVariation));
    // Two eases of 5 s far exceed the stored duration of 2 s, yet they pass because that duration
    // is not in force. This page writes the clock's damp fields directly, so each edit is one
    // command with no copies chained to it.
    enter(*loop, P::kEaseIn, "5");
    enter(*loop, P::kEaseOut, "5");
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStartDuration), 5.0f);
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStopDuration), 5.0f);
    EXPECT_EQ(steps(), 2u);

    // The cycle variation may not exceed the cycle.
    expectMessage("masterclock", 52);
    enter(*loop, P::kCycleVariation, "1.5");
    EXPECT_FLOAT_EQ(Time::secs(effect->cycleIntervalDelta), 0.0f);
    // The cycle is 1 s by default: a variation of 1.5 is refused, while one equal to the cycle is
    // accepted.
    enter(*loop, P::kCycleVariation, "1");
    EXPECT_FLOAT_EQ(Time::secs(effect->cycleIntervalDelta), 1.0f);
}

TEST_F(KxPathTimerPropPagesTest, StopAfterOnGrowsTheDurationInTheSameUndoStep) {
    // The eases need 1 + 0.5 = 1.5 s, more than the stored 1 s. Turning the box on has to raise
    // the duration to 1.5 along with the flag, which makes two commands in one undo step.
    effect->fixedDuration.setValue(SbTime(1.0));
    effect->dampStartDuration.setValue(SbTime(1.0));
    effect->dampStopDuration.setValue(SbTime(0.5));
    showLoop();
    using P = KxPathLoopTimerPropPage;
    // Made before the click so that a rewiring request would be recorded. Turning the box on must
    // not cause one.
    KxRecordingTopLevel view(&meta, &host);
    harness.click(*loop, P::kStopAfter);
    EXPECT_TRUE(effect->fixedDurationFlag.getValue());
    EXPECT_FLOAT_EQ(Time::secs(effect->fixedDuration), 1.5f);
    EXPECT_EQ(steps(), 2u);
    EXPECT_TRUE(view.rewired.empty());
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(effect->fixedDurationFlag.getValue());
    EXPECT_FLOAT_EQ(Time::secs(effect->fixedDuration), 1.0f);
    EXPECT_EQ(steps(), 0u);
}

TEST_F(KxPathTimerPropPagesTest, StopAfterOffHandsTheStopTimeTapToTheWiringView) {
    effect->fixedDurationFlag.setValue(TRUE);
    showLoop();
    using P = KxPathLoopTimerPropPage;
    EXPECT_TRUE(enabled(*loop, P::kDuration));
    KxRecordingTopLevel view(&meta, &host);
    harness.click(*loop, P::kStopAfter);
    EXPECT_FALSE(effect->fixedDurationFlag.getValue());
    ASSERT_EQ(view.rewired.size(), 1u);
    EXPECT_EQ(view.rewired[0].first, effect);
    // The view is given the index of the stop-time output, so that it can tell which wires are
    // meant.
    EXPECT_EQ(view.rewired[0].second, effect->findOutputIndex(QbString("stopTime")));
    EXPECT_EQ(steps(), 1u);

    // Without a wiring view the box still works.
    harness.click(*loop, P::kContinue);
    EXPECT_TRUE(effect->continueFromCurrentParam.getValue());
}

}  // namespace
