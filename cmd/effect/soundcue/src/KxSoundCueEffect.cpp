/*
 * Assembles a cue from a clock (sub-effect 0) and a sound proto (sub-effect 1), routes them to
 * each other, and keeps the clock's times equal to the length of one play. The constructor builds
 * and routes the pair; setAsset then ties the cue to its asset by a callback and a route, after
 * untying the previous one. A new asset or a changed URL leads to updateDuration, which writes the
 * property table directly, while edits from the pages become commands built by the makeSet methods
 * and run together by runChain. The policy and the first-instance flag are static, so cues share
 * them.
 */
#include <soundcue/KxSoundCueEffect.h>

#include <effectframe/KxPlugInFrame.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxURLAsset.h>
#include <masterclock/KxMasterClock.h>
#include <scenecore/SbTime.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <sound/KxSoundAsset.h>

#include <algorithm>
#include <cmath>

KX_MOTION_SUBEFFECT_SOURCE(KxSoundCueSubEffect, "soundcueProto.wrl", "SoundCue",
                           KxSubEffect::INSERT_0);
// Listed among the plain effects, although it runs on a clock.
KX_ELEMENT_SOURCE(KxSoundCueEffect, KxEffect, &KxSoundCueEffect::createInstance);
KX_MOTION_LIBRARY(SoundCue, "soundcue", KxSoundCueEffect, KxCreateSoundCueCmd);

void RegisterKxSoundCueDll() { FuncRegisterKxSoundCueDll(); }

const QbString& KxCreateSoundCueCmd::doGetType() {
    static const QbString type("KxCreateSoundCueCmd");
    return type;
}

// Each row gives the source sub-effect, its output, the target sub-effect and its input. The clock
// thus starts from the sound's startTime, and its stopTime, dampFraction and fraction drive the
// sound.
const std::array<KxMotionRoute, 4> KxSoundCueEffect::kRoutes{{
    {1, "startTime", 0, "start"},
    {0, "stopTime", 1, "stop"},
    {0, "dampFraction", 1, "set_intensity"},
    {0, "fraction", 1, "set_fraction"},
}};

const std::array<KxMotionInternalTap, 4> KxSoundCueEffect::kInternalTaps{{
    {true, "start", 0},
    {true, "stop", 1},
    {false, "startTime", 1},
    {false, "stopTime", 0},
}};

// Without a meta manager nothing is built. The policy is created before the sub-effects and
// completed only after them, because postFirstInstance needs a built cue.
KxSoundCueEffect::KxSoundCueEffect(KxMetaMgr* meta) : KxUsesTimerEffect(meta) {
    if (meta == nullptr) return;
    if (mygIsFirstInstance != 0) setUpEffectPolicy();
    genVrml();
    if (isBuiltOK() != 0 && mygIsFirstInstance != 0) postFirstInstance();
}

KxSoundCueEffect::~KxSoundCueEffect() {
    // The asset's callback holds a bare pointer to this cue, so it has to go before the cue does.
    linkAsset(getAsset(0), false);
    // Only the cue's own sheet pages are deleted; the inspector pages are static and outlive it.
    delete genPage;
    delete timePage;
}

KxElement* KxSoundCueEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxSoundCueEffect(meta);
}

QbString KxSoundCueEffect::getDefaultName() const {
    return KxMotionFrame::moduleString(kModule, kNameId);
}

void KxSoundCueEffect::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(genPage, getDllName(), meta, sheet, this);
    KxMotionFrame::addEffectPage(timePage, getDllName(), meta, sheet, this);
}

void KxSoundCueEffect::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(mygInspSoundCueProp, getDllName(), meta, sheet, this);
    KxMotionFrame::addEffectPage(mygInspPlayTimingProp, getDllName(), meta, sheet, this);
}

// The order of the two adds fixes the indices: kRoutes and linkAsset count on the clock being 0
// and the sound 1. A failed add returns before the properties and routes are set up.
void KxSoundCueEffect::genVrml() {
    if (!KxMotionFrame::addSubEffects(*this, {new (std::nothrow) KxMasterClock(getMetaMgr())}))
        return;
    if (!KxMotionFrame::addSubEffects(*this,
                                      {new (std::nothrow) KxSoundCueSubEffect(getMetaMgr())}))
        return;
    setUpPropertyTable();
    // These two start as opposites, and the timing page's OnStopMeansPause keeps them so.
    getPropertyTable().setValue(QbString("restartAtBeginning"), 1);
    getPropertyTable().setValue(QbString("stopMeansPause"), 0);
    addInternalRoutes();
}

