/*
 * Ties assets, sub-effects and wires into one effect and saves, restores and dismantles the whole.
 * A policy describes the interface: its entries pair a sub-effect index with a field name, and the
 * lookups here turn those into live scene fields. The first sub-effect's proto instance carries
 * the object that leads from the scene back to the effect. Reading goes in fixed steps: the record
 * fills tempAssets and the sub-effects, reconnect finds the scene nodes and adds routes, and class
 * setup follows. destroyMe undoes links and wires, while the destructor frees the sub-effects.
 */
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxSubEffect.h>
#include <framework/KxWire.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvProtoUse.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

KX_ELEMENT_SOURCE(KxEffect, KxFieldSheetElement, nullptr);

namespace {
template <class T>
void removeFirst(std::vector<T*>& list, T* entry) {
    auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end()) list.erase(it);
}
}  // namespace

KxEffect::KxEffect(KxMetaMgr* mgr) : KxFieldSheetElement(mgr, KxEffect::getClassTypeId()) {}

KxEffect::~KxEffect() {
    if (effectObject != nullptr) effectObject->unref();
    // Sub-effects are owned and freed here. Assets and wires are merely forgotten, as unlinking
    // and deleting them is the work of destroyMe.
    for (KxSubEffect* sub : subEffects) delete sub;
    subEffects.clear();
    assets.clear();
    inputWires.clear();
    outputWires.clear();
}

// Two steps lead to the field: the policy maps the tap index to a sub-effect index and a field
// name, then that sub-effect looks the name up in its instance. A missing policy, description or
// sub-effect gives null.
SoField* KxEffect::findInputField(uint32_t tapIndex) const {
    KxEffectPolicy* policy = getPolicy();
    const KxEffectPolicy::ConnectionDesc* desc =
        policy != nullptr ? policy->getInput(tapIndex) : nullptr;
    if (desc == nullptr) return nullptr;
    KxSubEffect* sub = getSubEffect(desc->subEffectIndex);
    return sub != nullptr ? sub->findInputField(desc->name) : nullptr;
}

SoField* KxEffect::findOutputField(uint32_t tapIndex) const {
    KxEffectPolicy* policy = getPolicy();
    const KxEffectPolicy::ConnectionDesc* desc =
        policy != nullptr ? policy->getOutput(tapIndex) : nullptr;
    if (desc == nullptr) return nullptr;
    KxSubEffect* sub = getSubEffect(desc->subEffectIndex);
    return sub != nullptr ? sub->findOutputField(desc->name) : nullptr;
}

long KxEffect::findInputIndex(const QbString& tapName) const {
    KxEffectPolicy* policy = getPolicy();
    for (uint32_t i = 0; policy != nullptr && i < policy->getNumInputs(); ++i)
        if (policy->getInput(i)->name == tapName) return static_cast<long>(i);
    // An unknown name gives -1, which can't be confused with the pseudo taps at -2 and -3.
    return -1;
}

long KxEffect::findOutputIndex(const QbString& tapName) const {
    KxEffectPolicy* policy = getPolicy();
    for (uint32_t i = 0; policy != nullptr && i < policy->getNumOutputs(); ++i)
        if (policy->getOutput(i)->name == tapName) return static_cast<long>(i);
    return -1;
}

// Inverse of getOutputTapTypeFromIndex for the pseudo taps: TAP_PSEUDO_A becomes -2 and comes back
// as itself. Other types share -1, which maps back to TAP_NONE.
long KxEffect::getTapIndex(TapType type) const {
    if (type == TAP_PSEUDO_A) return -2;
    if (type == TAP_PSEUDO_B) return -3;
    return -1;
}

KxEffect::TapType KxEffect::getOutputTapTypeFromIndex(long index) {
    if (index == -2) return TAP_PSEUDO_A;
    if (index == -3) return TAP_PSEUDO_B;
    return TAP_NONE;
}

