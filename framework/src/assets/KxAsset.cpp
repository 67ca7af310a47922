/*
 * Keeps an asset's scene nodes, property table, capability bits and effect lists in step. genVrml
 * builds a chain of transform, scale transform and proto instance, and protoHasBeenSet then ties
 * the instance to the asset and fills the property table from its fields. Because the table points
 * into the instance, replaceProto must be followed by protoHasBeenSet, as reconnect does. Nodes
 * are held by reference count, while effects are plain pointers that the asset does not own.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxJwAssetObject.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>

KX_ELEMENT_SOURCE(KxAsset, KxFieldSheetElement, nullptr);

const QbCallbackID KxAsset::PATH_CHANGED_CB(QbString("PATH_CHANGED_CB"));

namespace {
// The capability bit behind each attribute; -1 where none is.
int assetCapabilityBit(int attribute) {
    // Indexed by attribute: 4 gives bit 3 and 24 gives bit 15, while 23 has no bit, so okToSet
    // returns 0 for it and setAttributeSettable ignores it.
    static constexpr int bits[25] = {7,  8,  9,  10, 3,  4,  5,  6,  11, 12, 13, 14, 16,
                                     17, 18, 19, 20, 21, 22, 23, 24, 25, 26, -1, 15};
    if (attribute < 0 || attribute > 24) return -1;
    return bits[attribute];
}

template <class Node>
void replaceRef(Node*& slot, Node* node) {
    // The new node is referenced before the old one is released, so passing the node already in
    // the slot cannot destroy it.
    if (node != nullptr) node->ref();
    if (slot != nullptr) slot->unref();
    slot = node;
}

void linkInto(std::vector<KxEffect*>& list, KxEffect* effect) {
    // Linking twice leaves one entry, so a single unlink is enough to remove an effect.
    if (std::find(list.begin(), list.end(), effect) == list.end()) list.push_back(effect);
}

void unlinkFrom(std::vector<KxEffect*>& list, KxEffect* effect) {
    auto it = std::find(list.begin(), list.end(), effect);
    if (it != list.end()) list.erase(it);
}
}  // namespace

KxAsset::KxAsset(KxMetaMgr* mgr) : KxFieldSheetElement(mgr, KxAsset::getClassTypeId()) {}

KxAsset::~KxAsset() {
    for (ZvProtoUse*& sensor : sensors) replaceRef(sensor, static_cast<ZvProtoUse*>(nullptr));
    // The instance's "xforms" holds the transforms above the instance; once
    // the asset goes nothing else would let that loop go.
    SoField* xforms = findFieldByName(QbString("xforms"), instance);
    // This must come before setSceneNodes, which drops the asset's hold on the instance.
    if (xforms != nullptr && xforms->isOfType(SoMFNode::getClassTypeId()))
        static_cast<SoMFNode*>(xforms)->deleteValues(0);
    setSceneNodes(nullptr, nullptr, nullptr);
    // This list still holds references if the asset goes between setXformsAside and putXformsBack.
    for (SoNode* node : xformsWhileWriting)
        if (node != nullptr) node->unref();
    effects.clear();
    secondaryEffects.clear();
}

// Passing null releases that node and leaves the slot empty, which is how the destructor lets go
// of all three.
void KxAsset::setSceneNodes(ZvTransform* xf, ZvTransform* scaleXf, ZvProtoUse* proto) {
    replaceRef(transform, xf);
    replaceRef(scaleTransform, scaleXf);
    replaceRef(instance, proto);
}

void KxAsset::genVrml() {
    ZvProtoDef* definition = getProtoDef();
    // Without a definition there is nothing to build.
    if (definition == nullptr) return;
    auto* xf = new ZvTransform;
    auto* scaleXf = new ZvTransform;
    auto* proto = new ZvProtoUse(definition);
    // New nodes start with no references, so the asset takes its hold before they are linked
    // together.
    setSceneNodes(xf, scaleXf, proto);
    transform->addChild(scaleTransform);
    scaleTransform->addChild(instance);
    protoHasBeenSet();
}

void KxAsset::protoHasBeenSet() {
    if (instance != nullptr) {
        auto* object = new KxJwAssetObject(this);
        // The temporary reference keeps the object alive through both calls; after that it lives
        // by whatever hold the instance takes.
        object->ref();
        object->setNode(instance);
        instance->setObject(object);
        object->unref();
    }
    setUpPropertyTable();
}

void KxAsset::setUpPropertyTable() {
    if (instance != nullptr) {
        const SoFieldData* data = instance->getFieldData();
        for (int i = 0; data != nullptr && i < data->getNumFields(); ++i) {
            SoField* field = data->getField(instance, i);
            const ZvNode::FieldAccess access = instance->getFieldAccess(field);
            // Plain and exposed fields carry values that can be edited; the node's events are left
            // out of the table.
            if (access != ZvNode::FIELD && access != ZvNode::EXPOSED_FIELD) continue;
            getPropertyTable().addEntry(QbString(data->getFieldName(i).getString()), field);
        }
    }
    // Old bits are cleared first, so a capability that updateCapabilities does not grant again is
    // lost.
    capabilities &= ~kCapabilityMask;
    updateCapabilities();
}

void KxAsset::updateProperties(KxCPropertySheet* sheet, bool notify) {
    // The pages of an open sheet come with the property sheet itself.
    KxFieldSheetElement::updateProperties(sheet, notify);
}

int KxAsset::okToSet(Attributes attribute) const {
    const int bit = assetCapabilityBit(attribute);
    if (bit < 0) return 0;
    // For attribute 4 the bit is 3, so capabilities of 8 gives 1 and capabilities of 16 gives 0.
    return static_cast<int>((capabilities >> bit) & 1u);
}

void KxAsset::setAttributeSettable(int attribute, bool settable) {
    const int bit = assetCapabilityBit(attribute);
    if (bit < 0) return;
    if (settable)
        capabilities |= 1u << bit;
    else
        capabilities &= ~(1u << bit);
}

void KxAsset::setVisibility(int) { callCallbacks(ELEMENT_CHANGED_CB, this); }

// Listeners receive the group whose membership changed as the callback data, not this asset.
void KxAsset::PathChanged(KxAsset* group) { callCallbacks(PATH_CHANGED_CB, group); }

void KxAsset::linkEffect(KxEffect* effect) { linkInto(effects, effect); }
void KxAsset::unlinkEffect(KxEffect* effect) { unlinkFrom(effects, effect); }
void KxAsset::linkSecondaryEffect(KxEffect* effect) { linkInto(secondaryEffects, effect); }
void KxAsset::unlinkSecondaryEffect(KxEffect* effect) { unlinkFrom(secondaryEffects, effect); }

void KxAsset::destroyMe() {
    // removeAssetRef leaves the lists alone, so walking copies is only for safety.
    const std::vector<KxEffect*> main(effects);
    for (auto it = main.rbegin(); it != main.rend(); ++it) (*it)->removeAssetRef(this);
    const std::vector<KxEffect*> secondary(secondaryEffects);
    for (auto it = secondary.rbegin(); it != secondary.rend(); ++it) (*it)->removeAssetRef(this);
}

// Swaps the instance for a new one made from the current definition, keeping its field values,
// name and place under the parent. Without a definition the instance is dropped, so callers must
// check for null afterwards.
void KxAsset::replaceProto(ZvBaseGroup* parent, long fileVersion) {
    ZvProtoDef* definition = getProtoDef();
    if (definition == nullptr) {
        replaceRef(instance, static_cast<ZvProtoUse*>(nullptr));
        return;
    }
    ZvProtoUse* old = instance;
    if (old == nullptr) return;
    // This extra hold keeps the old node alive after the parent and the asset's slot have both let
    // it go.
    old->ref();
    auto* fresh = new ZvProtoUse(definition);
    fresh->ref();
    // Fields are copied before fixAllReferences, which walks the "assets" list of the new
    // instance.
    copyProtoFields(old, fresh);
    if (old->getName().getLength() != 0) fresh->setName(old->getName());
    // This has to run while the instance slot still holds the old node, because fixAllReferences
    // reads the old node from there.
    fixAllReferences(fresh, fileVersion);
    if (parent != nullptr && parent->findChild(old) >= 0) parent->replaceChild(old, fresh);
    replaceRef(instance, fresh);
    fresh->unref();
    old->unref();
}

// Repairs links in both directions: the enclosing group's "assets" list gets the new instance,
// then the members' "parent" fields are pointed at it.
void KxAsset::fixAllReferences(ZvProtoUse* newInstance, long) {
    ZvProtoUse* old = instance;
    SoField* parentField = findFieldByName(QbString("parent"), old);
    if (parentField != nullptr && parentField->isOfType(SoSFNode::getClassTypeId())) {
        SoNode* group = static_cast<SoSFNode*>(parentField)->getValue();
        SoField* assets = findFieldByName(QbString("assets"), group);
        if (assets != nullptr && assets->isOfType(SoMFNode::getClassTypeId())) {
            auto* list = static_cast<SoMFNode*>(assets);
            for (int i = 0; i < list->getNum(); ++i)
                if ((*list)[i] == old) list->set1Value(i, newInstance);
        }
    }
    // An asset without an "assets" list is not a group, so it has no members to repair.
    SoField* members = findFieldByName(QbString("assets"), newInstance);
    if (members == nullptr || !members->isOfType(SoMFNode::getClassTypeId())) return;
    auto* list = static_cast<SoMFNode*>(members);
    for (int i = 0; i < list->getNum(); ++i) {
        SoField* memberParent = findFieldByName(QbString("parent"), (*list)[i]);
        if (memberParent != nullptr && memberParent->isOfType(SoSFNode::getClassTypeId()))
            static_cast<SoSFNode*>(memberParent)->setValue(newInstance);
    }
}
