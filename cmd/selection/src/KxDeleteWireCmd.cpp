/*
 * Deletes one wire, named by its id, and can put it back. Executing looks the wire up, records its
 * two effects and tap indices, toggles it out of the selection if it is selected, and then has the
 * effect manager delete it. Undo builds a new wire from the recorded ends under the old id, so it
 * relies on an earlier successful execute.
 */
#include <basics/QbCompletionTask.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxWire.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxSelectionMgr.h>
#include <selection/KxDeleteWireCmd.h>
#include <selection/KxSetSelectionCmd.h>

#include <new>

#include "KxSelectionLookup.h"

KxDeleteWireCmd::KxDeleteWireCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta),
      wireId(kxsel::invalidId()),
      fromId(kxsel::invalidId()),
      toId(kxsel::invalidId()) {
    kxsel::setNames(this, 15);
}

// A copy keeps the target wire but not the recorded ends, which doExecute reads afresh from the
// live wire.
KxDeleteWireCmd::KxDeleteWireCmd(const KxDeleteWireCmd& other)
    : KxCmd(other), wireId(other.wireId), fromId(kxsel::invalidId()), toId(kxsel::invalidId()) {}

const QbString& KxDeleteWireCmd::doGetType() {
    static const QbString name("KxDeleteWireCmd");
    return name;
}

bool KxDeleteWireCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxDeleteWireCmd::clone() const { return new (std::nothrow) KxDeleteWireCmd(*this); }

void KxDeleteWireCmd::setWireId(const KxElementId* newId) { kxsel::copyId(wireId, newId); }

// Must run while the wire still exists, since these four values are what doUnexecute rebuilds it
// from. The wire must not be null.
void KxDeleteWireCmd::setWireData(const KxWire* wire) {
    fromId = kxsel::idOf(wire->getFromEffect());
    toId = kxsel::idOf(wire->getToEffect());
    fromIndex = wire->getFromIndex();
    toIndex = wire->getToIndex();
}

QbCmd::Result KxDeleteWireCmd::doExecute() {
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    KxWire* wire = effects != nullptr && wireId.isValid() ? effects->findWire(&wireId) : nullptr;
    if (wire == nullptr) return Failed;
    setWireData(wire);
    KxSelectionMgr* selection = kxsel::selectionMgr(getMetaMgr());
    auto* cmds =
        getMetaMgr() != nullptr ? dynamic_cast<KxCmdMgr*>(getMetaMgr()->getCmdMgr()) : nullptr;
    if (selection != nullptr && cmds != nullptr && selection->elementIsSelected(wire)) {
        auto* deselect = new (std::nothrow) KxSetSelectionCmd(QbString(""), getMetaMgr());
        if (deselect == nullptr) return Failed;
        deselect->setToggle(true);
        deselect->setSelection(wire);
        // The wire has to leave the selection before it is deleted. If this step does not return
        // Executed, the wire stays and the result is passed on.
        const Result r = cmds->execute(deselect, QbCompletionTask::theNullTask);
        if (r != Executed) {
            if (r == Failed || r == Cancelled) QbCmd::dispose(deselect);
            return r;
        }
    }
    effects->deleteWire(&wireId, 1);
    return Executed;
}

QbCmd::Result KxDeleteWireCmd::doUnexecute() {
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    if (effects == nullptr) return Failed;
    // Handing over the old wireId lets a later redo find the recreated wire by the same id.
    if (effects->createWire(&fromId, fromIndex, &toId, toIndex, &wireId) == nullptr) return Failed;
    return Unexecuted;
}
