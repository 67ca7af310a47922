/*
 * Holds what the pointer-driven effects share: the wiring between an effect's own sub-effect 0 and
 * the start motion in sub-effect 1, the translation between tap types and connection indices, and
 * the search for an asset's mouse initiator. Tap lookups go by connection name in both directions
 * and fall back to KxEffect for whatever they don't recognise.
 */
#include <framework/KxApp.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxMetaMgr.h>
#include <handroll/KxHandEffect.h>
#include <initiator/KxMouseInitiator.h>
#include <managers/KxSelectionMgr.h>
#include <motionkit/KxMotionFrame.h>

KxMetaMgr* KxHandEffectBase::findMetaMgr() {
    KxApp* app = KxApp::getApp();
    return app != nullptr ? app->getActiveMetaMgr() : nullptr;
}

// Gives the first selected initiator on the asset, else the last one in its list, else null.
// Without a selection manager nothing counts as selected.
KxMouseInitiator* KxHandEffectBase::findMouseInitiator(KxAsset* asset) const {
    if (asset == nullptr) return nullptr;
    KxMetaMgr* meta = getMetaMgr() != nullptr ? getMetaMgr() : findMetaMgr();
    auto* selection =
        meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    KxMouseInitiator* choice = nullptr;
    bool choiceSelected = false;
    for (KxEffect* effect : asset->getEffectList()) {
        if (effect == nullptr || !effect->isOfType(KxMouseInitiator::getClassTypeId())) continue;
        // An unselected choice is replaced by the next initiator, a selected one ends the search.
        // With a, b, c and only b selected, a gives way to b and the loop stops at c.
        if (choice != nullptr && choiceSelected) break;
        choice = static_cast<KxMouseInitiator*>(effect);
        choiceSelected = selection != nullptr && selection->elementIsSelected(choice);
    }
    return choice;
}

void KxHandEffectBase::setProtoProperties() {
    KxMotionFrame::setProtoProperty(*this, "_startProto", 0);
    KxMotionFrame::setProtoProperty(*this, "_stopProto", 0);
}

void KxHandEffectBase::addInternalRoutes() {
    // Sub-effect 0's stopTime drives sub-effect 1's stop, so the start motion ends together with
    // the hand effect.
    static constexpr KxMotionRoute kStopRoute[] = {{0, "stopTime", 1, "stop"}};
    KxMotionFrame::addRoutes(*this, kStopRoute);
}

long KxHandEffectBase::getTapIndex(TapType type) const {
    switch (type) {
        case TAP_START: return findInputIndex(QbString("start"));
        case TAP_STOP: return findInputIndex(QbString("interrupt"));
        case TAP_START_TIME: return findOutputIndex(QbString("startTime"));
        default: return KxEffect::getTapIndex(type);
    }
}

KxEffect::TapType KxHandEffectBase::getInputTapTypeFromIndex(long index) {
    KxEffectPolicy* policy = getPolicy();
    // The sign test must precede the cast: -1 would become 4294967295. Negative indices are left
    // to KxEffect.
    const KxEffectPolicy::ConnectionDesc* input =
        index >= 0 && policy != nullptr ? policy->getInput(static_cast<uint32_t>(index)) : nullptr;
    if (input != nullptr && input->name == QbString("start")) return TAP_START;
    if (input != nullptr && input->name == QbString("interrupt")) return TAP_STOP;
    return KxEffect::getInputTapTypeFromIndex(index);
}

KxEffect::TapType KxHandEffectBase::getOutputTapTypeFromIndex(long index) {
    KxEffectPolicy* policy = getPolicy();
    const KxEffectPolicy::ConnectionDesc* output =
        index >= 0 && policy != nullptr ? policy->getOutput(static_cast<uint32_t>(index)) : nullptr;
    if (output != nullptr && output->name == QbString("startTime")) return TAP_START_TIME;
    return KxEffect::getOutputTapTypeFromIndex(index);
}