// Puts an asset in a slot, or empties it when asset is null. With link equal to 1 the old and new
// assets are told as well; otherwise just the effect's side changes. Slot 0 uses the main link of
// an asset, higher slots the secondary one. Returns 0 for a slot the policy doesn't have.
int KxEffect::setAsset(KxAsset* asset, uint32_t slot, int link) {
    KxEffectPolicy* policy = getPolicy();
    if (policy == nullptr || slot >= policy->getNumAssets()) return 0;
    if (link == 1) {
        KxAsset* previous = getAsset(slot);
        if (previous != nullptr) {
            if (slot == 0)
                previous->unlinkEffect(this);
            else
                previous->unlinkSecondaryEffect(this);
        }
        if (asset != nullptr) {
            if (slot == 0)
                asset->linkEffect(this);
            else
                asset->linkSecondaryEffect(this);
        }
    }
    if (slot < assets.size())
        assets[slot] = asset;
    else {
        // Slots may be filled out of order: with one entry and slot 3, resize pads the list to
        // three with nulls and push_back makes the asset entry 3.
        assets.resize(slot, nullptr);
        assets.push_back(asset);
    }
    const KxEffectPolicy::AssetDesc* desc = policy->getAsset(slot);
    // A negative index marks an asset slot with no sub-effect field to update.
    if (desc->subEffectIndex >= 0) {
        KxSubEffect* sub = getSubEffect(static_cast<uint32_t>(desc->subEffectIndex));
        if (sub != nullptr) sub->setAsset(asset, desc->name);
    }
    return 1;
}

void KxEffect::deleteAsset(uint32_t slot) {
    // Later slots move down by one: erasing slot 1 of three turns slot 2 into slot 1. Use setAsset
    // with null to empty a slot and keep the numbering.
    if (slot < assets.size()) assets.erase(assets.begin() + slot);
}

void KxEffect::removeAssetRef(KxAsset* asset) {
    // Link 0 leaves the asset's own lists alone, and emptying in place keeps the other slot
    // numbers valid.
    for (uint32_t slot = 0; slot < assets.size(); ++slot)
        if (assets[slot] == asset) setAsset(nullptr, slot, 0);
}

void KxEffect::bindEffectObject() {
    if (subEffects.empty() || subEffects.front()->getProto() == nullptr) return;
    auto* object = new KxJwEffectObject(this);
    // The effect's own reference, given back by the next bind, by destroyMe or by the destructor.
    object->ref();
    ZvProtoUse* proto = subEffects.front()->getProto();
    object->setNode(proto);
    proto->setObject(object);
    if (effectObject != nullptr) effectObject->unref();
    effectObject = object;
}

void KxEffect::addSubEffect(KxSubEffect* subEffect) {
    subEffects.push_back(subEffect);
    if (subEffects.size() == 1) bindEffectObject();
}

void KxEffect::insertSubEffect(uint32_t index, KxSubEffect* subEffect) {
    // An index past the end is clamped: 9 in a list of two inserts at 2.
    if (index > subEffects.size()) index = static_cast<uint32_t>(subEffects.size());
    subEffects.insert(subEffects.begin() + index, subEffect);
    if (subEffects.size() == 1) bindEffectObject();
}

void KxEffect::removeSubEffect(KxSubEffect* subEffect) {
    auto it = std::find(subEffects.begin(), subEffects.end(), subEffect);
    if (it == subEffects.end()) return;
    const bool wasFirst = it == subEffects.begin();
    subEffects.erase(it);
    // The removed one keeps its old object; the new first gets its own.
    if (wasFirst && subEffect->getProto() != nullptr) bindEffectObject();
}

KxJwEffectObject* KxEffect::getEffectObject() const {
    if (subEffects.empty() || subEffects.front()->getProto() == nullptr) return nullptr;
    JwObject* object = subEffects.front()->getProto()->getObject();
    // The instance may carry an object of another class, so the type is tested before the cast.
    if (object == nullptr || !object->isOfType(KxJwEffectObject::getClassTypeId())) return nullptr;
    return static_cast<KxJwEffectObject*>(object);
}

void KxEffect::deleteInputWire(KxWire* wire) { removeFirst(inputWires, wire); }
void KxEffect::deleteOutputWire(KxWire* wire) { removeFirst(outputWires, wire); }

void KxEffect::setUpPropertyTable() {
    for (KxSubEffect* sub : subEffects) sub->addPropertiesToTable(getPropertyTable());
}

