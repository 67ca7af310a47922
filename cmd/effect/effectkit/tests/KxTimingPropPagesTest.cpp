/*
 * Drives the timing pages through clicks and typed values and checks the effect's fields, the
 * enabled controls, the messages and the undo steps. The fixture supplies the effect, the command
 * history and the dialog harness, while open makes a page and shows it. Expected messages are
 * announced before the input that raises them. The cases build on the fixture effect's starting
 * values, such as a duration of 2 and a cycle of 1, so changing those changes the expected
 * numbers.
 */
#include <effectkit/KxTimingPropPages.h>

#include <basics/QbTaskRegistrar.h>

#include <functional>
#include <memory>

#include "TimingPageFixture.h"

namespace {

using Time = KxTimingTestEffect;

class KxTimingPropPagesTest : public TimingPageFixture {
protected:
    void SetUp() override {
        TimingPageFixture::SetUp();
        RegisterKxEffectKitDll();
    }
    void TearDown() override {
        // The page goes before the fixture's own teardown, while what the fixture set up for it
        // still exists.
        page.reset();
        TimingPageFixture::TearDown();
    }
    template <class Page, class... Args>
    Page& open(unsigned int templateId, Args... args) {
        // templateId only goes to show; the constructor gets just the extra arguments. Pages that
        // take their template in the constructor therefore name it twice, as in open<J>(441,
        // 441u).
        auto* made = new Page(QbString("effectkit"), args...);
        // Destroys the page opened before, so a reference returned by an earlier open is dead from
        // here on.
        page.reset(made);
        show(*made, templateId);
        return *made;
    }

    std::unique_ptr<KxTimingPropPage> page;
};

TEST_F(KxTimingPropPagesTest, RegistersItsModuleAtStartUp) {
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterKxEffectKitDll")));
    QbString text;
    KxResourceMgr::loadString(QbString("effectkit"), 24, text);
    EXPECT_GT(text.getLength(), 0);
}

TEST_F(KxTimingPropPagesTest, VariationEqualToItsLengthIsRefusedWithThePagesMessage) {
    struct Case {
        const char* name;
        std::function<plat::ui::Dialog&()> open;
        plat::ui::ControlId length, variation;
        const char* lengthText;
        int message;
        // A reference into the effect, so each check reads the field as it is at that moment.
        const SoSFTime& stored;
    };
    // Without the flag the shaking page would keep its duration and variation disabled.
    effect->fixedDurationFlag.setValue(TRUE);
    using J = KxJitterTimingPropPage;
    using W = KxWaverTimingPropPage;
    using S = KxSimpleDurationTimingPropPage;
    const Case cases[] = {
        {"jitter", [&]() -> plat::ui::Dialog& { return open<J>(441, 441u); }, J::kDuration,
         J::kVariation, "2", 24, effect->fixedDurationDelta},
        {"waver", [&]() -> plat::ui::Dialog& { return open<W>(444, 444u); }, W::kCycle,
         W::kCycleVariation, "1", 26, effect->cycleIntervalDelta},
        {"continuous",
         [&]() -> plat::ui::Dialog& { return open<KxContinuousPlusDurationTimingPropPage>(443); },
         W::kCycle, W::kCycleVariation, "1", 26, effect->cycleIntervalDelta},
        {"simple", [&]() -> plat::ui::Dialog& { return open<S>(442); }, S::kDuration, S::kVariation,
         "2", 38, effect->fixedDurationDelta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ui::Dialog& shown = c.open();
        EXPECT_EQ(text(shown, c.length), c.lengthText);
        expectMessage("effectkit", c.message);
        // Enters the length itself as the variation. The refusal must leave the stored value at 0
        // and put the field's text back to 0.
        enter(shown, c.variation, c.lengthText);
        EXPECT_FLOAT_EQ(Time::secs(c.stored), 0.0f);
        EXPECT_EQ(text(shown, c.variation), "0");
        // Just under the length passes.
        enter(shown, c.variation, "0.5");
        EXPECT_FLOAT_EQ(Time::secs(c.stored), 0.5f);
        // Takes back the 0.5, because later cases use the same fields: jitter and simple share one
        // variation, waver and continuous the other, and each case expects to start from 0.
        undo();
    }
    // One message per case, which also shows that 0.5 raised none.
    EXPECT_EQ(shownMessages(), 4u);
}

TEST_F(KxTimingPropPagesTest, JitterEasesCheckedOnlyWhileStopAfterIsOn) {
    using J = KxJitterTimingPropPage;
    J& jitter = open<J>(441, 441u);
    EXPECT_FALSE(enabled(jitter, J::kDuration));
    EXPECT_FALSE(enabled(jitter, J::kVariation));
    // Longer than the duration of 2, yet accepted because stop-after is off.
    enter(jitter, J::kEaseIn, "3");
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStartDuration), 3.0f);

