#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGenericDataContainer.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxSelectionMgr.h>
#include <selection/KxSetAssetCommand.h>

#include "KxSelectionLookup.h"

namespace {
// An asset or effect of a wiring-view list; null for an invalid id.
KxSelectableElement* findRowElement(KxMetaMgr* meta, const KxElementId& id) {
    KxSelectionMgr* selection = kxsel::selectionMgr(meta);
    return selection != nullptr ? selection->findElement(&id) : nullptr;
}

KxLGRow* rowOf(const KxElement* element) {
    return element != nullptr ? dynamic_cast<KxLGRow*>(element->getGenericData("Row")) : nullptr;
}
}  // namespace

KxSetAssetCommand::KxSetAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta),
      effectId(kxsel::invalidId()),
      assetId(kxsel::invalidId()),
      previousAssetId(kxsel::invalidId()),
      rowOwnerId(kxsel::invalidId()),
      previousRowElementId(kxsel::invalidId()) {
    kxsel::setNames(this, 19);
}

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

void KxSetAssetCommand::setEffectId(const KxElementId* elemId) { kxsel::copyId(effectId, elemId); }

void KxSetAssetCommand::setAssetId(const KxElementId* elemId) { kxsel::copyId(assetId, elemId); }

QbCmd::Result KxSetAssetCommand::doExecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxEffectMgr* effects = kxsel::effectMgr(meta);
    KxEffect* effect = kxsel::findEffect(meta, effectId);
    if (effects == nullptr || effect == nullptr) return Failed;
    KxAsset* asset = kxsel::findAsset(meta, assetId);
    if (assetId.isValid() && asset == nullptr) return Failed;

    KxAsset* previous = effect->getAsset(static_cast<uint32_t>(index));
    previousAssetId = kxsel::idOf(previous);
    if (index == 0) {
        KxSelectableElement* before = nullptr;
        rowOwnerId = kxsel::invalidId();
        if (previous != nullptr) {
            if (auto* row = dynamic_cast<KxLGAssetRow*>(rowOf(previous)))
                before = row->getEffectPrevious(effect);
        } else if (KxLGRow* row = rowOf(effect)) {
            if (KxLGRowList* list = row->getParent()) {
                rowOwnerId = kxsel::idOf(list->getElement());
                before = list->getElementPrevious(effect);
            }
        }
        previousRowElementId = kxsel::idOf(before);
    }
    if (effects->setAsset(effect, asset, index, 0) == 0) return Failed;
    return Executed;
}

QbCmd::Result KxSetAssetCommand::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxEffectMgr* effects = kxsel::effectMgr(meta);
    KxEffect* effect = kxsel::findEffect(meta, effectId);
    if (effects == nullptr || effect == nullptr) return Failed;
    KxAsset* previous = kxsel::findAsset(meta, previousAssetId);
    if (index == 0) {
        KxSelectableElement* before = findRowElement(meta, previousRowElementId);
        if (previous != nullptr) {
            effects->setAsset(effect, previous, 0, 0);
            if (auto* row = dynamic_cast<KxLGAssetRow*>(rowOf(previous)))
                row->moveEffect(effect, before);
            return Unexecuted;
        }
        if (rowOwnerId.isValid()) {
            if (KxLGRow* row = rowOf(effect))
                if (KxLGRowList* now = row->getParent()) now->removeElement(effect);
            KxAsset* owner = kxsel::findAsset(meta, rowOwnerId);
            auto* list = owner != nullptr
                             ? dynamic_cast<KxLGRowList*>(owner->getGenericData("RowList"))
                             : nullptr;
            if (list != nullptr) list->addElement(effect, before);
        }
    }
    effects->setAsset(effect, previous, index, 0);
    return Unexecuted;
}
