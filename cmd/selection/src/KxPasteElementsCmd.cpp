/*
 * Pastes elements from a temporary project file into the document. The first execute reads the
 * file and rebuilds assets, effects and wires from its text records, noting in elementsToSelect
 * what undo must take out. Undo removes these from the managers but keeps the objects, along with
 * their slots and wire ends, and sets redoPending. While that flag is set the command owns the
 * objects: the next execute puts them back without reading the file, and the destructor destroys
 * them.
 */
#include <basics/QbString.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxElementType.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxHashOnUint32_t.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxProjectFileReader.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>
#include <selection/KxPasteElementsCmd.h>

#include <new>

#include "KxSelectionLookup.h"

KxPasteElementsCmd::KxPasteElementsCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {}

// Only the paste count is copied on top of the base part. The lists of removed elements stay with
// the original, so two commands never destroy the same objects.
KxPasteElementsCmd::KxPasteElementsCmd(const KxPasteElementsCmd& other)
    : KxCmd(other), numTimesPasted(other.numTimesPasted) {}

KxPasteElementsCmd::~KxPasteElementsCmd() {
    // Without a pending redo the pasted elements are in the document and must not be destroyed
    // here.
    if (!redoPending) return;
    // Out of the document: the command owns them.
    destroyRemoved();
}

const QbString& KxPasteElementsCmd::doGetType() {
    static const QbString name("KxPasteElementsCmd");
    return name;
}

bool KxPasteElementsCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxPasteElementsCmd::clone() const { return new (std::nothrow) KxPasteElementsCmd(*this); }

QbString KxPasteElementsCmd::getLocalName() const {
    QbString text = KxCmd::getLocalName();
    return text.getLength() > 0 ? text : kxsel::loadText(13);
}

QbString KxPasteElementsCmd::getToolTip() const {
    QbString text = KxCmd::getToolTip();
    return text.getLength() > 0 ? text : kxsel::loadText(14);
}

bool KxPasteElementsCmd::isOnLoadInitiator(const KxElement* element) {
    static const KxElementType type = KxElementType::fromName(QbString("OnLoadInitiator"));
    // The type is looked up once, on the first call. If the name is unknown the type is bad and no
    // element matches.
    return element != nullptr && !type.isBad() && element->isOfType(type);
}

QbCmd::Result KxPasteElementsCmd::doExecute() {
    if (redoPending) return doRedo();
    KxProjectFileReader reader;
    if (reader.read(static_cast<const char*>(QbCharString(tempFileName))) !=
        KxProjectFileReader::Read)
        return Failed;
    long version = 0;
    if (!reader.pasteVersion(kNewestVersion, version)) return Failed;
    reconstructDB(reader.getDatabaseText(), reader.getRoot(), version);
    return Executed;
}

// Gives the element the next free default index of its type and clears the name it was saved with.
void KxPasteElementsCmd::giveDefaultName(KxElement* element) {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    if (assets != nullptr)
        element->setDefaultNameIndex(
            static_cast<int32_t>(assets->getNextDefaultIndex(element->getTypeId())));
    element->setName(QbString(""));
}

// Members of a group do not come through the record loop one by one, so they are renamed here,
// down through nested groups.
void KxPasteElementsCmd::reindexGroupChildren(KxBasicGroupAsset* group) {
    for (KxAsset* member : group->getAssetList()) {
        giveDefaultName(member);
        if (KxBasicGroupAsset* inner = kxsel::asGroup(member)) reindexGroupChildren(inner);
    }
}