void KxEffect::updateProperties(KxCPropertySheet* sheet, bool notify) {
    // The pages of an open sheet come with the property sheet itself.
    KxFieldSheetElement::updateProperties(sheet, notify);
}

void KxEffect::destroyMe() {
    // This runs while the sub-effects are still intact, because setAsset also clears their node
    // fields.
    for (uint32_t slot = 0; slot < assets.size(); ++slot) setAsset(nullptr, slot);
    if (effectObject != nullptr) {
        // The object must not lead back to an effect about to go.
        effectObject->setEffect(nullptr);
        effectObject->unref();
        effectObject = nullptr;
    }
    for (auto it = subEffects.rbegin(); it != subEffects.rend(); ++it) (*it)->destroy();
    while (!inputWires.empty()) {
        KxWire* wire = inputWires.back();
        // Taken off the list before the wire is touched, so the loop moves on whatever
        // cleanUpConnections does.
        inputWires.pop_back();
        wire->cleanUpConnections(this);
        // A wire to this effect itself is in the output list too.
        removeFirst(outputWires, wire);
        wire->destroy();
        delete wire;
    }
    while (!outputWires.empty()) {
        KxWire* wire = outputWires.back();
        outputWires.pop_back();
        wire->cleanUpConnections(this);
        wire->destroy();
        delete wire;
    }
}

const char* const KxEffect::STATUS_MODULE = "tarnel";

KxEffect::QueryResult KxEffect::whatsWrong(long& messageId, QbString& moduleName) {
    KxEffectPolicy* policy = getPolicy();
    const uint32_t slots = policy != nullptr ? policy->getNumAssets() : 0;
    // The lowest empty slot decides the message, and slot 0 has one of its own.
    for (uint32_t slot = 0; slot < slots; ++slot)
        if (getAsset(slot) == nullptr) {
            messageId = slot == 0 ? MSG_MAIN_ASSET_MISSING : MSG_ASSET_MISSING;
            moduleName = QbString(STATUS_MODULE);
            return QUERY_ERROR;
        }
    // A policy without asset slots can get here with no main asset, hence the second null test.
    if (!isMouseInitiator() && getAsset(0) != nullptr && isOkToApply(getAsset(0)) == 0) {
        messageId = MSG_NOT_APPLICABLE;
        moduleName = QbString(STATUS_MODULE);
        return QUERY_ERROR;
    }
    return QUERY_OK;
}

KxEffect::QueryResult KxEffect::queryStatus() {
    long scratchId = 0;
    QbString scratchModule;
    return whatsWrong(scratchId, scratchModule);
}

// The order is the one readInstance follows: base data, slot count, one id per slot with -1 for an
// empty one, sub-effect count, sub-effects, generic data. Two slots, the first holding id 12 and
// the second empty, give "2 12 -1 ".
void KxEffect::write(QbString& out) {
    KxFieldSheetElement::write(out);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u ", getNumAssets());
    out += QbString(buffer);
    for (KxAsset* asset : assets) {
        if (asset != nullptr)
            std::snprintf(buffer, sizeof buffer, "%u ", asset->getId()->getIdNum());
        else
            std::snprintf(buffer, sizeof buffer, "-1 ");
        out += QbString(buffer);
    }
    std::snprintf(buffer, sizeof buffer, "%u ", getNumSubEffects());
    out += QbString(buffer);
    for (KxSubEffect* sub : subEffects) sub->write(out);
    writeGenericData(out);
}

namespace {
// A decimal token as a number; false when it is none or out of range.
bool effectRecordNumber(const QbString& token, long long& value) {
    const QbCharString digits(token);
    char* end = nullptr;
    // strtoll saturates on overflow, so a number too long for it still fails the range test below.
    value = std::strtoll(digits, &end, 10);
    return end != static_cast<const char*>(digits) && value >= INT32_MIN && value <= UINT32_MAX;
}
}  // namespace

