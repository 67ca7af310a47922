#pragma once
// The base of every timed effect. Its sub-effect 0 is the master clock;
// the duration questions of the wiring view are answered from the clock and
// from the effect's properties (the clock's fields), and the timing taps
// ("start", "stop", "startTime", "stopTime", "beginCycleTime",
// "endCycleTime") are mapped to tap indices. An instant effect has only its
// start taps.

#include <framework/KxEffect.h>

class KxMasterClock;

class KxUsesTimerEffect : public KxEffect {
    KX_ELEMENT_HEADER()

public:
    explicit KxUsesTimerEffect(KxMetaMgr* meta);
    ~KxUsesTimerEffect() override;

    float getDuration() const override;
    float getCycleDuration() const override;
    float getEaseInDuration() const override;
    float getEaseOutDuration() const override;
    float getDelayBetweenCycles() const override;
    void setDuration(float seconds) override;
    int canSetDuration() const override;
    long getTapIndex(TapType type) const override;
    TapType getInputTapTypeFromIndex(long index) override;
    TapType getOutputTapTypeFromIndex(long index) override;

    // The clock (sub-effect 0), or null when the effect was not built.
    KxMasterClock* getMasterClock() const;

protected:
    // The first step of genVrml: makes the clock, instantiates it and adds
    // it as sub-effect 0. Null, with nothing added, when the clock has no
    // definition; the effect then stays unbuilt.
    KxMasterClock* genTimerVrml();

    // Whether the property "instantOrGradual" exists and is non-zero.
    bool isInstantNow() const;

private:
    float secondsOf(const char* property) const;
};
