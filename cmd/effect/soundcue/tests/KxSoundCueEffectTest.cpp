#include <basics/QbCmdRegistryHandle.h>
#include <managers/KxErrorMgr.h>
#include <sound/KxSoundAsset.h>
#include <soundcue/KxSoundCueEffect.h>

#include "OscillationFixture.h"
#include "SoundFixtures.h"
#include "TimingPageFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

void FuncRegisterKxSoundAssetDll();

namespace {

using soundtest::mediaTime;

class KxSoundCueTest : public OscillationFixture {
protected:
    void SetUp() override {
        OscillationFixture::SetUp();
        FuncRegisterKxSoundAssetDll();
        RegisterKxSoundCueDll();
        KxSoundAsset::resetMidiWarning();
        doc.durationFinder = &finder.finder;
    }
    void TearDown() override {
        doc.durationFinder = nullptr;
        OscillationFixture::TearDown();
    }

    // A sound asset whose file plays 4 s.
    KxSoundAsset* fourSecondSound(const char* name = "sounds/cue.wav") {
        const std::string path = scratch.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "sound";
        auto* cmd = new KxCreateSoundAssetCommand(QbString("Import Sound"), nullptr);
        cmd->setSoundUrl(QbString(path.c_str()));
        if (run(cmd) != QbCmd::Executed) return nullptr;
        return dynamic_cast<KxSoundAsset*>(cmd->getAsset());
    }
    KxSoundCueEffect* cueOn(KxAsset* sound) {
        auto* e = new KxSoundCueEffect(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, sound, 0, 0);
        e->addPropertySheetPages(&meta, nullptr);
        return e;
    }

    soundtest::ScriptedCore core{
        {MvEvent(kMvEventDuration, 0, mediaTime(4, 0)), MvEvent(kMvEventPrefetched)}};
    soundtest::TestFinder finder;
};

// A new cue restarts at the beginning and does not pause; the wiring starts
// the sound, stops the clock and offers the clock's start time.
TEST_F(KxSoundCueTest, NewCueIsBuiltAndAppliesToSoundsOnly) {
    KxSoundAsset* sound = fourSecondSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(KxSoundCueEffect::okToApply(sound), 1);
    EXPECT_EQ(KxSoundCueEffect::okToApply(asset), 0);
    KxSoundCueEffect* e = cueOn(sound);
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getTypeId().getName(), QbString("SoundCueEffect"));
    EXPECT_EQ(e->getDefaultName(), QbString("Sound Cue"));
    EXPECT_TRUE(e->boolOf("restartAtBeginning"));
    EXPECT_FALSE(e->boolOf("stopMeansPause"));
    EXPECT_EQ(e->canSetDuration(), 0);
    for (const KxMotionRoute& route : KxSoundCueEffect::kRoutes)
        EXPECT_TRUE(routed(*e, route)) << route.from << " " << route.to;
    const KxEffectPolicy& policy = *e->getPolicy();
    EXPECT_TRUE(hasInput(policy, "start", 1));
    EXPECT_FALSE(hasInput(policy, "start", 0));
    EXPECT_TRUE(hasInput(policy, "stop", 0));
    EXPECT_TRUE(hasOutput(policy, "startTime", 0));
    EXPECT_TRUE(hasOutput(policy, "stopTime", 1));
    EXPECT_EQ(e->setAsset(sound, 1), 0);
}

// 4 s at pitch 2 plays 2 s; the pitch and the times are one undo step.
TEST_F(KxSoundCueTest, PitchSetsTheLengthOfOnePlay) {
    KxSoundCueEffect* e = cueOn(fourSecondSound());
    EXPECT_DOUBLE_EQ(e->secondsOf("cycleInterval"), 4.0);
    EXPECT_DOUBLE_EQ(e->secondsOf("fixedDuration"), 4.0);
    e->getGenPage()->setPitch(2);
    EXPECT_FLOAT_EQ(e->floatOf("pitch"), 2.0f);
    for (const char* field : {"cycleInterval", "duration", "fixedDuration"})
        EXPECT_DOUBLE_EQ(e->secondsOf(field), 2.0) << field;
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(e->floatOf("pitch"), 1.0f);
    for (const char* field : {"cycleInterval", "duration", "fixedDuration"})
        EXPECT_DOUBLE_EQ(e->secondsOf(field), 4.0) << field;
    // With a loop the stop-after time is the user's.
    e->getTimePage()->OnLoop(true);
    e->getGenPage()->setPitch(2);
    EXPECT_DOUBLE_EQ(e->secondsOf("cycleInterval"), 2.0);
    EXPECT_DOUBLE_EQ(e->secondsOf("fixedDuration"), 4.0);
}

TEST_F(KxSoundCueTest, WithoutASoundTheCycleIsTiny) {
    KxSoundCueEffect* e = cueOn(nullptr);
    e->setAsset(nullptr, 0);
    EXPECT_NEAR(e->secondsOf("cycleInterval"), 0.0001, 1e-9);
    EXPECT_DOUBLE_EQ(e->secondsOf("duration"), 0.0);
    EXPECT_DOUBLE_EQ(e->secondsOf("fixedDuration"), 0.0);
}

