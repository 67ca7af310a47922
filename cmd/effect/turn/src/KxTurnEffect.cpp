/*
 * Binds the turn effect to its PROTO and its create command, sets up pivot-only editing without an
 * axis, and passes a newly set asset to the node properties, the editing helper and the base
 * effect in turn.
 */
#include <turn/KxTurnEffect.h>

#include <framework/KxAsset.h>
#include <motionkit/KxOneShotMotionSteps.h>

KX_MOTION_SUBEFFECT_SOURCE(KxTurnSubEffect, "turnProto.wrl", "Turn", KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxTurnEffect, KxUsesTimerEffect, &KxTurnEffect::createInstance);
KX_MOTION_LIBRARY(Turn, "turn", KxTurnEffect, KxCreateTurnCmd);

namespace {
KxTriSkewerEditing::Config turnTriSkewerConfig() {
    KxTriSkewerEditing::Config config;
    config.axisKind = KxTriSkewerEditing::AxisKind::None;
    config.axisPicking = false;
    config.singleAxisMode = false;
    config.symmetricAxisMode = true;
    config.axisGeometryType = 0;
    return config;
}
}  // namespace

KxTurnEffect::KxTurnEffect(KxMetaMgr* meta)
    : KxOneShotMotionEffect(meta), editing(*this, *this, turnTriSkewerConfig()) {
    buildEffect();
}

KxElement* KxTurnEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxTurnEffect(meta);
}

// Slots other than 0 return 0 and change nothing. A null asset in slot 0 is accepted and clears
// both node properties. The editing helper is told before the base class takes the new asset.
int KxTurnEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    kxMotionSetAssetNodes(*this, asset);
    editing.beforeSetAsset();
    return KxEffect::setAsset(asset, 0);
}

const QbString& KxCreateTurnCmd::doGetType() {
    static const QbString type("KxCreateTurnCmd");
    return type;
}