// Stops with 0 at the first bad item. Sub-effects added up to then stay in the list, where the
// destructor frees them.
int KxEffect::readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                           ZvCullingGroup* cullingGroup, int fileVersion) {
    if (KxFieldSheetElement::readInstance(text, idMap, mgr, cullingGroup, fileVersion) == 0)
        return 0;
    QbString token;
    long long count = 0;
    if (!getToken(text, token, 0) || !effectRecordNumber(token, count) || count < 0) return 0;
    tempAssets = std::make_unique<std::vector<KxAsset*>>();
    bool assetMissing = false;
    auto* assetMgr =
        mgr != nullptr ? dynamic_cast<KxAssetMgrServices*>(mgr->getAssetMgr()) : nullptr;
    for (long long slot = 0; slot < count; ++slot) {
        long long number = 0;
        // The count is checked against the text: each slot needs its token.
        if (!getToken(text, token, 0) || !effectRecordNumber(token, number) || number == 0)
            return 0;
        // Zero was refused above; a negative number is the mark of an empty slot.
        if (number < 0) {
            tempAssets->push_back(nullptr);
            continue;
        }
        const auto key = static_cast<unsigned long>(number);
        if (idMap.isMember(key)) {
            KxElement* element = idMap.get(key);
            if (element == nullptr || !element->isOfType(KxAsset::getClassTypeId())) return 0;
            tempAssets->push_back(static_cast<KxAsset*>(element));
        } else if (slot == 1) {
            // Slot 1 alone may name an asset that isn't in the id map, so the asset manager is
            // asked. A null answer here doesn't count as a missing asset.
            tempAssets->push_back(
                assetMgr != nullptr ? assetMgr->findAsset(static_cast<uint32_t>(number)) : nullptr);
        } else {
            tempAssets->push_back(nullptr);
            assetMissing = true;
        }
    }
    long long subCount = 0;
    if (!getToken(text, token, 0) || !effectRecordNumber(token, subCount) || subCount < 1) return 0;
    for (long long i = 0; i < subCount; ++i) {
        int success = 0;
        KxElement* element =
            createAndReadInstance(text, idMap, success, mgr, cullingGroup, fileVersion);
        if (element == nullptr) return 0;
        // Only a sub-effect may be used as one; anything else in its place
        // is a bad record.
        if (success == 0 || !element->isOfType(KxSubEffect::getClassTypeId()) ||
            static_cast<KxSubEffect*>(element)->getProtoDef() == nullptr) {
            discardRead(idMap, element);
            return 0;
        }
        addSubEffect(static_cast<KxSubEffect*>(element));
    }
    if (reconnect(cullingGroup, fileVersion) == 0) return 0;
    setUpClass();
    KxFieldSheetElement::reconnect(SAVE);
    // addSubEffect can't bind while the first sub-effect has no instance; by now reconnect has
    // supplied one.
    if (effectObject == nullptr) bindEffectObject();
    if (assetMissing)
        for (KxSubEffect* sub : subEffects) {
            // After an unresolved asset, sub-effects inserted in transforms lose their children:
            // deleteValues with 0 and -1 removes everything from the first value on. Other
            // insertion types keep theirs.
            if (sub->getInsertionType() != KxSubEffect::INSERT_IN_XFORMS) continue;
            SoField* children = sub->findFieldByName(QbString("children"));
            if (children != nullptr && children->isOfType(SoMFNode::getClassTypeId()))
                static_cast<SoMFNode*>(children)->deleteValues(0, -1);
        }
    return readGenericData(text, fileVersion) ? 1 : 0;
}

int KxEffect::reconnect(ZvCullingGroup* cullingGroup, int fileVersion) {
    // Instances come first, because a sub-effect may swap its node here and routes made earlier
    // would hang on the old one.
    for (KxSubEffect* sub : subEffects)
        if (sub->reconnect(cullingGroup, fileVersion) == 0) return 0;
    addInternalRoutes();
    addCallbacks();
    return 1;
}

void KxEffect::fixAssetXforms(int fileVersion) {
    // Each filled slot is offered to each sub-effect, and KxSubEffect::fixAssetXforms returns
    // early for insertion types it doesn't concern.
    for (uint32_t slot = 0; slot < assets.size(); ++slot) {
        KxAsset* asset = assets[slot];
        if (asset == nullptr) continue;
        for (KxSubEffect* sub : subEffects)
            sub->fixAssetXforms(static_cast<int>(slot), asset->getProto(), fileVersion);
    }
}