void KxSoundCueEffect::addInternalRoutes() { KxMotionFrame::addRoutes(*this, kRoutes); }

void KxSoundCueEffect::setUpEffectPolicy() {
    if (mygPolicy) return;
    mygPolicy = new KxEffectPolicy;
    mygPolicy->setModifyFlag(17, 1);
}

// Static, so it can be asked before a cue exists; that is why it creates the policy itself.
int KxSoundCueEffect::okToApply(KxAsset* asset) {
    setUpEffectPolicy();
    return mygPolicy->okToApply(asset);
}

void KxSoundCueEffect::postFirstInstance() {
    if (isBuiltOK() == 0) return;
    setUpEffectPolicy();
    KxMotionFrame::completePolicy(*this, *mygPolicy, kInternalTaps);
    // Cleared only after a complete build, so if the first cue fails, a later one still completes
    // the policy.
    mygIsFirstInstance = 0;
}

int KxSoundCueEffect::setUpClass() {
    if (mygIsFirstInstance != 0) setUpEffectPolicy();
    setUpPropertyTable();
    KxPropertyTable& properties = getPropertyTable();
    // The fade flags are derived from the durations: 0.5 s gives 1, 0 s gives 0. applyFade on the
    // timing page keeps the same rule.
    properties.setValue(QbString("fadeIn"), secondsOf("dampStartDuration") > 0 ? 1 : 0);
    properties.setValue(QbString("fadeOut"), secondsOf("dampStopDuration") > 0 ? 1 : 0);
    // A pitch outside the page's range (0 from a damaged file) would divide
    // the length by zero and put the slider at log10(0).
    if (properties.getField(QbString("pitch")) != nullptr) {
        const float pitch = floatOf("pitch");
        // NaN needs its own test, since clamp would hand it back unchanged. A pitch of 0 becomes
        // 0.1, 25 becomes 10 and NaN becomes 1; a pitch already in range is not written again.
        const float held = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
        if (held != pitch) properties.setValue(QbString("pitch"), static_cast<double>(held));
    }
    if (mygIsFirstInstance != 0) postFirstInstance();
    return 1;
}

bool KxSoundCueEffect::boolOf(const char* property) const {
    int value = 0;
    getPropertyTable().getValue(QbString(property), value);
    return value != 0;
}

float KxSoundCueEffect::floatOf(const char* property) const {
    float value = 0;
    getPropertyTable().getValue(QbString(property), value);
    return value;
}

double KxSoundCueEffect::secondsOf(const char* property) const {
    SbTime value(0.0);
    getPropertyTable().getValue(QbString(property), value);
    return value.getValue();
}

// A 10 s sound at pitch 2 plays for 5 s. The two failure results differ: -1 means no sound asset,
// 0 a pitch that is zero, negative or NaN.
float KxSoundCueEffect::playSecondsAt(float pitch) const {
    auto* sound = dynamic_cast<KxSoundAsset*>(getAsset(0));
    if (sound == nullptr) return -1;
    if (!(pitch > 0)) return 0;
    return sound->getDuration() / pitch;
}

int KxSoundCueEffect::soundIsMidi() const {
    auto* sound = dynamic_cast<KxSoundAsset*>(getAsset(0));
    return sound != nullptr ? sound->isMidi() : 0;
}

void KxSoundCueEffect::updateDuration() {
    // These defaults stand when there is no length to use, so the cycle stays above zero while the
    // play time is 0. A 6 s sound at pitch 2 sets both to 3.
    double cycle = kNoSoundCycle;
    double play = 0;
    const float seconds = playSecondsAt(floatOf("pitch"));
    if (seconds > 0) {
        cycle = seconds;
        play = seconds;
    }
    KxPropertyTable& properties = getPropertyTable();
    properties.setValue(QbString("cycleInterval"), SbTime(cycle));
    properties.setValue(QbString("duration"), SbTime(play));
    // A looping cue with an asset keeps the stop time chosen on the timing page; otherwise the
    // stop time follows the length of one play.
    if (getAsset(0) != nullptr && boolOf("loop")) return;
    properties.setValue(QbString("fixedDuration"), SbTime(play));
}

