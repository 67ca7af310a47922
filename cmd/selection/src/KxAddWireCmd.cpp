/*
 * Joins an output tap of one effect to an input tap of another through the effect manager. The
 * setters only store ids and taps, so both ends must be set before execution looks the effects up.
 * The id of the wire made is the state that execution, undo and getWire share.
 */
#include <framework/KxEffect.h>
#include <framework/KxWire.h>
#include <managers/KxEffectMgr.h>
#include <selection/KxAddWireCmd.h>

#include "KxSelectionLookup.h"

KxAddWireCmd::KxAddWireCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta),
      toId(kxsel::invalidId()),
      fromId(kxsel::invalidId()),
      wireId(kxsel::invalidId()) {
    kxsel::setNames(this, 29);
}

KxAddWireCmd::KxAddWireCmd(const KxAddWireCmd& other)
    : KxCmd(other),
      toId(other.toId),
      fromId(other.fromId),
      toIndex(other.toIndex),
      fromIndex(other.fromIndex),
      wireId(kxsel::invalidId()) {}

const QbString& KxAddWireCmd::doGetType() {
    static const QbString name("KxAddWireCmd");
    return name;
}

bool KxAddWireCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxAddWireCmd::clone() const { return new KxAddWireCmd(*this); }

void KxAddWireCmd::setEventOut(const KxElementId* fromEffect, unsigned long outputTap) {
    kxsel::copyId(fromId, fromEffect);
    fromIndex = outputTap;
}

void KxAddWireCmd::setEventIn(const KxElementId* toEffect, unsigned long inputTap) {
    kxsel::copyId(toId, toEffect);
    toIndex = inputTap;
}

KxWire* KxAddWireCmd::getWire() const {
    // The id outlives an undo, so a valid id alone does not prove the wire exists; the lookup
    // decides.
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    return effects != nullptr && wireId.isValid() ? effects->findWire(&wireId) : nullptr;
}

QbCmd::Result KxAddWireCmd::doExecute() {
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    if (effects == nullptr) return Failed;
    // The manager answers null for a missing effect as for a duplicate; only
    // the duplicate is "nothing to do".
    if (kxsel::findEffect(getMetaMgr(), fromId) == nullptr ||
        kxsel::findEffect(getMetaMgr(), toId) == nullptr)
        return Failed;
    // The id passed is invalid on a first run and the earlier wire's id on a redo.
    KxWire* wire = effects->createWire(&fromId, fromIndex, &toId, toIndex, &wireId);
    if (wire == nullptr) return ExecutedNoRecord;
    // Stored once and then kept, since undo and getWire find the wire only by this id.
    if (!wireId.isValid()) wireId = *wire->getId();
    return Executed;
}

QbCmd::Result KxAddWireCmd::doUnexecute() {
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    if (effects == nullptr) return Failed;
    // wireId is not reset here, because redo needs it.
    effects->deleteWire(&wireId, 1);
    return Unexecuted;
}
