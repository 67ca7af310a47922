/*
 * Checks how the clock library registers itself, how a timed effect builds its clock, and how
 * duration, ease times and taps are derived from the effect's fields. The subject is a small
 * concrete effect that consists of the clock alone. build() makes one, runs genVrml() and keeps it
 * in a list; the static helpers then read and write its fields by property name, and the tests ask
 * the effect for the derived answers. An effect that a test makes itself has to go into the same
 * list, or TearDown() will not release it.
 */
#include <basics/QbTaskRegistrar.h>
#include <managers/KxErrorMgr.h>
#include <masterclock/KxMasterClock.h>
#include <masterclock/KxUsesTimerEffect.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFTime.h>

#include <cstdlib>
#include <memory>

#include <cmdtestsupport/KxCmdTestDoc.h>

namespace {

// A timed effect made of its clock alone, under a policy of the clock's
// interface, optionally with the instant switch of the one-shot effects.
class ClockTestEffect : public KxUsesTimerEffect {
public:
    // The policy is filled by a temporary clock, so constructing an effect already makes one clock
    // before genVrml() makes another. Tests that count clock messages depend on this. The policy
    // is a member of the effect, so removing "start" here leaves other effects as they are.
    ClockTestEffect(KxMetaMgr* meta, bool withStartTap = true) : KxUsesTimerEffect(meta) {
        KxMasterClock probe(meta);
        probe.addInterfaceToPolicy(policy, 0);
        if (!withStartTap) policy.removeInput("start", 0);
    }
    // The property table is set up once the timer part exists. On a null result the method stops
    // early, the effect has no clock, and isBuiltOK() answers 0.
    void genVrml() override {
        if (genTimerVrml() == nullptr) return;
        setUpPropertyTable();
    }
    KxEffectPolicy* getPolicy() const override { return &policy; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return getMasterClock() != nullptr ? 1 : 0; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("masterclock"); }
    unsigned int getTitleId() const override { return 1; }

    // Call this after the build. The table keeps the address of the member, so the entry is good
    // for as long as the effect lives. An effect for which this is not called has no
    // "instantOrGradual" entry, which is a case of its own beside the values 0 and 1.
    void makeInstant(int value) {
        instant.setValue(value);
        getPropertyTable().addEntry(QbString("instantOrGradual"), &instant);
    }

    // Mutable because getPolicy() is const but hands out a non-const pointer.
    mutable KxEffectPolicy policy;
    SoSFInt32 instant;
};

class KxMasterClockTest : public KxCmdTestDoc {
protected:
    // "fieldsheet" is registered after the resource manager has been reset and started. The
    // clock's message about a missing PROTO file comes from that module.
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("fieldsheet")));
        KxErrorMgr::startup();
    }
    // Effects go first, while the error manager and the document they were built on still exist.
    // Each gets destroy() before delete.
    void TearDown() override {
        for (ClockTestEffect* made : built) {
            made->destroy();
            delete made;
        }
        KxErrorMgr::shutdown();
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }

    // The effect enters the list before genVrml() runs, so it is released even when the build
    // check fails. The check is an EXPECT because a fatal assertion cannot be used in a function
    // that returns a value.
    ClockTestEffect* build(bool withStartTap = true) {
        auto* made = new ClockTestEffect(&meta, withStartTap);
        built.push_back(made);
        made->genVrml();
        EXPECT_EQ(made->isBuiltOK(), 1);
        return made;
    }
    // A missing field or one of another type fails here, but the assertion leaves just this
    // helper: the calling test carries on with the field unset.
    static void setBool(KxEffect* e, const char* name, bool on) {
        auto* field = dynamic_cast<SoSFBool*>(e->getPropertyTable().getField(QbString(name)));
        ASSERT_NE(field, nullptr) << name;
        field->setValue(on);
    }
    static void setTime(KxEffect* e, const char* name, long seconds, long micro) {
        auto* field = dynamic_cast<SoSFTime*>(e->getPropertyTable().getField(QbString(name)));
        ASSERT_NE(field, nullptr) << name;
        field->setValue(SbTime(seconds, micro));
    }
    // A missing field gives -99, which none of the tests expects, so it shows up as a failed
    // comparison and not as a null access.
    static double timeOf(KxEffect* e, const char* name) {
        auto* field = dynamic_cast<SoSFTime*>(e->getPropertyTable().getField(QbString(name)));
        return field != nullptr ? field->getValue().getValue() : -99;
    }

    std::vector<ClockTestEffect*> built;
};

