/*
 * Holds the non-template half of the motion-effect frame: registration, sub-effect and route
 * building, policy completion, file upgrade and the one-shot answers for taps and duration. The
 * templates in the header call in here, first building the sub-effects, then setting properties
 * and adding routes. Sub-effects are addressed by index throughout, so the order in which they are
 * added must match the route and tap tables.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <ease/KxEaseSubEffect.h>
#include <effectcore/KxEffectCore.h>
#include <framework/KxAsset.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <motionkit/KxMotionFrame.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>

#include <array>
#include <vector>

namespace {
// Null is accepted because the lists passed here can hold failed allocations.
void dropMotionSubEffect(KxSubEffect* sub) {
    if (sub == nullptr) return;
    sub->destroy();
    delete sub;
}
}  // namespace

void KxMotionFrame::registerLibrary(const char* module, KxCmd* prototype, const char* effectClass,
                                    const QbString& commandName, int (*okToApply)(KxAsset*),
                                    unsigned int nameId) {
    const QbString moduleName(module);
    KxResourceMgr::Register(moduleName);
    QbCmdRegistryHandle registry;
    registry.registerCmd(prototype);
    // KX_MOTION_LIBRARY passes the same doGetType name here and to the prototype, which ties the
    // effect type to its create command.
    KxEffectMgr::addEffectType(QbString(effectClass), commandName, okToApply, moduleName, nameId);
}

bool KxMotionFrame::addSubEffects(KxEffect& effect, std::initializer_list<KxSubEffect*> subs) {
    // Everything is checked before anything is added, so a missing definition cannot leave the
    // effect partly built. After a false return the pointers are deleted and the caller must not
    // touch them.
    bool complete = true;
    for (KxSubEffect* sub : subs)
        if (sub == nullptr || sub->getProtoDef() == nullptr) complete = false;
    if (complete) {
        for (KxSubEffect* sub : subs) {
            sub->genVrml();
            effect.addSubEffect(sub);
        }
        return true;
    }
    for (KxSubEffect* sub : subs) dropMotionSubEffect(sub);
    return false;
}

int KxMotionFrame::addRoutes(const KxEffect& effect, std::span<const KxMotionRoute> routes) {
    int added = 0;
    for (const KxMotionRoute& route : routes) {
        const KxSubEffect* from = effect.getSubEffect(route.fromSub);
        const KxSubEffect* to = effect.getSubEffect(route.toSub);
        SoField* out = from != nullptr ? from->findOutputField(QbString(route.from)) : nullptr;
        SoField* in = to != nullptr ? to->findInputField(QbString(route.to)) : nullptr;
        if (out == nullptr || in == nullptr) continue;
        // Only routes that ZvRoute::add accepts are counted, so the result can be lower than the
        // number of routes whose fields were found.
        if (ZvRoute::add(out, in, 1, 1, 1) != 0) ++added;
    }
    return added;
}

void KxMotionFrame::completePolicy(const KxEffect& effect, KxEffectPolicy& policy,
                                   std::span<const KxMotionInternalTap> internalTaps) {
    for (uint32_t i = 0; i < effect.getNumSubEffects(); ++i)
        effect.getSubEffect(i)->addInterfaceToPolicy(policy, static_cast<int>(i));
    // Removal has to follow the loop above, which puts the entries in. The index matters as names
    // repeat: {true, "stop", 0} takes out the timer's "stop" but not the one of sub-effect 3.
    for (const KxMotionInternalTap& tap : internalTaps) {
        if (tap.input)
            policy.removeInput(tap.name, tap.subEffect);
        else
            policy.removeOutput(tap.name, tap.subEffect);
    }
}

void KxMotionFrame::setProtoProperty(KxEffect& effect, const char* property, uint32_t index) {
    const KxSubEffect* sub = effect.getSubEffect(index);
    SoNode* node = sub != nullptr ? sub->getProto() : nullptr;
    effect.getPropertyTable().setValue(QbString(property), node);
}

int KxMotionFrame::instantOrGradual(const KxEffect& effect, int missing) {
    const QbString name("instantOrGradual");
    // Preset so that an effect without the field returns the caller's own default.
    int value = missing;
    if (effect.getPropertyTable().getField(name) != nullptr)
        effect.getPropertyTable().getValue(name, value);
    return value;
}

bool KxMotionFrame::upgradeStartMotion(KxEffect& effect, int fileVersion, uint32_t index) {
    // A version 12 file gets the sub-effect, a version 13 file is left alone. The one-shot
    // reconnect calls this before the base reconnect and returns 0 when it fails.
    if (fileVersion >= 13) return true;
    auto* start = new (std::nothrow) KxStartMotionSubEffect(effect.getMetaMgr());
    if (start == nullptr || start->getProtoDef() == nullptr) {
        dropMotionSubEffect(start);
        return false;
    }
    start->genVrml();
    effect.insertSubEffect(index, start);
    return true;
}

void KxMotionFrame::fixStartMotionXforms(KxEffect& effect, int fileVersion, uint32_t index) {
    // Must use the same version limit as upgradeStartMotion, or a sub-effect that was not newly
    // inserted would be added to the asset.
    if (fileVersion >= 13) return;
    KxAsset* asset = effect.getAsset(0);
    KxSubEffect* start = effect.getSubEffect(index);
    if (asset != nullptr && start != nullptr)
        KxEffectMgr::addSubEffectToAsset(asset, start, &effect);
}

void KxMotionFrame::runFixedDuration(KxEffect& effect) {
    KxSubEffect* clock = effect.getSubEffect(0);
    SoField* flag =
        clock != nullptr ? clock->findFieldByName(QbString("fixedDurationFlag")) : nullptr;
    // The type test guards the static_cast; a missing or differently typed field leaves the clock
    // unchanged.
    if (flag != nullptr && flag->isOfType(SoSFBool::getClassTypeId()))
        static_cast<SoSFBool*>(flag)->setValue(TRUE);
}

// Takes over all three sub-effects, including `own`: they are either added to the effect or
// destroyed. The timer must already be in place at index 0.
bool KxMotionFrame::buildOneShot(KxUsesTimerEffect& effect, KxSubEffect* own) {
    KxMetaMgr* meta = effect.getMetaMgr();
    auto* ease = new (std::nothrow) KxEaseSubEffect(meta);
    auto* start = new (std::nothrow) KxStartMotionSubEffect(meta);
    // Asked own, ease, start motion; added ease, own, start motion.
    const bool own1 = own != nullptr && own->getProtoDef() != nullptr;
    const bool ease1 = own1 && ease != nullptr && ease->getProtoDef() != nullptr;
    if (!ease1 || start == nullptr || start->getProtoDef() == nullptr) {
        for (KxSubEffect* sub :
             {static_cast<KxSubEffect*>(ease), own, static_cast<KxSubEffect*>(start)})
            dropMotionSubEffect(sub);
        return false;
    }
    // Appended after the timer, these land at 1, 2 and 3, which kOwnIndex, kStartMotionIndex and
    // the route tables rely on.
    return addSubEffects(effect, {ease, own, start});
}

long KxMotionFrame::startStopTapIndex(const KxEffect& effect, KxEffect::TapType type) {
    switch (type) {
        case KxEffect::TAP_START: return effect.findInputIndex(QbString("start"));
        case KxEffect::TAP_STOP: return effect.findInputIndex(QbString("stop"));
        case KxEffect::TAP_START_TIME: return effect.findOutputIndex(QbString("startTime"));
        case KxEffect::TAP_STOP_TIME: return effect.findOutputIndex(QbString("stopTime"));
        default:
            // No cycle taps, although the timer has them.
            return effect.KxEffect::getTapIndex(type);
    }
}

long KxMotionFrame::oneShotTapIndex(const KxEffect& effect, KxEffect::TapType type) {
    // An instant effect has no stop taps.
    const bool stopTap = type == KxEffect::TAP_STOP || type == KxEffect::TAP_STOP_TIME;
    // An effect without the property counts as 0 and keeps its stop taps. The qualified call
    // bypasses virtual dispatch; a plain one would re-enter the getTapIndex override that led here
    // and never end.
    if (stopTap && instantOrGradual(effect, 0) != 0) return effect.KxEffect::getTapIndex(type);
    return startStopTapIndex(effect, type);
}

float KxMotionFrame::oneShotDuration(const KxUsesTimerEffect& effect) {
    // Only the value 1 gives zero length. A missing property reads as -1 and so falls through to
    // the timer's duration.
    if (instantOrGradual(effect, -1) == 1) return 0;
    return effect.KxUsesTimerEffect::getDuration();
}

std::span<const KxMotionInternalTap> KxMotionFrame::oneShotInternalTaps() {
    // Static storage is required because the returned span only points at the array.
    static constexpr std::array<KxMotionInternalTap, 4> taps{
        {{true, "start", 0}, {true, "stop", 0}, {true, "start", 2}, {false, "startTime", 0}}};
    return taps;
}