// Reads records until none is left or one fails, handing each new element to its manager. On
// failure it stops at once, but what was added before stays in the document and in the lists, so
// that it can be undone. An element no manager accepted is destroyed at the end.
bool KxPasteElementsCmd::reconstructDB(const std::string& text, ZvCullingGroup* root,
                                       long version) {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    if (assets == nullptr || effects == nullptr) return false;
    KxElementIdMap dictionary{KxHashOnUint32_t()};
    QbString records(text.c_str());
    KxEffect* pastedInitiator = nullptr;
    KxElement* failed = nullptr;
    bool ok = true;
    for (;;) {
        int success = 1;
        KxElement* element = KxElement::createAndReadInstance(
            records, dictionary, success, getMetaMgr(), root, static_cast<int>(version));
        if (element == nullptr) {
            // A null element ends the loop in both cases; success tells the normal end from a read
            // error.
            ok = success != 0;
            break;
        }
        giveDefaultName(element);
        if (element->isOfType(KxAsset::getClassTypeId())) {
            auto* asset = static_cast<KxAsset*>(element);
            if (KxBasicGroupAsset* group = kxsel::asGroup(asset)) reindexGroupChildren(group);
            // An asset whose scene part was not built cannot go in.
            if (asset->getProto() == nullptr || !assets->addAsset(asset, 0, 1)) {
                failed = element;
                ok = false;
                break;
            }
            if (asset->isTangible() && asset->getTransform() != nullptr) {
                // Shifts each paste further right and down so that copies do not cover each other:
                // with numTimesPasted at 3 the step is 3 * 5/36, about 0.417, added to x and taken
                // from y.
                const float step = static_cast<float>(numTimesPasted) * (5.0f / 36.0f);
                SbVec3f at = asset->getTransform()->translation.getValue();
                asset->getTransform()->translation.setValue(at[0] + step, at[1] - step, at[2]);
            }
            elementsToSelect.push_back(asset);
        } else if (element->isOfType(KxEffect::getClassTypeId())) {
            auto* effect = static_cast<KxEffect*>(element);
            const bool initiator = isOnLoadInitiator(effect);
            if (!effects->addEffect(effect, 0)) {
                failed = element;
                ok = false;
                break;
            }
            // Listed before the build check, so that undo also takes back
            // an effect that was added but not built.
            if (initiator) {
                pastedInitiator = effect;
            } else if (effect->getAsset(0) == nullptr) {
                // Only effects without an asset in slot 0 are listed. One with an asset is removed
                // on undo through that asset's effect list, and listing it too would remove it
                // twice.
                elementsToSelect.push_back(effect);
            } else {
                effect->fixAssetXforms(static_cast<int>(version));
            }
            if (effect->isBuiltOK() == 0) {
                ok = false;
                break;
            }
        } else if (element->isOfType(KxWire::getClassTypeId())) {
            auto* wire = static_cast<KxWire*>(element);
            if (wire->getFromEffect() == nullptr || wire->getToEffect() == nullptr ||
                !effects->addWire(wire, 1)) {
                failed = element;
                ok = false;
                break;
            }
            if (pastedInitiator != nullptr && wire->getFromEffect() == pastedInitiator) {
                // Effect and input index are appended together, so the two lists stay in step.
                onLoadEffects.push_back(wire->getToEffect());
                onLoadEffectIndices.set1Value(onLoadEffectIndices.getNum(),
                                              static_cast<int32_t>(wire->getToIndex()));
            }
        }
    }
    // The document keeps its own on-load initiator; the caller wires the
    // recorded effects to it.
    if (pastedInitiator != nullptr) {
        // Counts down so that the remaining indices stay valid as wires are deleted.
        for (uint32_t i = pastedInitiator->getNumOutputWires(); i > 0; --i)
            effects->deleteWire(pastedInitiator->getOutputWire(i - 1), 1);
        // The dictionary must drop the initiator before it is deleted, because the row
        // reconstruction below still uses the dictionary.
        KxElement::forgetElement(dictionary, pastedInitiator);
        effects->deleteEffect(pastedInitiator, 1);
    }
    if (version >= 10)
        if (KxTopGroupAsset* top = assets->getTopLevelGroup())
            if (auto* rows = dynamic_cast<KxLGRowList*>(top->getGenericData(QbString("RowList"))))
                rows->reconstruct(dictionary);
    if (failed != nullptr) {
        // A rejected wire may already be tied to one of its effects, so it is disconnected before
        // being deleted.
        if (auto* wire = dynamic_cast<KxWire*>(failed)) wire->cleanUpConnections(nullptr);
        KxElement::forgetElement(dictionary, failed);
        failed->destroy();
        delete failed;
    }
    return ok;
}

// Records the wire's id, ends and taps by value, since the wire itself is not kept; doRedo makes a
// new one from them.
void KxPasteElementsCmd::deletePastedWire(KxWire* wire) {
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    // Wires from the document's own on-load initiator belong to the
    // caller's chained commands.
    if (!isOnLoadInitiator(wire->getFromEffect()))
        removedWires.push_back({*wire->getId(), kxsel::idOf(wire->getFromEffect()),
                                kxsel::idOf(wire->getToEffect()), wire->getFromIndex(),
                                wire->getToIndex()});
    effects->deleteWire(wire, 1);
}

