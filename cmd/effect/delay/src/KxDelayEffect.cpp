/*
 * Builds a delay from two sub-effects, a clock and the Delay PROTO, and wires them in a loop. A
 * start reaching the PROTO is passed to the clock, and the clock's stop time comes back as the
 * PROTO's stop. genVrml must create the clock first, because the routes and taps address
 * sub-effects by index. The rest sets the asset policy and offers the timing page.
 */
#include <delay/KxDelayEffect.h>

#include <framework/KxAsset.h>

KX_MOTION_SUBEFFECT_SOURCE(KxDelaySubEffect, "delayProto.wrl", "Delay", KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxDelayEffect, KxUsesTimerEffect, &KxDelayEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterKxDelayDll, "delay", 2, KxDelayEffect, KxCreateDelayCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateDelayCmd);

namespace {
// Each row reads source index, output, target index, input; 0 is the clock and 1 the PROTO.
constexpr KxMotionRoute kDelayRoutes[] = {
    {1, "start_changed", 0, "start"},
    {0, "stopTime", 1, "stop"},
};
// The last number is the sub-effect index; the flag is true for the two inputs and false for the
// output.
constexpr KxMotionInternalTap kDelayInternalTaps[] = {
    {false, "start_changed", 1},
    {true, "start", 0},
    {true, "stop", 1},
};
}  // namespace

KxDelayEffect::KxDelayEffect(KxMetaMgr* meta) : KxMotionEffect(meta) {
    // Before the frame's policy, which knows no asset entry.
    setUpEffectPolicy();
    buildEffect();
}

// The sheet page belongs to this effect; the static inspector page is shared between effects and
// is left alone.
KxDelayEffect::~KxDelayEffect() { delete timingPage; }

KxElement* KxDelayEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxDelayEffect(meta);
}

void KxDelayEffect::setUpEffectPolicy() {
    if (mygPolicy) return;
    mygPolicy = new KxEffectPolicy;
    mygPolicy->addAsset("", -1, KxAsset::getClassTypeId());
}

int KxDelayEffect::okToApply(KxAsset* asset) {
    // Being static, this can run before an effect has been constructed, so it can't rely on the
    // constructor for the policy.
    setUpEffectPolicy();
    return mygPolicy->okToApply(asset);
}

std::span<const KxMotionInternalTap> KxDelayEffect::internalTaps() { return kDelayInternalTaps; }

void KxDelayEffect::genVrml() {
    // Either early return leaves the routes unmade; isBuiltOK reports success only when both
    // sub-effects are present.
    if (genTimerVrml() == nullptr) return;
    if (!KxMotionFrame::addSubEffects(*this, {new (std::nothrow) KxDelaySubEffect(getMetaMgr())}))
        return;
    setUpPropertyTable();
    addInternalRoutes();
}

void KxDelayEffect::addInternalRoutes() {
    KxMotionFrame::addRoutes(*this, kDelayRoutes);
    // The delay lasts the clock's duration, which the timing page edits;
    // without the flag the clock would stop after one cycle whatever the
    // page says.
    KxMotionFrame::runFixedDuration(*this);
}

long KxDelayEffect::getTapIndex(KxEffect::TapType type) const {
    return KxMotionFrame::startStopTapIndex(*this, type);
}

int KxDelayEffect::setAsset(KxAsset* asset, uint32_t slot) {
    // Only slot 0 is accepted; another slot returns 0 and changes nothing.
    if (slot != 0) return 0;
    return KxEffect::setAsset(asset, 0);
}

void KxDelayEffect::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(timingPage, QbString("effectkit"), meta, sheet, this);
}

void KxDelayEffect::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(mygInspDelayProp, QbString("effectkit"), meta, sheet, this);
}