TEST_F(KxMasterClockTest, LibraryRegistersItsTasksAndTypes) {
    QbTaskRegistrar tasks;
    for (const char* task : {"FuncRegisterKxMasterClockDll", "FuncKxMasterClockForceInitOfTypeID",
                             "FuncKxUsesTimerEffectForceInitOfTypeID"})
        EXPECT_TRUE(tasks.isMember(QbString(task))) << task;
    // SetUp() registers "fieldsheet" alone, so the strings of "masterclock" are asked for after
    // this call.
    RegisterKxMasterClockDll();
    QbString text;
    EXPECT_TRUE(KxResourceMgr::loadString(QbString("masterclock"), 1, text));

    const KxElementType clock = KxMasterClock::getClassTypeId();
    EXPECT_EQ(clock.getName(), QbString("MasterClock"));
    EXPECT_TRUE(clock.isDerivedFrom(KxSubEffect::getClassTypeId()));
    const KxElementType timed = KxUsesTimerEffect::getClassTypeId();
    EXPECT_EQ(timed.getName(), QbString("UsesTimerEffect"));
    EXPECT_TRUE(timed.isDerivedFrom(KxEffect::getClassTypeId()));
    // Abstract: not made by name.
    EXPECT_EQ(timed.createInstance(&meta), nullptr);

    std::unique_ptr<KxElement> byName(clock.createInstance(&meta));
    auto* made = dynamic_cast<KxMasterClock*>(byName.get());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->getProtoDef(), nullptr);
    EXPECT_EQ(made->getInsertionType(), KxSubEffect::INSERT_0);
    // destroy() is called by hand because the smart pointer merely deletes. The deletion comes at
    // the end of the test, and made is read once more below.
    byName->destroy();

    // All clocks share the one definition; the built effect's clock is sub-effect 0.
    ClockTestEffect* effect = build();
    EXPECT_EQ(effect->getSubEffect(0), effect->getMasterClock());
    EXPECT_EQ(effect->getMasterClock()->getProtoDef(), made->getProtoDef());
    EXPECT_EQ(effect->getNumSubEffects(), 1u);
}

// With the PROTO file missing every clock posts the message again, no clock
// is added and the effect reports itself unbuilt.
TEST_F(KxMasterClockTest, MissingProtoFilePostsEachTimeAndLeavesTheEffectUnbuilt) {
    testsupport::ScratchDir empty{"masterclock-noprotos"};
    app.reset();
    ASSERT_EQ(setenv("TARNEL_DATA_DIR", empty.file("data").c_str(), 1), 0);
    app = std::make_unique<KxTestApp>("/nowhere/dev/build/bin/program");
    // Repeats the load while the data directory points into the empty scratch directory, so that a
    // definition kept from an earlier test does not serve the clocks made below.
    KxMasterClock::loadProtoDef();

    plat::ui::testing::Harness harness;
    // Both messages are announced before the effect is made, since its constructor already posts
    // the first.
    harness.prompts().expect({"fieldsheet", 61495});
    harness.prompts().expect({"fieldsheet", 61495});
    // Two clocks: the one the effect's policy is read from, and the one
    // genVrml makes.
    auto* effect = new ClockTestEffect(&meta);
    built.push_back(effect);
    effect->genVrml();
    ASSERT_EQ(harness.prompts().shown().size(), 2u);
    for (const auto& shown : harness.prompts().shown())
        EXPECT_NE(shown.request.text.find("\"MasterClock\""), std::string::npos)
            << shown.request.text;
    EXPECT_EQ(effect->isBuiltOK(), 0);
    EXPECT_EQ(effect->getNumSubEffects(), 0u);
    EXPECT_EQ(effect->getDuration(), 0.0f);
    EXPECT_EQ(effect->canSetDuration(), 0);

    // Back to the real data: the next clock loads the definition again.
    unsetenv("TARNEL_DATA_DIR");
    app.reset();
    app = std::make_unique<KxTestApp>("/nowhere/dev/build/bin/program");
    KxMasterClock again(&meta);
    EXPECT_NE(again.getProtoDef(), nullptr);
    // Still the two messages from before: a clock that finds its definition posts none.
    EXPECT_EQ(harness.prompts().shown().size(), 2u);
}

