#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxSubEffect.h>
#include <framework/KxWire.h>
#include <scenecore/ZvProtoUse.h>

#include <algorithm>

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
    for (KxSubEffect* sub : subEffects) delete sub;
    subEffects.clear();
    assets.clear();
    inputWires.clear();
    outputWires.clear();
}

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
    return -1;
}

long KxEffect::findOutputIndex(const QbString& tapName) const {
    KxEffectPolicy* policy = getPolicy();
    for (uint32_t i = 0; policy != nullptr && i < policy->getNumOutputs(); ++i)
        if (policy->getOutput(i)->name == tapName) return static_cast<long>(i);
    return -1;
}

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
        assets.resize(slot, nullptr);
        assets.push_back(asset);
    }
    const KxEffectPolicy::AssetDesc* desc = policy->getAsset(slot);
    if (desc->subEffectIndex >= 0) {
        KxSubEffect* sub = getSubEffect(static_cast<uint32_t>(desc->subEffectIndex));
        if (sub != nullptr) sub->setAsset(asset, desc->name);
    }
    return 1;
}

void KxEffect::deleteAsset(uint32_t slot) {
    if (slot < assets.size()) assets.erase(assets.begin() + slot);
}

void KxEffect::removeAssetRef(KxAsset* asset) {
    for (uint32_t slot = 0; slot < assets.size(); ++slot)
        if (assets[slot] == asset) setAsset(nullptr, slot, 0);
}

void KxEffect::bindEffectObject() {
    if (subEffects.empty() || subEffects.front()->getProto() == nullptr) return;
    auto* object = new KxJwEffectObject(this);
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
