/*
 * Deletes whatever is selected as one step, made of child commands: wires first, then effects,
 * then assets. Each pass walks the live selection from its end, and the effect and asset deletions
 * deselect what they remove, so something that went along with another element is not met again.
 * Any pass that fails has the children of all passes rolled back. The passes use the selection
 * manager unchecked and rely on doExecute having tested it.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxSelectionMgr.h>
#include <selection/KxDeleteAssetCommand.h>
#include <selection/KxDeleteSelectionCmd.h>
#include <selection/KxDeleteWireCmd.h>

#include <new>

#include "KxDeleteSteps.h"
#include "KxSelectionLookup.h"

namespace {
// The selection shrinks as children deselect what they delete: read it anew
// at each index.
KxSelectableElement* delSelAt(KxSelectionMgr* selection, long index) {
    // One child can deselect several elements, so an index that was valid a round ago may now lie
    // past the end. The null answer makes the callers' casts yield null, and they move on.
    if (index < 0 || static_cast<unsigned long>(index) >= selection->numSelectedElems())
        return nullptr;
    return selection->getSelectedElement(static_cast<int>(index));
}

// Converted to signed before the subtraction: an empty selection gives -1 and the loops do not
// start, where an unsigned 0 - 1 would wrap to a huge index.
long delSelLast(KxSelectionMgr* selection) {
    return static_cast<long>(selection->numSelectedElems()) - 1;
}
}  // namespace

KxDeleteSelectionCmd::KxDeleteSelectionCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    kxsel::setNames(this, 15);
}

const QbString& KxDeleteSelectionCmd::doGetType() {
    static const QbString name("KxDeleteSelectionCmd");
    return name;
}

bool KxDeleteSelectionCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxDeleteSelectionCmd::clone() const {
    return new (std::nothrow) KxDeleteSelectionCmd(*this);
}

// Going backwards keeps the unvisited indexes valid. Take five elements, 0 to 4, where deleting
// number 4 removes number 2 as well: three are left, index 3 gives null, and index 2 now holds the
// old number 3, so it is still visited.
QbCmd::Result KxDeleteSelectionCmd::deleteWires() {
    KxSelectionMgr* selection = kxsel::selectionMgr(getMetaMgr());
    for (long i = delSelLast(selection); i >= 0; --i) {
        auto* wire = dynamic_cast<KxWire*>(delSelAt(selection, i));
        if (wire == nullptr) continue;
        auto* cmd = new (std::nothrow) KxDeleteWireCmd(QbString("DeleteWire"), getMetaMgr());
        if (cmd != nullptr) cmd->setWireId(wire->getId());
        if (const Result r = kxdel::runChild(getMetaMgr(), cmd); r != Executed) return r;
    }
    return Executed;
}

// Needs two passes: plain effects are deleted singly, and what remains for the second pass are
// initiators and logic elements, which may take unselected effects with them.
QbCmd::Result KxDeleteSelectionCmd::deleteEffects() {
    KxMetaMgr* meta = getMetaMgr();
    KxSelectionMgr* selection = kxsel::selectionMgr(meta);
    for (long i = delSelLast(selection); i >= 0; --i) {
        auto* effect = dynamic_cast<KxEffect*>(delSelAt(selection, i));
        if (effect == nullptr || effect->isInitiator() != 0 || effect->isLogicElement() != 0)
            continue;
        if (const Result r = kxdel::deleteEffect(meta, effect, "DeleteEffect"); r != Executed)
            return r;
    }
    // Initiators and logic elements take the effects only they reach along.
    for (long i = delSelLast(selection); i >= 0; --i) {
        auto* effect = dynamic_cast<KxEffect*>(delSelAt(selection, i));
        if (effect == nullptr) continue;
        // The effect itself is left out of the reached ones, so the pointer is still good for the
        // checks and the deletion that follow.
        if (const Result r = kxdel::deleteReachedOnlyBy(meta, effect); r != Executed) return r;
        // The on-load initiator stays in the document even when selected; just the effects that it
        // alone reaches are deleted.
        if (kxdel::isOnLoadInitiator(effect)) continue;
        if (const Result r = kxdel::deleteEffect(meta, effect, "DeleteEffect"); r != Executed)
            return r;
    }
    return Executed;
}

// A selected group may contain selected members. Deleting the group runs a delete command for each
// member, which deselects it, so this loop does not delete it a second time.
QbCmd::Result KxDeleteSelectionCmd::deleteAssets() {
    KxSelectionMgr* selection = kxsel::selectionMgr(getMetaMgr());
    for (long i = delSelLast(selection); i >= 0; --i) {
        auto* asset = dynamic_cast<KxAsset*>(delSelAt(selection, i));
        if (asset == nullptr) continue;
        auto* cmd = new (std::nothrow) KxDeleteAssetCommand(QbString("DeleteAsset"), getMetaMgr());
        if (cmd != nullptr) cmd->setAsset(asset);
        if (const Result r = kxdel::runChild(getMetaMgr(), cmd); r != Executed) return r;
    }
    return Executed;
}

QbCmd::Result KxDeleteSelectionCmd::doExecute() {
    KxSelectionMgr* selection = kxsel::selectionMgr(getMetaMgr());
    // With nothing selected there is nothing to undo, so no record is asked for.
    if (selection == nullptr || selection->numSelectedElems() == 0) return ExecutedNoRecord;
    if (KxLGTopLevel* view = KxLGTopLevel::find(getMetaMgr())) view->orphanEffectsInSelection();
    // Each pass runs only if the one before it succeeded, and the first failing result is the one
    // handed back.
    Result r = deleteWires();
    if (r == Executed) r = deleteEffects();
    if (r == Executed) r = deleteAssets();
    return r == Executed ? r : kxdel::rollBack(this, r);
}
