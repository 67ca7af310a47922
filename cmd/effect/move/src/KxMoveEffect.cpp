/*
 * Builds the move effect on the one-shot motion base, with its own sub-effect, create command and
 * library registration; a new asset's nodes go into the effect's properties before the base class
 * takes the asset.
 */
#include <move/KxMoveEffect.h>

#include <motionkit/KxOneShotMotionSteps.h>

KX_MOTION_SUBEFFECT_SOURCE(KxMoveSubEffect, "moveProto.wrl", "Move", KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxMoveEffect, KxUsesTimerEffect, &KxMoveEffect::createInstance);
KX_MOTION_LIBRARY(Move, "move", KxMoveEffect, KxCreateMoveCmd);

KxMoveEffect::KxMoveEffect(KxMetaMgr* meta) : KxOneShotMotionEffect(meta) { buildEffect(); }

KxElement* KxMoveEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxMoveEffect(meta);
}

int KxMoveEffect::setAsset(KxAsset* asset, uint32_t slot) {
    // Only slot 0 takes an asset; another slot returns 0 and changes nothing.
    if (slot != 0) return 0;
    kxMotionSetAssetNodes(*this, asset);
    return KxEffect::setAsset(asset, 0);
}

const QbString& KxCreateMoveCmd::doGetType() {
    static const QbString type("KxCreateMoveCmd");
    return type;
}
