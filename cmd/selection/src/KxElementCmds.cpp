/*
 * Holds five undoable edits: adding a wire, setting an effect's asset, and changing an effect's
 * duration, an element's name or an asset's URL. The commands keep element ids rather than
 * pointers and look the elements up on each run, so they still work when an object has been
 * replaced in between. Each doExecute stores the old state just before changing it, and
 * doUnexecute writes that state back, so undo is only meaningful after a successful execute. A
 * target that cannot be found gives Failed.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGenericDataContainer.h>
#include <framework/KxURLAsset.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SbString.h>
#include <scenecore/SoMFString.h>
#include <selection/KxElementCmds.h>

#include "KxSelectionLookup.h"

#include <string>

namespace {
// Null stands for a missing manager, an invalid id and an id the manager does not find, so callers
// need a single check.
KxEffect* findElementCmdEffect(KxMetaMgr* meta, const KxElementId& elemId) {
    KxEffectMgr* effects = kxsel::effectMgr(meta);
    return effects != nullptr && elemId.isValid() ? effects->findEffect(&elemId) : nullptr;
}

KxAsset* findElementCmdAsset(KxMetaMgr* meta, const KxElementId& elemId) {
    KxAssetMgr* assets = kxsel::assetMgr(meta);
    return assets != nullptr && elemId.isValid() ? assets->findAsset(&elemId) : nullptr;
}

// An asset or effect of a wiring-view list; null for an invalid elemId.
KxSelectableElement* findRowElement(KxMetaMgr* meta, const KxElementId& elemId) {
    KxSelectionMgr* selection = kxsel::selectionMgr(meta);
    return selection != nullptr ? selection->findElement(&elemId) : nullptr;
}

// Turns "no element" into an invalid id, which the lookups above later turn back into null. This
// lets the undo fields record that there was nothing there.
KxElementId idOrInvalid(const KxElement* element) {
    return element != nullptr ? *element->getId() : kxsel::invalidId();
}

// The wiring-view row hangs on the element as generic data under "Row". The result is null if
// there is no element, no such data, or data of another type.
KxLGRow* rowOf(const KxElement* element) {
    return element != nullptr ? dynamic_cast<KxLGRow*>(element->getGenericData("Row")) : nullptr;
}

// A null source leaves the target unchanged, so passing null to one of the id setters keeps the
// earlier id instead of clearing it.
void copyIdFrom(KxElementId& target, const KxElementId* source) {
    if (source != nullptr) target = *source;
}

// The name and tooltip texts sit in neighbouring slots: a menuId of 29 takes the name from 29 and
// the tooltip from 30.
void setElementCmdNames(KxCmd* cmd, unsigned int menuId) {
    cmd->setLocalName(QbString(kxsel::moduleName), menuId);
    cmd->setToolTip(QbString(kxsel::moduleName), menuId + 1);
}
}  // namespace

// ---- KxAddWireCmd -----------------------------------------------------------

KxAddWireCmd::KxAddWireCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta),
      toId(kxsel::invalidId()),
      fromId(kxsel::invalidId()),
      wireId(kxsel::invalidId()) {
    setElementCmdNames(this, 29);
}

// The copy gets both ends but no wireId, so executing it makes a wire of its own instead of
// claiming the id of the original's wire.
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

// The tap index is stored even if the effect id is null; in that case it applies to the effect set
// earlier.
void KxAddWireCmd::setEventOut(const KxElementId* fromEffect, unsigned long outputTap) {
    copyIdFrom(fromId, fromEffect);
    fromIndex = outputTap;
}

void KxAddWireCmd::setEventIn(const KxElementId* toEffect, unsigned long inputTap) {
    copyIdFrom(toId, toEffect);
    toIndex = inputTap;
}

// Looks the wire up by id because undo and redo replace the wire object. Before the first
// successful execute wireId is invalid and the result is null.
KxWire* KxAddWireCmd::getWire() const {
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    return effects != nullptr && wireId.isValid() ? effects->findWire(&wireId) : nullptr;
}

QbCmd::Result KxAddWireCmd::doExecute() {
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    if (effects == nullptr) return Failed;
    // The manager answers null for a missing effect as for a duplicate; only
    // the duplicate is "nothing to do".
    if (findElementCmdEffect(getMetaMgr(), fromId) == nullptr ||
        findElementCmdEffect(getMetaMgr(), toId) == nullptr)
        return Failed;
    // On the first run wireId is still invalid and the wire brings its own id, which is kept
    // below. A redo passes that stored id in, so the wire returns under the id that other commands
    // may hold.
    KxWire* wire = effects->createWire(&fromId, fromIndex, &toId, toIndex, &wireId);
    if (wire == nullptr) return ExecutedNoRecord;
    if (!wireId.isValid()) wireId = *wire->getId();
    return Executed;
}

QbCmd::Result KxAddWireCmd::doUnexecute() {
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    if (effects == nullptr) return Failed;
    // wireId is kept after the delete, because the redo needs it.
    effects->deleteWire(&wireId, 1);
    return Unexecuted;
}

// ---- KxSetAssetCommand ------------------------------------------------------

KxSetAssetCommand::KxSetAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta),
      effectId(kxsel::invalidId()),
      assetId(kxsel::invalidId()),
      previousAssetId(kxsel::invalidId()),
      rowOwnerId(kxsel::invalidId()),
      previousRowElementId(kxsel::invalidId()) {
    setElementCmdNames(this, 19);
}

// Only the request is copied. The undo fields start out invalid and are filled by the copy's own
// doExecute.
KxSetAssetCommand::KxSetAssetCommand(const KxSetAssetCommand& other)
    : KxCmd(other),
      effectId(other.effectId),
      assetId(other.assetId),
      index(other.index),
      previousAssetId(kxsel::invalidId()),
      rowOwnerId(kxsel::invalidId()),
      previousRowElementId(kxsel::invalidId()) {}

const QbString& KxSetAssetCommand::doGetType() {
    static const QbString name("KxSetAssetCommand");
    return name;
}

bool KxSetAssetCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetAssetCommand::clone() const { return new KxSetAssetCommand(*this); }

void KxSetAssetCommand::setEffectId(const KxElementId* elemId) { copyIdFrom(effectId, elemId); }

void KxSetAssetCommand::setAssetId(const KxElementId* elemId) { copyIdFrom(assetId, elemId); }

// Remembers the slot's present asset and, for slot 0, the effect's place in the wiring view, and
// then sets the new asset. The place is either a position in the previous asset's row or, for an
// effect without an asset, a position in the row list that holds it.
QbCmd::Result KxSetAssetCommand::doExecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxEffectMgr* effects = kxsel::effectMgr(meta);
    KxEffect* effect = findElementCmdEffect(meta, effectId);
    if (effects == nullptr || effect == nullptr) return Failed;
    KxAsset* asset = findElementCmdAsset(meta, assetId);
    // An invalid assetId is a legal request to empty the slot. Only a valid id that leads to no
    // asset is an error.
    if (assetId.isValid() && asset == nullptr) return Failed;

    KxAsset* previous = effect->getAsset(static_cast<uint32_t>(index));
    previousAssetId = idOrInvalid(previous);
    // Only slot 0 decides the row an effect stands in, so other slots skip this. It has to be read
    // before setAsset, which can change the place.
    if (index == 0) {
        KxSelectableElement* before = nullptr;
        rowOwnerId = kxsel::invalidId();
        if (previous != nullptr) {
            // The neighbour in front is enough to restore the order: if a row holds effects 1, 2,
            // 3 and effect 2 is moved, effect 1 is remembered and undo puts 2 back behind it.
            if (auto* row = dynamic_cast<KxLGAssetRow*>(rowOf(previous)))
                before = row->getEffectPrevious(effect);
        } else if (KxLGRow* row = rowOf(effect)) {
            // The effect had no asset, so it stands in a list directly. The list's owner is
            // recorded because the list itself is reached through that element on undo.
            if (KxLGRowList* list = row->getParent()) {
                rowOwnerId = idOrInvalid(list->getElement());
                before = list->getElementPrevious(effect);
            }
        }
        // An invalid id here means that no element stood in front, and undo then passes null as
        // the neighbour.
        previousRowElementId = idOrInvalid(before);
    }
    if (effects->setAsset(effect, asset, index, 0) == 0) return Failed;
    return Executed;
}

// Restores slot 0 in one of two ways: back into the previous asset's row, or back into the row
// list the effect stood in. Other slots just get their old asset back.
QbCmd::Result KxSetAssetCommand::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxEffectMgr* effects = kxsel::effectMgr(meta);
    KxEffect* effect = findElementCmdEffect(meta, effectId);
    if (effects == nullptr || effect == nullptr) return Failed;
    KxAsset* previous = findElementCmdAsset(meta, previousAssetId);
    if (index == 0) {
        KxSelectableElement* before = findRowElement(meta, previousRowElementId);
        if (previous != nullptr) {
            // The asset is set first, and only then is the effect moved to its old position in
            // that asset's row.
            effects->setAsset(effect, previous, 0, 0);
            if (auto* row = dynamic_cast<KxLGAssetRow*>(rowOf(previous)))
                row->moveEffect(effect, before);
            return Unexecuted;
        }
        // There was no previous asset, so the effect is taken out of its present list and added to
        // the recorded owner's list behind its old neighbour. The setAsset call at the end then
        // empties the slot, as previous is null.
        if (rowOwnerId.isValid()) {
            if (KxLGRow* row = rowOf(effect))
                if (KxLGRowList* now = row->getParent()) now->removeElement(effect);
            KxAsset* owner = findElementCmdAsset(meta, rowOwnerId);
            auto* list = owner != nullptr
                             ? dynamic_cast<KxLGRowList*>(owner->getGenericData("RowList"))
                             : nullptr;
            if (list != nullptr) list->addElement(effect, before);
        }
    }
    effects->setAsset(effect, previous, index, 0);
    return Unexecuted;
}

// ---- KxSetEffectDurationCmd -------------------------------------------------

KxSetEffectDurationCmd::KxSetEffectDurationCmd(const QbString& name)
    : KxCmd(name, nullptr), effectId(kxsel::invalidId()) {}

// The old duration is not copied, as doExecute reads it from the effect.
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

void KxSetEffectDurationCmd::setEffectId(const KxElementId* elemId) { copyIdFrom(effectId, elemId); }

QbCmd::Result KxSetEffectDurationCmd::doExecute() {
    // The constructor passes a null meta manager to the base, so the lookup depends on one having
    // been supplied before the command runs.
    KxEffect* effect = findElementCmdEffect(getMetaMgr(), effectId);
    if (effect == nullptr) return Failed;
    // Read again on every run, so undo after a redo returns to the value that the redo found.
    oldDuration = effect->getDuration();
    effect->setDuration(newDuration);
    kxsel::refreshProperties(getMetaMgr(), effect);
    return Executed;
}

QbCmd::Result KxSetEffectDurationCmd::doUnexecute() {
    KxEffect* effect = findElementCmdEffect(getMetaMgr(), effectId);
    if (effect == nullptr) return Failed;
    effect->setDuration(oldDuration);
    kxsel::refreshProperties(getMetaMgr(), effect);
    return Unexecuted;
}

// ---- KxSetElementNameCmd ----------------------------------------------------

namespace {
// The type stored in the id picks the manager to ask. Ids of other types, such as a wire's, give
// null, which makes the rename fail.
KxSelectableElement* findNamedElement(KxMetaMgr* meta, const KxElementId& elemId) {
    if (elemId.getType() == KxAsset::getClassTypeId()) return findElementCmdAsset(meta, elemId);
    if (elemId.getType() == KxEffect::getClassTypeId()) return findElementCmdEffect(meta, elemId);
    return nullptr;
}
}  // namespace

KxSetElementNameCmd::KxSetElementNameCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), elementId(kxsel::invalidId()) {
    setElementCmdNames(this, 33);
}

// The copy has no target: until setElementId is called on it, the lookup gives null and doExecute
// returns Failed.
KxSetElementNameCmd::KxSetElementNameCmd(const KxSetElementNameCmd& other)
    : KxCmd(other), elementId(kxsel::invalidId()) {}

const QbString& KxSetElementNameCmd::doGetType() {
    static const QbString name("KxSetElementNameCmd");
    return name;
}

bool KxSetElementNameCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetElementNameCmd::clone() const { return new KxSetElementNameCmd(*this); }

void KxSetElementNameCmd::setElementId(const KxElementId* elemId) { copyIdFrom(elementId, elemId); }

QbCmd::Result KxSetElementNameCmd::doExecute() {
    KxSelectableElement* element = findNamedElement(getMetaMgr(), elementId);
    if (element == nullptr) return Failed;
    // The old name must be saved before setName overwrites it.
    oldName = element->getName();
    element->setName(newName);
    kxsel::refreshProperties(getMetaMgr(), element);
    return Executed;
}

QbCmd::Result KxSetElementNameCmd::doUnexecute() {
    KxSelectableElement* element = findNamedElement(getMetaMgr(), elementId);
    if (element == nullptr) return Failed;
    element->setName(oldName);
    kxsel::refreshProperties(getMetaMgr(), element);
    return Unexecuted;
}

// ---- KxAssetSetUrlCmd -------------------------------------------------------

KxAssetSetUrlCmd::KxAssetSetUrlCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), assetId(kxsel::invalidId()) {
    setElementCmdNames(this, 17);
}

// As with the rename command, a copy needs setAssetId before it can run.
KxAssetSetUrlCmd::KxAssetSetUrlCmd(const KxAssetSetUrlCmd& other)
    : KxCmd(other), assetId(kxsel::invalidId()) {}

const QbString& KxAssetSetUrlCmd::doGetType() {
    static const QbString name("KxAssetSetUrlCmd");
    return name;
}

bool KxAssetSetUrlCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxAssetSetUrlCmd::clone() const { return new KxAssetSetUrlCmd(*this); }

void KxAssetSetUrlCmd::setAssetId(const KxElementId* elemId) { copyIdFrom(assetId, elemId); }

// Saves the asset's present URL as a DOS path and then sets the new one. An asset that is not a
// KxURLAsset fails the cast and is left untouched.
QbCmd::Result KxAssetSetUrlCmd::doExecute() {
    auto* asset = dynamic_cast<KxURLAsset*>(findElementCmdAsset(getMetaMgr(), assetId));
    if (asset == nullptr) return Failed;
    SbString url;
    SoField* field = asset->getPropertyTable().getField(QbString("url"));
    // The field is checked for type and for at least one value before entry 0 is read. If either
    // check fails, url stays empty and the conversion gets an empty string.
    if (field != nullptr && field->isOfType(SoMFString::getClassTypeId()) &&
        static_cast<SoMFString*>(field)->getNum() > 0)
        url = (*static_cast<SoMFString*>(field))[0];
    std::string path;
    // The field holds the URL form, so it is converted to a path before it is stored as the value
    // that undo hands to setUrl.
    KxFileMgr::convertUrlToDos(url.getString(), path);
    oldUrl = QbString(path.c_str());
    // A result of 0 means the asset refused the URL. The command then reports Failed and skips the
    // refresh.
    if (asset->setUrl(newUrl, getMetaMgr()) == 0) return Failed;
    kxsel::refreshProperties(getMetaMgr(), asset);
    return Executed;
}

QbCmd::Result KxAssetSetUrlCmd::doUnexecute() {
    auto* asset = dynamic_cast<KxURLAsset*>(findElementCmdAsset(getMetaMgr(), assetId));
    if (asset == nullptr || asset->setUrl(oldUrl, getMetaMgr()) == 0) return Failed;
    kxsel::refreshProperties(getMetaMgr(), asset);
    return Unexecuted;
}