    // On with durations too short for the eases: the duration grows in the
    // same undo step.
    KxRecordingTopLevel view(&meta, &host);
    // Set up before the click so that it records any rewiring from then on.
    harness.click(jitter, J::kStopAfter);
    EXPECT_TRUE(enabled(jitter, J::kDuration));
    EXPECT_FLOAT_EQ(Time::secs(effect->fixedDuration), 3.0f);
    expectMessage("effectkit", 25);
    // Refused: 3 in and 1 out make 4, more than the duration of 3.
    enter(jitter, J::kEaseOut, "1");
    EXPECT_FLOAT_EQ(Time::secs(effect->dampStopDuration), 0.0f);
    // The refused ease left no step, so this one undo reaches the click and takes back both the
    // flag and the lengthened duration.
    undo();
    EXPECT_FALSE(effect->fixedDurationFlag.getValue());
    EXPECT_FLOAT_EQ(Time::secs(effect->fixedDuration), 2.0f);
    EXPECT_TRUE(view.rewired.empty());

    // Off again: the stop-time tap's wires are moved.
    redo();
    // Redo changed the effect, not the page's members, so the page is reloaded before the next
    // click toggles the box.
    jitter.setEffect(effect);
    harness.click(jitter, J::kStopAfter);
    ASSERT_EQ(view.rewired.size(), 1u);
    EXPECT_EQ(view.rewired[0].second, effect->findOutputIndex(QbString("stopTime")));
}

TEST_F(KxTimingPropPagesTest, OneShotToInstantIsOneStepThatRewiresTheOldStopTap) {
    using O = KxOneShotTimingPropPage;
    O& oneShot = open<O>(445);
    // Read before the click, since the index is to be compared with the wires moved afterwards.
    const long stopTap = effect->getTapIndex(KxEffect::TAP_STOP_TIME);
    ASSERT_GE(stopTap, 0);
    KxRecordingTopLevel view(&meta, &host);
    EXPECT_TRUE(enabled(oneShot, O::kDuration));

    harness.click(oneShot, O::kInstant);
    EXPECT_EQ(effect->instantOrGradual.getValue(), 1);
    EXPECT_TRUE(effect->isInstant.getValue());
    ASSERT_EQ(view.rewired.size(), 1u);
    EXPECT_EQ(view.rewired[0].second, stopTap);
    oneShot.setEffect(effect);
    for (plat::ui::ControlId id :
         {O::kDurationLabel, O::kDuration, O::kVariationLabel, O::kVariation, O::kEaseInLabel,
          O::kEaseIn, O::kEaseOutLabel, O::kEaseOut, O::kHardStop})
        EXPECT_FALSE(enabled(oneShot, id)) << id;

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(effect->instantOrGradual.getValue(), 0);
    EXPECT_FALSE(effect->isInstant.getValue());
    // No step is left, so the two properties were written as one.
    EXPECT_EQ(steps(), 0u);
}

TEST_F(KxTimingPropPagesTest, OneShotWithoutIsInstantSetsOnlyTheGroupAndAcceptsEqualVariation) {
    // This effect has no isInstant property, so the toggle has to skip its second write.
    effect = new KxTimingTestEffect(&meta, false);
    effects.addEffect(effect, 0);
    using O = KxOneShotTimingPropPage;
    O& oneShot = open<O>(445);
    // With no ease times the variation may equal the duration.
    enter(oneShot, O::kVariation, "2");
    EXPECT_FLOAT_EQ(Time::secs(effect->fixedDurationDelta), 2.0f);
    expectMessage("effectkit", 32);
    enter(oneShot, O::kVariation, "2.5");
    expectMessage("effectkit", 33);
    // The accepted variation of 2 uses up the whole duration of 2, leaving no room for any ease.
    enter(oneShot, O::kEaseIn, "0.1");
    // Only the first variation counts; the two refused edits added no step.
    EXPECT_EQ(steps(), 1u);
    harness.click(oneShot, O::kInstant);
    EXPECT_EQ(effect->instantOrGradual.getValue(), 1);
    EXPECT_EQ(steps(), 2u);
}

TEST_F(KxTimingPropPagesTest, VelocityModeSwapsTheEnabledEditsAndWritesAnySpeed) {
    using V = KxOneShotVelocityTimingPropPage;
    V& velocity = open<V>(440);
    EXPECT_FALSE(enabled(velocity, V::kVelocity));
    EXPECT_TRUE(enabled(velocity, V::kDuration));
    harness.click(velocity, V::kByVelocity);
    EXPECT_TRUE(effect->limitVelocity.getValue());
    EXPECT_TRUE(enabled(velocity, V::kVelocity));
    for (plat::ui::ControlId id : {V::kDuration, V::kVariationLabel, V::kVariation})
        EXPECT_FALSE(enabled(velocity, id)) << id;
    EXPECT_TRUE(enabled(velocity, V::kDurationLabel));
    // The two ends of the edit's range, both expected to be stored unchanged.
    for (const char* speed : {"0.01", "9999"}) {
        enter(velocity, V::kVelocity, speed);
        EXPECT_FLOAT_EQ(effect->maxVelocity.getValue(), std::stof(speed));
    }
    // An instant effect has no speed to choose.
    harness.click(velocity, V::kInstant);
    for (plat::ui::ControlId id : {V::kByDuration, V::kByVelocity, V::kVelocity})
        EXPECT_FALSE(enabled(velocity, id)) << id;
}

}  // namespace