// Strips the effect of wires and assets, then takes it out of the document. The order matters:
// wire ends and slots can only be recorded while they are still in place.
void KxPasteElementsCmd::deletePastedEffect(KxEffect* effect) {
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    for (uint32_t i = effect->getNumInputWires(); i > 0; --i)
        deletePastedWire(effect->getInputWire(i - 1));
    for (uint32_t i = effect->getNumOutputWires(); i > 0; --i)
        deletePastedWire(effect->getOutputWire(i - 1));
    const uint32_t slots = effect->getNumAssets();
    // slotCounts has one entry per effect and slotAssets holds all their slots in a row. Effects
    // with 2 and 1 slots give counts 2, 1 and three assets, of which doRedo gives the first two to
    // the first effect. Empty slots are stored as null to keep the count right.
    slotCounts.push_back(slots);
    for (uint32_t slot = 0; slot < slots; ++slot) {
        slotAssets.push_back(effect->getAsset(slot));
        effects->setAsset(effect, nullptr, slot, 0);
    }
    effects->deleteEffect(effect, 0);
    effect->removeCallbacks();
    // The object outlives its removal and belongs to the command until doRedo or destroyRemoved.
    removedEffects.push_back(effect);
}

// Goes through nested group members first, then removes the effects on the asset itself.
void KxPasteElementsCmd::removeEffectsBelow(KxAsset* asset) {
    if (KxBasicGroupAsset* group = kxsel::asGroup(asset))
        for (KxAsset* member : group->getAssetList()) removeEffectsBelow(member);
    // Each removal takes the effect off the asset's list.
    size_t guard = asset->getEffectList().size();
    while (!asset->getEffectList().empty() && guard-- > 0)
        deletePastedEffect(asset->getEffectList().front());
}

// Effects go before their asset, so their slots can still be recorded. The asset manager is not
// checked here; doUnexecute does that first.
void KxPasteElementsCmd::deletePastedAsset(KxAsset* asset) {
    removeEffectsBelow(asset);
    kxsel::assetMgr(getMetaMgr())->deleteAsset(asset, 0, 1);
    asset->removeCallbacks();
    removedAssets.push_back(asset);
}

void KxPasteElementsCmd::destroyRemoved() {
    for (KxEffect* effect : removedEffects) {
        effect->destroy();
        delete effect;
    }
    for (KxAsset* asset : removedAssets) {
        asset->destroy();
        delete asset;
    }
}

// Takes a paste back for good: undoes it, destroys the removed objects and resets the command. The
// lists must be cleared afterwards, as they would otherwise hold pointers to deleted objects.
void KxPasteElementsCmd::removeAdded() {
    doUnexecute();
    destroyRemoved();
    removedEffects.clear();
    removedAssets.clear();
    slotAssets.clear();
    slotCounts.clear();
    removedWires.clear();
    elementsToSelect.clear();
    onLoadEffects.clear();
    onLoadEffectIndices.setNum(0);
    redoPending = false;
}

QbCmd::Result KxPasteElementsCmd::doUnexecute() {
    if (kxsel::assetMgr(getMetaMgr()) == nullptr || kxsel::effectMgr(getMetaMgr()) == nullptr)
        return Failed;
    for (KxSelectableElement* element : elementsToSelect) {
        if (element->isOfType(KxAsset::getClassTypeId()))
            deletePastedAsset(static_cast<KxAsset*>(element));
        else if (element->isOfType(KxEffect::getClassTypeId()))
            deletePastedEffect(static_cast<KxEffect*>(element));
        else if (element->isOfType(KxWire::getClassTypeId()))
            deletePastedWire(dynamic_cast<KxWire*>(static_cast<KxElement*>(element)));
    }
    // From here on the command owns the removed objects.
    redoPending = true;
    return Unexecuted;
}

// Puts things back in order of dependence: assets first, then effects, whose slots point to
// assets, then wires, which need both effects. Clearing the lists hands ownership back to the
// document.
QbCmd::Result KxPasteElementsCmd::doRedo() {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    if (assets == nullptr || effects == nullptr) return Failed;
    for (KxAsset* asset : removedAssets) {
        assets->addAsset(asset, 0, 1);
        asset->addCallbacks();
    }
    removedAssets.clear();
    // Runs on through slotAssets across all effects, matching the order in which
    // deletePastedEffect filled it.
    size_t next = 0;
    for (size_t i = 0; i < removedEffects.size(); ++i) {
        KxEffect* effect = removedEffects[i];
        effects->addEffect(effect, 0);
        effect->addCallbacks();
        const uint32_t slots = i < slotCounts.size() ? slotCounts[i] : 0;
        for (uint32_t slot = 0; slot < slots && next < slotAssets.size(); ++slot)
            effects->setAsset(effect, slotAssets[next++], slot, 0);
    }
    removedEffects.clear();
    slotAssets.clear();
    slotCounts.clear();
    // Wires are recreated under their old ids, so ids held elsewhere still match.
    for (const RemovedWire& wire : removedWires)
        effects->createWire(&wire.fromId, wire.fromIndex, &wire.toId, wire.toIndex, &wire.wireId);
    removedWires.clear();
    redoPending = false;
    return Executed;
}
