/*
 * Answers timing and tap questions for effects driven by a clock. The total duration comes from
 * the clock, while cycle, ease and delay times are read from the effect's own property table. Tap
 * types and indices are translated both ways through one table of names, and what the table does
 * not settle goes to KxEffect. genTimerVrml must run before other sub-effects are added, because
 * getMasterClock looks only at index 0.
 */
#include <masterclock/KxMasterClock.h>
#include <masterclock/KxUsesTimerEffect.h>

#include <framework/KxEffectPolicy.h>
#include <scenecore/SbTime.h>

KX_ELEMENT_SOURCE(KxUsesTimerEffect, KxEffect, nullptr);

KxUsesTimerEffect::KxUsesTimerEffect(KxMetaMgr* meta) : KxEffect(meta) {}

KxUsesTimerEffect::~KxUsesTimerEffect() = default;

KxMasterClock* KxUsesTimerEffect::getMasterClock() const {
    KxSubEffect* first = getSubEffect(0);
    // A first sub-effect of another type gives null instead of a wrong cast.
    if (first == nullptr || !first->isOfType(KxMasterClock::getClassTypeId())) return nullptr;
    return static_cast<KxMasterClock*>(first);
}

KxMasterClock* KxUsesTimerEffect::genTimerVrml() {
    auto* clock = new KxMasterClock(getMetaMgr());
    // The definition is tested first, so genVrml is not called without one. On failure the clock
    // has not been added to the effect and must be destroyed and deleted here.
    if (clock->getProtoDef() == nullptr || !clock->genVrml()) {
        clock->destroy();
        delete clock;
        return nullptr;
    }
    addSubEffect(clock);
    return clock;
}

// An unbuilt effect has no clock: it answers 0 and changes nothing.
float KxUsesTimerEffect::getDuration() const {
    const KxMasterClock* clock = getMasterClock();
    return clock != nullptr ? clock->getDuration() : 0;
}

void KxUsesTimerEffect::setDuration(float seconds) {
    if (KxMasterClock* clock = getMasterClock()) clock->setDuration(seconds);
}

// An endless clock answers -1 and an unbuilt effect 0; neither duration can be set.
int KxUsesTimerEffect::canSetDuration() const { return getDuration() > 0 ? 1 : 0; }

float KxUsesTimerEffect::secondsOf(const char* property) const {
    SbTime value(0L, 0L);
    getPropertyTable().getValue(QbString(property), value);
    long seconds = 0;
    long micro = 0;
    value.getValue(seconds, micro);
    return static_cast<float>(static_cast<double>(seconds) + static_cast<double>(micro) * 0.000001);
}

float KxUsesTimerEffect::getCycleDuration() const { return secondsOf("cycleInterval"); }

float KxUsesTimerEffect::getEaseInDuration() const { return secondsOf("dampStartDuration"); }

float KxUsesTimerEffect::getEaseOutDuration() const {
    int hardStop = 0;
    getPropertyTable().getValue(QbString("hardStop"), hardStop);
    // A hard stop leaves no time to ease out: a stored 0.5 s is reported as 0 while hardStop is 1.
    return hardStop == 1 ? 0.0f : secondsOf("dampStopDuration");
}

float KxUsesTimerEffect::getDelayBetweenCycles() const { return secondsOf("delayBetweenCycles"); }

bool KxUsesTimerEffect::isInstantNow() const {
    const QbString switchName("instantOrGradual");
    // Effects without the switch count as gradual and keep all their timing taps.
    if (getPropertyTable().getField(switchName) == nullptr) return false;
    int value = 0;
    getPropertyTable().getValue(switchName, value);
    return value != 0;
}

namespace {
struct TimerTap {
    KxEffect::TapType type;
    // Selects whether the name is looked up among the effect's inputs or its outputs.
    bool input;
    const char* name;
    // Whether the tap remains when the effect is instant; of the table below, only "start" and
    // "startTime" do.
    bool whenInstant;
};
constexpr TimerTap kTimerTaps[] = {
    {KxEffect::TAP_START, true, "start", true},
    {KxEffect::TAP_STOP, true, "stop", false},
    {KxEffect::TAP_START_TIME, false, "startTime", true},
    {KxEffect::TAP_STOP_TIME, false, "stopTime", false},
    {KxEffect::TAP_BEGIN_CYCLE_TIME, false, "beginCycleTime", false},
    {KxEffect::TAP_END_CYCLE_TIME, false, "endCycleTime", false},
};

// The timing tap of this direction named `name`, or null.
const TimerTap* timerTapNamed(const QbString& name, bool input) {
    for (const TimerTap& tap : kTimerTaps)
        if (tap.input == input && name == QbString(tap.name)) return &tap;
    return nullptr;
}
}  // namespace

long KxUsesTimerEffect::getTapIndex(TapType type) const {
    for (const TimerTap& tap : kTimerTaps) {
        if (tap.type != type) continue;
        // Each type has one row, so there is nothing further to search. For an instant effect,
        // TAP_STOP leaves the loop here and the base class answers.
        if (!tap.whenInstant && isInstantNow()) break;
        return tap.input ? findInputIndex(QbString(tap.name)) : findOutputIndex(QbString(tap.name));
    }
    return KxEffect::getTapIndex(type);
}

KxEffect::TapType KxUsesTimerEffect::getInputTapTypeFromIndex(long index) {
    const KxEffectPolicy* policy = getPolicy();
    // The index is checked against the policy's count before it is narrowed to uint32_t. A
    // negative or too large index, or an effect without a policy, goes to the base class.
    if (index >= 0 && policy != nullptr &&
        static_cast<unsigned long>(index) < policy->getNumInputs()) {
        const TimerTap* tap =
            timerTapNamed(policy->getInput(static_cast<uint32_t>(index))->name, true);
        // The same condition as in getTapIndex, so both directions agree on which taps an instant
        // effect has.
        if (tap != nullptr && (tap->whenInstant || !isInstantNow())) return tap->type;
    }
    return KxEffect::getInputTapTypeFromIndex(index);
}

KxEffect::TapType KxUsesTimerEffect::getOutputTapTypeFromIndex(long index) {
    const KxEffectPolicy* policy = getPolicy();
    if (index >= 0 && policy != nullptr &&
        static_cast<unsigned long>(index) < policy->getNumOutputs()) {
        const TimerTap* tap =
            timerTapNamed(policy->getOutput(static_cast<uint32_t>(index))->name, false);
        // For an instant effect only "startTime" is answered here; "stopTime" and the two cycle
        // taps fall through to the base class.
        if (tap != nullptr && (tap->whenInstant || !isInstantNow())) return tap->type;
    }
    return KxEffect::getOutputTapTypeFromIndex(index);
}
