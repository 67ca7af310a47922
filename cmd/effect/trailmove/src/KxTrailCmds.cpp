/*
 * Holds the working half of the clone and reverse commands. Each function looks the effect up by
 * id at the time of the call, so a command keeps no pointer that could outlive the effect, and
 * does nothing when the lookup gives null.
 */
#include <trailmove/KxTrailCmds.h>

#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <managers/KxEffectMgr.h>
#include <trailmove/KxTrailEffectFrame.h>

KxTrailEffectFrame* kxFindTrailEffect(KxMetaMgr* meta, const KxElementId& id) {
    if (meta == nullptr || !id.isValid()) return nullptr;
    auto* effects = dynamic_cast<KxEffectMgr*>(meta->getEffectMgr());
    return effects != nullptr ? dynamic_cast<KxTrailEffectFrame*>(effects->findEffect(&id))
                              : nullptr;
}

void kxRefreshTrailPages(KxMetaMgr* meta, KxTrailEffectFrame* effect) {
    auto* pages = meta != nullptr ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr())
                                  : nullptr;
    if (pages != nullptr && effect != nullptr) pages->updateProperties(effect);
}

bool kxToggleTrailClone(KxMetaMgr* meta, const KxElementId& id) {
    KxTrailEffectFrame* effect = kxFindTrailEffect(meta, id);
    if (effect == nullptr) return false;
    const bool attached = effect->getXformIsAttached() != 0;
    effect->setCloneHidden(effect->getCloneHidden() == 0 ? 1 : 0);
    // Detaching and attaching again applies the new flag to the scene; without an attached clone
    // the flag alone changes.
    if (attached) {
        effect->detachEffectXform();
        effect->attachEffectXform();
    }
    kxRefreshTrailPages(meta, effect);
    return true;
}

void kxReplaceTrailClone(KxMetaMgr* meta, const KxElementId& id) {
    // The parameter keeps its value, but setCurrentParam reads "reverse" afresh: at 0.2 with
    // reverse just set, the clone moves to 0.8.
    if (KxTrailEffectFrame* effect = kxFindTrailEffect(meta, id))
        effect->setCurrentParam(effect->getCurrentParam());
}

const QbString& KxHideCloneCmd::doGetType() {
    static const QbString type("KxHideCloneCmd");
    return type;
}

const QbString& KxReverseMoveCmd::doGetType() {
    static const QbString type("KxReverseMoveCmd");
    return type;
}