void KxSoundCueEffect::linkAsset(KxAsset* asset, bool on) {
    if (asset == nullptr) return;
    if (on)
        asset->addCallback(KxURLAsset::URL_CHANGED_CB, &KxSoundCueEffect::urlChangedCB, this);
    else
        asset->removeCallback(KxURLAsset::URL_CHANGED_CB, &KxSoundCueEffect::urlChangedCB, this);
    KxSubEffect* sound = getSubEffect(1);
    SoField* ready = asset->getProto() != nullptr
                         ? KxElement::findFieldByName(QbString("soundIsReady"), asset->getProto())
                         : nullptr;
    SoField* wait = sound != nullptr ? sound->findInputField(QbString("soundIsReady")) : nullptr;
    // The URL callback is already added or removed here, so an asset without a soundIsReady field
    // still reports its changes.
    if (ready == nullptr || wait == nullptr) return;
    if (on)
        ZvRoute::add(ready, wait, 1, 1, 1);
    else
        ZvRoute::remove(ready, wait);
}

int KxSoundCueEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    // The old asset must be unlinked before the base class call, while getAsset(0) still returns
    // it.
    linkAsset(getAsset(0), false);
    const int result = KxEffect::setAsset(asset, 0);
    linkAsset(asset, true);
    if (result == 1) updateDuration();
    return result;
}

void KxSoundCueEffect::urlChangedCB(QbCallbackObj*, void* clientData, void*) {
    auto* effect = static_cast<KxSoundCueEffect*>(clientData);
    // The length is updated before the listeners are told, so they read the new times.
    effect->updateDuration();
    effect->callCallbacks(KxSelectableElement::ELEMENT_CHANGED_CB, effect);
}

namespace {
// The command names its cue by id and its texts by string number in this module. Null means the
// allocation failed, which runChain turns into a refusal of the whole action.
template <class Cmd>
Cmd* namedCmd(KxSoundCueEffect& effect, const char* type, const char* field, unsigned int nameId,
              unsigned int tipId) {
    auto* cmd = new (std::nothrow) Cmd(QbString(type), effect.getMetaMgr());
    if (cmd == nullptr) return nullptr;
    cmd->setElementId(effect.getId());
    cmd->setFieldName(field);
    cmd->setLocalName(QbString(KxSoundCueEffect::kModule), nameId);
    cmd->setToolTip(QbString(KxSoundCueEffect::kModule), tipId);
    return cmd;
}
}  // namespace

KxCmd* KxSoundCueEffect::makeSetBool(const char* field, int value, unsigned int nameId,
                                     unsigned int tipId) {
    auto* cmd = namedCmd<KxSetSFBoolCmd>(*this, "SetSFBool", field, nameId, tipId);
    if (cmd != nullptr) cmd->setValue(value != 0 ? 1 : 0);
    return cmd;
}

KxCmd* KxSoundCueEffect::makeSetFloat(const char* field, float value, unsigned int nameId,
                                      unsigned int tipId) {
    auto* cmd = namedCmd<KxSetSFFloatCmd>(*this, "SetSFFloat", field, nameId, tipId);
    if (cmd != nullptr) cmd->setValue(value);
    return cmd;
}

KxCmd* KxSoundCueEffect::makeSetTime(const char* field, double seconds, unsigned int nameId,
                                     unsigned int tipId) {
    auto* cmd = namedCmd<KxSetSFTimeCmd>(*this, "SetSFTime", field, nameId, tipId);
    if (cmd != nullptr) cmd->setValue(SbTime(seconds));
    return cmd;
}

bool KxSoundCueEffect::runChain(std::initializer_list<KxCmd*> cmds) {
    KxFieldChanges changes(*this);
    bool complete = true;
    // The loop goes on past a null command, so the remaining ones are still handed to changes; the
    // test below then keeps them all from running.
    for (KxCmd* cmd : cmds) {
        if (cmd == nullptr) complete = false;
        changes.add(cmd);
    }
    // A part of the action alone would leave the fields out of step.
    if (!complete) return false;
    return changes.run();
}
