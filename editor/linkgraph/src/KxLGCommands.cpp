/*
 * Undoable commands that move effects within the link graph, and toggles that fold or unfold parts
 * of it. The commands keep element ids rather than pointers and look the objects up again on each
 * execute and undo, so no stale pointer survives between the two. A moving command gets its goal
 * from setup, doExecute records the place the effect leaves, and doUnexecute restores that place.
 * A place is given by the id of the preceding element, with an invalid id for none. The toggles
 * share one execute and undo, while subclasses supply the object and its flag.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGCommands.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxAssetMgr.h>

#include "KxLGLookup.h"

// Gives the form of "no element" used throughout these commands. Ids start out this way, so
// isValid can tell a given neighbour from an absent one, and two absent neighbours compare equal
// in sameNumber.
KxElementId kxlgInvalidId() {
    KxElementId id(KxElementId::mygInvalidID);
    id.makeInvalid();
    return id;
}

namespace {
// Null becomes the invalid id, so a caller can record "nothing before it" without testing the
// neighbour first.
KxElementId idOf(const KxSelectableElement* element) {
    return element != nullptr ? *element->getId() : kxlgInvalidId();
}

// Only the id numbers count here. The tests that decide whether a move changed anything rest on
// this comparison.
bool sameNumber(const KxElementId& a, const KxElementId& b) { return a.getIdNum() == b.getIdNum(); }

// Finds the list of rows that belongs to a group. The top-level group is fetched from the asset
// manager and compared first; any other id goes through findAsset.
KxLGRowList* rowListOfAsset(KxMetaMgr* meta, const KxElementId& id) {
    // The cast yields null if the manager is of another class, and then only the general lookup
    // below remains.
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    if (assets != nullptr && assets->getTopLevelGroup() != nullptr &&
        sameNumber(*assets->getTopLevelGroup()->getId(), id))
        return kxlg::rowListOf(assets->getTopLevelGroup());
    return kxlg::rowListOf(kxlg::findAsset(meta, id.getIdNum()));
}

// Goes through the top level object instead of changing the effect directly. Without a top level
// the result is 0, which doExecute treats as failure; doUnexecute ignores the result.
int setEffectAsset(KxMetaMgr* meta, KxEffect* effect, KxAsset* asset) {
    KxLGTopLevel* top = kxlg::topLevel(meta);
    return top != nullptr ? top->setEffectAsset(effect, asset) : 0;
}
}  // namespace

// KxLGChangePrimaryAssetCommand

KxLGChangePrimaryAssetCommand::KxLGChangePrimaryAssetCommand(const QbString& name)
    : KxCmd(name, nullptr),
      effectId(kxlgInvalidId()),
      newAssetId(kxlgInvalidId()),
      newPreviousId(kxlgInvalidId()),
      oldAssetId(kxlgInvalidId()),
      oldListOwnerId(kxlgInvalidId()),
      oldPreviousId(kxlgInvalidId()) {}

// Accepts its own class name and leaves other names to KxCmd, so the base names still match. The
// static string is built once, on the first call.
bool KxLGChangePrimaryAssetCommand::isOfType(const QbString& name) const {
    static const QbString type("KxLGChangePrimaryAssetCommand");
    return name == type || KxCmd::isOfType(name);
}

// A copy has the setup, not the recorded place.
KxLGChangePrimaryAssetCommand::KxLGChangePrimaryAssetCommand(
    const KxLGChangePrimaryAssetCommand& other)
    : KxCmd(other),
      effectId(other.effectId),
      newAssetId(other.newAssetId),
      newPreviousId(other.newPreviousId),
      oldAssetId(kxlgInvalidId()),
      oldListOwnerId(kxlgInvalidId()),
      oldPreviousId(kxlgInvalidId()) {}

// A clone has no recorded place, so it must execute before its undo has anywhere to return the
// effect to.
QbCmd* KxLGChangePrimaryAssetCommand::clone() const {
    return new KxLGChangePrimaryAssetCommand(*this);
}

// A null pointer leaves the invalid id from the constructor. No new asset then means the effect is
// detached, and no new previous means there is no neighbour to stand behind.
void KxLGChangePrimaryAssetCommand::setup(const KxElementId& effect, const KxElementId* newAsset,
                                          const KxElementId* newPrevious) {
    effectId = effect;
    if (newAsset != nullptr) newAssetId = *newAsset;
    if (newPrevious != nullptr) newPreviousId = *newPrevious;
}

// Attaches the effect to the new asset, or detaches it if none was given, and then moves it to its
// place in that asset's row. The old place is read first, because the attachment changes it.
QbCmd::Result KxLGChangePrimaryAssetCommand::doExecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxEffect* effect = kxlg::findEffect(meta, effectId.getIdNum());
    if (effect == nullptr) return Failed;
    KxAsset* newAsset =
        newAssetId.isValid() ? kxlg::findAsset(meta, newAssetId.getIdNum()) : nullptr;
    // Asks the effect before anything is touched, so a refusal leaves the graph as it was.
    if (newAsset != nullptr && effect->isOkToApply(newAsset) == 0) return Failed;
    KxAsset* oldAsset = effect->getAsset(0);
    KxSelectableElement* previous = nullptr;
    // An effect with an asset in slot 0 sits in that asset's row. One without sits directly in a
    // row list, so the owner of that list has to be recorded as well.
    if (oldAsset != nullptr) {
        KxLGAssetRow* row = kxlg::assetRowOf(oldAsset);
        previous = row != nullptr ? row->getEffectPrevious(effect) : nullptr;
        oldAssetId = *oldAsset->getId();
    } else {
        KxLGEffectRow* row = kxlg::effectRowOf(effect);
        // The cast makes the compiler look up getParent in KxLGRow, whatever the effect row
        // declares under that name.
        KxLGRowList* list = row != nullptr ? static_cast<KxLGRow*>(row)->getParent() : nullptr;
        previous = list != nullptr ? list->getElementPrevious(effect) : nullptr;
        oldListOwnerId = list != nullptr ? idOf(list->getGroup()) : kxlgInvalidId();
        // doUnexecute picks its branch by this id, so it must be invalid here even if an earlier
        // execution stored an asset.
        oldAssetId = kxlgInvalidId();
    }
    oldPreviousId = idOf(previous);
    if (setEffectAsset(meta, effect, newAsset) == 0) return Failed;
    // The move comes after the attachment, since the effect has to belong to the asset before it
    // can be ordered in the asset's row.
    if (newAsset != nullptr)
        if (KxLGAssetRow* row = kxlg::assetRowOf(newAsset))
            row->moveEffect(effect, kxlg::findSelectable(meta, newPreviousId));
    // Same asset and same neighbour means nothing has changed, so the command stays off the undo
    // record and the view is not marked.
    if (newAsset == oldAsset && sameNumber(newPreviousId, oldPreviousId)) return ExecutedNoRecord;
    kxlg::markView(meta);
    return Executed;
}

// Restores the recorded place by the branch that doExecute recorded: back to the old asset and its
// order, or back into a plain list. A vanished effect still counts as undone, because nothing is
// left to restore.
QbCmd::Result KxLGChangePrimaryAssetCommand::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxEffect* effect = kxlg::findEffect(meta, effectId.getIdNum());
    if (effect == nullptr) return Unexecuted;
    if (oldAssetId.isValid()) {
        KxAsset* asset = kxlg::findAsset(meta, oldAssetId.getIdNum());
        // Attach first, then order, as in doExecute.
        setEffectAsset(meta, effect, asset);
        if (KxLGAssetRow* row = kxlg::assetRowOf(asset))
            row->moveEffect(effect, kxlg::findSelectable(meta, oldPreviousId));
    } else {
        // Back into the list first, then detached, so that the view's
        // answer to the detachment finds the effect already placed.
        if (KxLGRowList* list = rowListOfAsset(meta, oldListOwnerId))
            list->addElement(effect, kxlg::findSelectable(meta, oldPreviousId));
        setEffectAsset(meta, effect, nullptr);
    }
    kxlg::markView(meta);
    return Unexecuted;
}

// KxLGShiftEffectCommand

KxLGShiftEffectCommand::KxLGShiftEffectCommand(const QbString& name)
    : KxCmd(name, nullptr),
      assetId(kxlgInvalidId()),
      effectId(kxlgInvalidId()),
      newPreviousId(kxlgInvalidId()),
      oldPreviousId(kxlgInvalidId()) {}

bool KxLGShiftEffectCommand::isOfType(const QbString& name) const {
    static const QbString type("KxLGShiftEffectCommand");
    return name == type || KxCmd::isOfType(name);
}

// A copy has the setup, not the recorded place.
KxLGShiftEffectCommand::KxLGShiftEffectCommand(const KxLGShiftEffectCommand& other)
    : KxCmd(other),
      assetId(other.assetId),
      effectId(other.effectId),
      newPreviousId(other.newPreviousId),
      oldPreviousId(kxlgInvalidId()) {}

QbCmd* KxLGShiftEffectCommand::clone() const { return new KxLGShiftEffectCommand(*this); }

// Without a new previous the id stays invalid, which asks for a place with no effect in front.
void KxLGShiftEffectCommand::setup(const KxElementId& asset, const KxElementId& effect,
                                   const KxElementId* newPrevious) {
    assetId = asset;
    effectId = effect;
    if (newPrevious != nullptr) newPreviousId = *newPrevious;
}

// Moves an effect within the row of one asset. With the order A, B, C, moving C behind A gives A,
// C, B and records B as the old previous; undo then moves C behind B again.
QbCmd::Result KxLGShiftEffectCommand::doExecute() {
    // An effect cannot stand behind itself, so this request is answered as no change before any
    // lookup.
    if (sameNumber(effectId, newPreviousId)) return ExecutedNoRecord;
    KxMetaMgr* meta = getMetaMgr();
    KxLGAssetRow* row = kxlg::assetRowOf(kxlg::findAsset(meta, assetId.getIdNum()));
    KxEffect* effect = kxlg::findEffect(meta, effectId.getIdNum());
    if (row == nullptr || effect == nullptr) return Failed;
    // moveEffect hands back the former neighbour, so the move and the recording are one step.
    // Null, for an effect that had none, becomes the invalid id.
    oldPreviousId = idOf(row->moveEffect(effect, kxlg::findSelectable(meta, newPreviousId)));
    // The effect came from the very place it was sent to, so there is nothing to undo.
    if (sameNumber(oldPreviousId, newPreviousId)) return ExecutedNoRecord;
    kxlg::markView(meta);
    return Executed;
}

QbCmd::Result KxLGShiftEffectCommand::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxLGAssetRow* row = kxlg::assetRowOf(kxlg::findAsset(meta, assetId.getIdNum()));
    KxEffect* effect = kxlg::findEffect(meta, effectId.getIdNum());
    // Both may have disappeared since the execution; then the order is left alone and the undo
    // still reports success.
    if (row != nullptr && effect != nullptr)
        row->moveEffect(effect, kxlg::findSelectable(meta, oldPreviousId));
    kxlg::markView(meta);
    return Unexecuted;
}

// KxLGReparentElementCmd

KxLGReparentElementCmd::KxLGReparentElementCmd(const QbString& name)
    : KxCmd(name, nullptr),
      elementId(kxlgInvalidId()),
      newParentId(kxlgInvalidId()),
      newPreviousId(kxlgInvalidId()),
      oldParentId(kxlgInvalidId()),
      oldPreviousId(kxlgInvalidId()) {}

bool KxLGReparentElementCmd::isOfType(const QbString& name) const {
    static const QbString type("KxLGReparentElementCmd");
    return name == type || KxCmd::isOfType(name);
}

// A copy has the setup, not the recorded place.
KxLGReparentElementCmd::KxLGReparentElementCmd(const KxLGReparentElementCmd& other)
    : KxCmd(other),
      elementId(other.elementId),
      newParentId(other.newParentId),
      newPreviousId(other.newPreviousId),
      oldParentId(kxlgInvalidId()),
      oldPreviousId(kxlgInvalidId()) {}

QbCmd* KxLGReparentElementCmd::clone() const { return new KxLGReparentElementCmd(*this); }

// The parent is required, the neighbour optional. Here newParent names the group whose row list
// receives the element.
void KxLGReparentElementCmd::setup(const KxElementId& element, const KxElementId& newParent,
                                   const KxElementId* newPrevious) {
    elementId = element;
    newParentId = newParent;
    if (newPrevious != nullptr) newPreviousId = *newPrevious;
}

// Takes an effect out of the list it stands in and puts it into the list of another group, or
// elsewhere in the same list. Both the effect and the target list must be found before anything is
// changed.
QbCmd::Result KxLGReparentElementCmd::doExecute() {
    if (sameNumber(elementId, newPreviousId)) return ExecutedNoRecord;
    KxMetaMgr* meta = getMetaMgr();
    KxEffect* element = kxlg::findEffect(meta, elementId.getIdNum());
    KxLGRowList* target = rowListOfAsset(meta, newParentId);
    if (element == nullptr || target == nullptr) return Failed;
    KxLGEffectRow* row = kxlg::effectRowOf(element);
    KxLGRowList* current = row != nullptr ? static_cast<KxLGRow*>(row)->getParent() : nullptr;
    if (current != nullptr) {
        // Neighbour and owner have to be read while the effect is still in its list; after
        // removeElement they could no longer be found.
        oldPreviousId = idOf(current->getElementPrevious(element));
        oldParentId = idOf(current->getGroup());
    } else {
        // An effect that stood in no list gets an invalid old parent, and undo then only takes it
        // out of the new one.
        oldParentId = kxlgInvalidId();
    }
    // Both must match. The same neighbour id under a different parent is a real move, for instance
    // when both are invalid because the effect goes first in each list.
    if (sameNumber(oldParentId, newParentId) && sameNumber(newPreviousId, oldPreviousId))
        return ExecutedNoRecord;
    // Out of the old list before into the new one, so the effect is never in two lists at once,
    // even when both are the same list.
    if (current != nullptr) current->removeElement(element);
    target->addElement(element, kxlg::findSelectable(meta, newPreviousId));
    kxlg::markView(meta);
    return Executed;
}

// Removes the effect from whichever list holds it now, not necessarily the one doExecute chose,
// and then inserts it behind its old neighbour if an old parent was recorded.
QbCmd::Result KxLGReparentElementCmd::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxEffect* element = kxlg::findEffect(meta, elementId.getIdNum());
    if (element != nullptr) {
        KxLGEffectRow* row = kxlg::effectRowOf(element);
        if (KxLGRowList* current =
                row != nullptr ? static_cast<KxLGRow*>(row)->getParent() : nullptr)
            current->removeElement(element);
        if (oldParentId.isValid())
            if (KxLGRowList* list = rowListOfAsset(meta, oldParentId))
                list->addElement(element, kxlg::findSelectable(meta, oldPreviousId));
    }
    kxlg::markView(meta);
    return Unexecuted;
}

// KxLGShiftSequenceCmd

KxLGShiftSequenceCmd::KxLGShiftSequenceCmd(const QbString& name)
    : KxCmd(name, nullptr),
      effectId(kxlgInvalidId()),
      newPreviousId(kxlgInvalidId()),
      oldPreviousId(kxlgInvalidId()) {}

bool KxLGShiftSequenceCmd::isOfType(const QbString& name) const {
    static const QbString type("KxLGShiftSequenceCmd");
    return name == type || KxCmd::isOfType(name);
}

// A copy has the setup, not the recorded place.
KxLGShiftSequenceCmd::KxLGShiftSequenceCmd(const KxLGShiftSequenceCmd& other)
    : KxCmd(other),
      effectId(other.effectId),
      newPreviousId(other.newPreviousId),
      oldPreviousId(kxlgInvalidId()) {}

QbCmd* KxLGShiftSequenceCmd::clone() const { return new KxLGShiftSequenceCmd(*this); }

void KxLGShiftSequenceCmd::setup(const KxElementId& effect, const KxElementId* newPrevious) {
    effectId = effect;
    if (newPrevious != nullptr) newPreviousId = *newPrevious;
}

// Reorders an effect in the sequence that the top level keeps, so the top level does the move
// here, not an asset row.
QbCmd::Result KxLGShiftSequenceCmd::doExecute() {
    // Behind itself is where it already is, as for the other moving commands.
    if (sameNumber(effectId, newPreviousId)) return ExecutedNoRecord;
    KxMetaMgr* meta = getMetaMgr();
    KxLGTopLevel* top = kxlg::topLevel(meta);
    KxEffect* effect = kxlg::findEffect(meta, effectId.getIdNum());
    if (top == nullptr || effect == nullptr) return Failed;
    // An invalid id becomes a null neighbour without a lookup. The undo treats the recorded
    // neighbour in the same way.
    KxEffect* after =
        newPreviousId.isValid() ? kxlg::findEffect(meta, newPreviousId.getIdNum()) : nullptr;
    // The return value is the neighbour before the move, which is what doUnexecute needs to
    // reverse it.
    oldPreviousId = idOf(top->moveSequenceEffect(effect, after));
    if (sameNumber(oldPreviousId, newPreviousId)) return ExecutedNoRecord;
    kxlg::markView(meta);
    return Executed;
}

QbCmd::Result KxLGShiftSequenceCmd::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxLGTopLevel* top = kxlg::topLevel(meta);
    KxEffect* effect = kxlg::findEffect(meta, effectId.getIdNum());
    if (top != nullptr && effect != nullptr) {
        KxEffect* after =
            oldPreviousId.isValid() ? kxlg::findEffect(meta, oldPreviousId.getIdNum()) : nullptr;
        top->moveSequenceEffect(effect, after);
    }
    kxlg::markView(meta);
    return Unexecuted;
}

// The toggles

KxLGToggleCmd::KxLGToggleCmd(const QbString& name)
    : KxCmd(name, nullptr), targetId(kxlgInvalidId()) {
    setDirty(false);
    setVisible(false);
}

KxLGToggleCmd::KxLGToggleCmd(const KxLGToggleCmd& other)
    : KxCmd(other),
      targetId(other.targetId),
      hasTarget(other.hasTarget),
      localNameId(other.localNameId) {}

// hasTarget records whether an id was given at all, and the findHolder methods test it before they
// look anything up.
void KxLGToggleCmd::setTarget(const KxElementId* target) {
    hasTarget = target != nullptr;
    targetId = target != nullptr ? *target : kxlgInvalidId();
}

// Keeps the string id as well as passing it to the base, so that the copy constructor can carry it
// over.
void KxLGToggleCmd::setLocalName(const QbString& module, unsigned int stringId) {
    KxCmd::setLocalName(module, stringId);
    localNameId = stringId;
}

// Flips one flag on the object that the subclass finds. No object means nothing to flip and
// nothing to record.
QbCmd::Result KxLGToggleCmd::doExecute() {
    KxGenericDataContainer* holder = findHolder();
    if (holder == nullptr) return ExecutedNoRecord;
    const bool on = getFlag(holder);
    // The name is chosen from the state before the flip, so it tells what this execution does: an
    // expanded object gets the collapse text.
    setLocalName(QbString(kxlg::moduleName), on ? collapseString() : expandString());
    setFlag(holder, !on);
    // Only toggles that ask for it through wantsLayout mark the view for new work.
    if (wantsLayout()) kxlg::markView(getMetaMgr());
    return Executed;
}

// A flip is its own opposite, so no old value is stored. This relies on the flag being as
// doExecute left it.
QbCmd::Result KxLGToggleCmd::doUnexecute() {
    // The target may be gone since: then there is nothing to flip back.
    if (KxGenericDataContainer* holder = findHolder()) {
        setFlag(holder, !getFlag(holder));
        if (wantsLayout()) kxlg::markView(getMetaMgr());
    }
    return Unexecuted;
}

bool KxLGCollapseAssetCommand::isOfType(const QbString& name) const {
    static const QbString type("KxLGCollapseAssetCommand");
    return name == type || KxCmd::isOfType(name);
}

// The returned base pointer really is a KxLGAssetRow. getFlag and setFlag cast it back without a
// check, so the three methods must agree on the class.
KxGenericDataContainer* KxLGCollapseAssetCommand::findHolder() {
    return hasTarget ? kxlg::assetRowOf(kxlg::findAsset(getMetaMgr(), targetId.getIdNum()))
                     : nullptr;
}

bool KxLGCollapseAssetCommand::getFlag(KxGenericDataContainer* holder) const {
    return static_cast<KxLGAssetRow*>(holder)->isExpanded();
}

void KxLGCollapseAssetCommand::setFlag(KxGenericDataContainer* holder, bool on) {
    static_cast<KxLGAssetRow*>(holder)->setExpanded(on);
}

bool KxLGCollapseGroupCmd::isOfType(const QbString& name) const {
    static const QbString type("KxLGCollapseGroupCmd");
    return name == type || KxCmd::isOfType(name);
}

// Uses rowListOfAsset, so the top-level group can be folded as well as ordinary groups.
KxGenericDataContainer* KxLGCollapseGroupCmd::findHolder() {
    return hasTarget ? rowListOfAsset(getMetaMgr(), targetId) : nullptr;
}

bool KxLGCollapseGroupCmd::getFlag(KxGenericDataContainer* holder) const {
    return static_cast<KxLGRowList*>(holder)->isExpanded();
}

void KxLGCollapseGroupCmd::setFlag(KxGenericDataContainer* holder, bool on) {
    static_cast<KxLGRowList*>(holder)->setExpanded(on);
}

bool KxLGCollapseSequenceCmd::isOfType(const QbString& name) const {
    static const QbString type("KxLGCollapseSequenceCmd");
    return name == type || KxCmd::isOfType(name);
}

// The target id names an effect, and the flag lives in the sequence that belongs to it.
KxGenericDataContainer* KxLGCollapseSequenceCmd::findHolder() {
    return hasTarget ? kxlg::sequenceOf(kxlg::findEffect(getMetaMgr(), targetId.getIdNum()))
                     : nullptr;
}

bool KxLGCollapseSequenceCmd::getFlag(KxGenericDataContainer* holder) const {
    return static_cast<KxLGSequence*>(holder)->isExpanded();
}

void KxLGCollapseSequenceCmd::setFlag(KxGenericDataContainer* holder, bool on) {
    static_cast<KxLGSequence*>(holder)->setExpanded(on);
}

bool KxLGExpandMomentsCmd::isOfType(const QbString& name) const {
    static const QbString type("KxLGExpandMomentsCmd");
    return name == type || KxCmd::isOfType(name);
}

// Finds the same kind of object as KxLGCollapseSequenceCmd but switches a different flag, so
// moments and sequence fold independently.
KxGenericDataContainer* KxLGExpandMomentsCmd::findHolder() {
    return hasTarget ? kxlg::sequenceOf(kxlg::findEffect(getMetaMgr(), targetId.getIdNum()))
                     : nullptr;
}

bool KxLGExpandMomentsCmd::getFlag(KxGenericDataContainer* holder) const {
    return static_cast<KxLGSequence*>(holder)->areMomentsExpanded();
}

void KxLGExpandMomentsCmd::setFlag(KxGenericDataContainer* holder, bool on) {
    static_cast<KxLGSequence*>(holder)->setMomentsExpanded(on);
}
