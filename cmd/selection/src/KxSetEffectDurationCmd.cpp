#include <framework/KxEffect.h>
#include <selection/KxSetEffectDurationCmd.h>

#include "KxSelectionLookup.h"

KxSetEffectDurationCmd::KxSetEffectDurationCmd(const QbString& name)
    : KxCmd(name, nullptr), effectId(kxsel::invalidId()) {}

KxSetEffectDurationCmd::KxSetEffectDurationCmd(const KxSetEffectDurationCmd& other)
    : KxCmd(other), effectId(other.effectId), newDuration(other.newDuration) {}

const QbString& KxSetEffectDurationCmd::doGetType() {
    static const QbString name("KxSetEffectDurationCmd");
    return name;
}

bool KxSetEffectDurationCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetEffectDurationCmd::clone() const { return new KxSetEffectDurationCmd(*this); }

void KxSetEffectDurationCmd::setEffectId(const KxElementId* elemId) {
    kxsel::copyId(effectId, elemId);
}

QbCmd::Result KxSetEffectDurationCmd::doExecute() {
    KxEffect* effect = kxsel::findEffect(getMetaMgr(), effectId);
    if (effect == nullptr) return Failed;
    oldDuration = effect->getDuration();
    effect->setDuration(newDuration);
    kxsel::refreshProperties(getMetaMgr(), effect);
    return Executed;
}

QbCmd::Result KxSetEffectDurationCmd::doUnexecute() {
    KxEffect* effect = kxsel::findEffect(getMetaMgr(), effectId);
    if (effect == nullptr) return Failed;
    effect->setDuration(oldDuration);
    kxsel::refreshProperties(getMetaMgr(), effect);
    return Unexecuted;
}