// Loop on: loop and stop-after in one step; off: also the stop time goes
// back to one play. Stop means pause turns restart off with it.
TEST_F(KxSoundCueTest, TimingChecksAreSingleUndoSteps) {
    KxSoundCueEffect* e = cueOn(fourSecondSound());
    KxPlayTimingPropPage* page = e->getTimePage();
    ASSERT_FALSE(e->boolOf("fixedDurationFlag"));
    page->OnLoop(true);
    EXPECT_TRUE(e->boolOf("loop"));
    EXPECT_TRUE(e->boolOf("fixedDurationFlag"));
    EXPECT_EQ(e->canSetDuration(), 1);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(e->boolOf("loop"));
    EXPECT_FALSE(e->boolOf("fixedDurationFlag"));

    page->OnLoop(true);
    ASSERT_TRUE(page->OnStopAfterTime(9));
    page->OnLoop(false);
    EXPECT_DOUBLE_EQ(e->secondsOf("fixedDuration"), 4.0);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(e->boolOf("loop"));
    EXPECT_DOUBLE_EQ(e->secondsOf("fixedDuration"), 9.0);

    page->OnStopMeansPause(true);
    EXPECT_TRUE(e->boolOf("stopMeansPause"));
    EXPECT_FALSE(e->boolOf("restartAtBeginning"));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(e->boolOf("restartAtBeginning"));
}

// Refused times keep the stored value and tell why.
TEST_F(KxSoundCueTest, TimesThatDoNotFitAreRefused) {
    KxSoundCueEffect* e = cueOn(fourSecondSound());
    KxPlayTimingPropPage* page = e->getTimePage();
    page->OnLoop(true);
    ASSERT_TRUE(page->OnStopAfterTime(2));
    harness.prompts().expect({"soundcue", 26});
    EXPECT_FALSE(page->OnVariation(3));
    EXPECT_DOUBLE_EQ(e->secondsOf("fixedDurationDelta"), 0.0);
    ASSERT_TRUE(page->OnStopAfterTime(5));
    ASSERT_TRUE(page->OnVariation(1));
    ASSERT_TRUE(page->OnFadeIn(2));
    EXPECT_TRUE(e->boolOf("fadeIn"));
    harness.prompts().expect({"soundcue", 27});
    EXPECT_FALSE(page->OnFadeOut(2.5));
    EXPECT_DOUBLE_EQ(e->secondsOf("dampStopDuration"), 0.0);
    // Looping without a stop, any fade fits.
    page->OnStopAfter(false);
    EXPECT_TRUE(page->OnFadeOut(2.5));
    EXPECT_TRUE(e->boolOf("fadeOut"));
}

// Only turning stop-after off moves the wires at the stop output; a MIDI
// sound cannot pause.
TEST_F(KxSoundCueTest, StopAfterOffRewiresAndMidiCannotPause) {
    KxTimingTestHost host;
    KxRecordingTopLevel view(&meta, &host);
    KxSoundCueEffect* e = cueOn(fourSecondSound());
    KxPlayTimingPropPage* page = e->getTimePage();
    EXPECT_TRUE(page->isPauseEnabled());
    page->OnLoop(true);
    page->OnStopAfter(true);
    EXPECT_TRUE(view.rewired.empty());
    const long stopTime = e->getTapIndex(KxEffect::TAP_STOP_TIME);
    page->OnStopAfter(false);
    EXPECT_FALSE(e->boolOf("fixedDurationFlag"));
    ASSERT_EQ(view.rewired.size(), 1u);
    EXPECT_EQ(view.rewired[0].first, e);
    EXPECT_EQ(view.rewired[0].second, stopTime);

    // Importing a MIDI file tells the user once how it will sound.
    harness.prompts().expect({"sound", 11});
    KxSoundCueEffect* midi = cueOn(fourSecondSound("sounds/cue.mid"));
    ASSERT_EQ(midi->soundIsMidi(), 1);
    EXPECT_FALSE(midi->getTimePage()->isPauseEnabled());
}

TEST_F(KxSoundCueTest, PitchSliderIsLogarithmic) {
    const struct {
        int position;
        float pitch;
    } cases[] = {{0, 0.1f}, {100, 1.0f}, {200, 10.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(KxSoundCuePropPage::pitchOfSliderPosition(c.position), c.pitch, 1e-5)
            << c.position;
        EXPECT_EQ(KxSoundCuePropPage::pitchSliderPosition(c.pitch), c.position) << c.pitch;
    }
}

// A pitch of 0 (or out of range) from a file is held to the page's range,
// so the length of one play stays finite.
TEST_F(KxSoundCueTest, PitchFromAFileIsHeldToThePagesRange) {
    KxSoundCueEffect* e = cueOn(fourSecondSound());
    const struct {
        float stored;
        float loaded;
    } cases[] = {{0, 0.1f}, {-3, 0.1f}, {50, 10}, {2, 2}};
    for (const auto& c : cases) {
        e->getPropertyTable().setValue(QbString("pitch"), static_cast<double>(c.stored));
        ASSERT_EQ(e->setUpClass(), 1);
        EXPECT_FLOAT_EQ(e->floatOf("pitch"), c.loaded) << c.stored;
    }
    e->getPropertyTable().setValue(QbString("pitch"), 0.0);
    e->setUpClass();
    e->setAsset(e->getAsset(0), 0);
    EXPECT_NEAR(e->secondsOf("cycleInterval"), 40.0, 1e-3);
}

}  // namespace