// The rows show the order of precedence. The fixed duration wins if its flag is set, then a loop
// answers -1 for no end, and otherwise one cycle counts, doubled for direction 2. With a cycle of
// 1.5 s, direction 2 gives 3 s.
TEST_F(KxMasterClockTest, DurationRules) {
    struct Case {
        const char* what;
        bool fixed, loop;
        int direction;
        long fixedSec, fixedMicro;
        long cycleSec, cycleMicro;
        float duration;
        // Expected 0 for the loop and for the cycle of zero length. setDuration() is called in
        // these rows all the same: the loop ignores its 5, while the zero cycle does take its 2.
        int canSet;
        float setTo;
        float after;
        // These tell which field took the new duration: fixedDuration when the flag is set, else
        // cycleInterval. The other must keep its value. Setting 5 with direction 2 stores 2.5 in
        // the cycle and leaves the fixed 3.0 alone, and in the loop row neither field changes.
        double fixedAfter, cycleAfter;
    };
    const Case cases[] = {
        {"fixed 2 s + 500000 us", true, false, 0, 2, 500000, 1, 0, 2.5f, 1, 4, 4, 4.0, 1.0},
        {"fixed wins over loop", true, true, 0, 3, 0, 1, 0, 3, 1, 5, 5, 5.0, 1.0},
        {"loop, no fixed duration", false, true, 0, 3, 0, 1, 0, -1, 0, 5, -1, 3.0, 1.0},
        {"one cycle", false, false, 0, 3, 0, 1, 250000, 1.25f, 1, 2, 2, 3.0, 2.0},
        // A direction-2 cycle counts twice; the cycle stores half of a set duration.
        {"direction 2", false, false, 2, 3, 0, 1, 500000, 3, 1, 3, 3, 3.0, 1.5},
        {"direction 2, set 5", false, false, 2, 3, 0, 1, 500000, 3, 1, 5, 5, 3.0, 2.5},
        {"zero duration", false, false, 0, 3, 0, 0, 0, 0, 0, 2, 2, 3.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new effect for each row, so that values written by setDuration() do not reach the next
        // one.
        ClockTestEffect* effect = build();
        setBool(effect, "fixedDurationFlag", c.fixed);
        setBool(effect, "loop", c.loop);
        effect->getPropertyTable().setValue(QbString("direction"), c.direction);
        setTime(effect, "fixedDuration", c.fixedSec, c.fixedMicro);
        setTime(effect, "cycleInterval", c.cycleSec, c.cycleMicro);
        EXPECT_FLOAT_EQ(effect->getDuration(), c.duration);
        EXPECT_FLOAT_EQ(effect->getMasterClock()->getDuration(), c.duration);
        EXPECT_EQ(effect->canSetDuration(), c.canSet);
        // A single cycle, not doubled: in the direction 2 rows this is 1.5 while getDuration()
        // gives 3.
        EXPECT_FLOAT_EQ(effect->getCycleDuration(),
                        static_cast<float>(c.cycleSec) + static_cast<float>(c.cycleMicro) * 1e-6f);
        effect->setDuration(c.setTo);
        EXPECT_FLOAT_EQ(effect->getDuration(), c.after);
        EXPECT_NEAR(timeOf(effect, "fixedDuration"), c.fixedAfter, 1e-6);
        EXPECT_NEAR(timeOf(effect, "cycleInterval"), c.cycleAfter, 1e-6);
    }
}

TEST_F(KxMasterClockTest, EaseAndDelayTimesComeFromTheProperties) {
    ClockTestEffect* effect = build();
    setTime(effect, "dampStartDuration", 0, 500000);
    setTime(effect, "dampStopDuration", 1, 0);
    setTime(effect, "delayBetweenCycles", 2, 250000);
    EXPECT_FLOAT_EQ(effect->getEaseInDuration(), 0.5f);
    EXPECT_FLOAT_EQ(effect->getEaseOutDuration(), 1.0f);
    EXPECT_FLOAT_EQ(effect->getDelayBetweenCycles(), 2.25f);
    // A hard stop takes the ease-out from 1 s to 0 but leaves the ease-in at 0.5 s.
    setBool(effect, "hardStop", true);
    EXPECT_FLOAT_EQ(effect->getEaseOutDuration(), 0.0f);
    EXPECT_FLOAT_EQ(effect->getEaseInDuration(), 0.5f);
}

TEST_F(KxMasterClockTest, TapRulesForGradualAndInstantEffects) {
    using T = KxEffect;
    // Runs parallel to names: entry i of one belongs to entry i of the other. The first two are
    // inputs and the rest outputs, and the loop below tests i against fixed positions, so a change
    // of order has to be made in all these places.
    const T::TapType types[] = {T::TAP_START,
                                T::TAP_STOP,
                                T::TAP_START_TIME,
                                T::TAP_STOP_TIME,
                                T::TAP_BEGIN_CYCLE_TIME,
                                T::TAP_END_CYCLE_TIME};
    const char* names[] = {"start",    "stop",           "startTime",
                           "stopTime", "beginCycleTime", "endCycleTime"};
    // Gradual (no switch, or the switch at 0) and instant.
    for (int instant : {-1, 0, 1}) {
        SCOPED_TRACE(instant);
        ClockTestEffect* effect = build();
        // At -1 the switch is not added at all, which must behave like a switch at 0.
        if (instant >= 0) effect->makeInstant(instant);
        for (int i = 0; i < 6; ++i) {
            const bool input = i < 2;
            const long index = input ? effect->findInputIndex(QbString(names[i]))
                                     : effect->findOutputIndex(QbString(names[i]));
            // Without this check a negative index could pass for the -1 of an unanswered tap.
            ASSERT_GE(index, 0) << names[i];
            // An instant effect answers for start (0) and start time (2) alone. For "stop" it must
            // give -1, and the index of "stop" must map back to TAP_NONE although the policy still
            // has that input.
            const bool answered = instant != 1 || i == 0 || i == 2;
            EXPECT_EQ(effect->getTapIndex(types[i]), answered ? index : -1) << names[i];
            const T::TapType back = input ? effect->getInputTapTypeFromIndex(index)
                                          : effect->getOutputTapTypeFromIndex(index);
            EXPECT_EQ(back, answered ? types[i] : T::TAP_NONE) << names[i];
        }
        // Other types and indices go to the base.
        EXPECT_EQ(effect->getTapIndex(T::TAP_PSEUDO_A), -2);
        EXPECT_EQ(effect->getOutputTapTypeFromIndex(-2), T::TAP_PSEUDO_A);
        EXPECT_EQ(effect->getInputTapTypeFromIndex(-1), T::TAP_NONE);
        EXPECT_EQ(effect->getInputTapTypeFromIndex(10000), T::TAP_NONE);
        EXPECT_EQ(effect->getOutputTapTypeFromIndex(effect->findOutputIndex(QbString("fraction"))),
                  T::TAP_NONE);
    }
    // With "start" taken out of the policy the tap type has no index, even though the effect is
    // gradual.
    ClockTestEffect* noStart = build(false);
    EXPECT_EQ(noStart->getTapIndex(T::TAP_START), -1);
}

}  // namespace
