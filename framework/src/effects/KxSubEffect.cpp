/*
 * Manages the proto instance behind one part of an effect: making it, exposing its fields, naming
 * it and finding it again after loading. The definition's interface fills the policy, while the
 * instance's fields fill the property table and take asset nodes. write names the instance by its
 * current id; reconnect searches the scene for the name built from the original id and swaps in a
 * fresh instance of the definition. Until genVrml, setProto or reconnect has supplied an instance,
 * the methods that work on its fields have nothing to act on.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>

#include <cstdio>
#include <cstring>

KX_ELEMENT_SOURCE(KxSubEffect, KxElement, nullptr);

KxSubEffect::KxSubEffect(KxMetaMgr* mgr) : KxElement(mgr, KxSubEffect::getClassTypeId()) {}

KxSubEffect::~KxSubEffect() { setProto(nullptr); }

ZvProtoDef* KxSubEffect::loadProtoDef(const QbString& fileName, const QbString& protoName) {
    return KxLoadProtoDef(fileName, protoName);
}

void KxSubEffect::setProto(ZvProtoUse* proto) {
    // Taking the new reference first keeps the node alive when proto is already the current
    // instance.
    if (proto != nullptr) proto->ref();
    if (instance != nullptr) instance->unref();
    instance = proto;
}

bool KxSubEffect::genVrml() {
    ZvProtoDef* definition = getProtoDef();
    // Without a definition the current instance stays in place.
    if (definition == nullptr) return false;
    setProto(new ZvProtoUse(definition));
    return true;
}

SoField* KxSubEffect::findFieldByName(const QbString& fieldName) const {
    return KxElement::findFieldByName(fieldName, instance);
}

bool KxSubEffect::isAssetSlotName(const char* fieldName) {
    // A leading underscore keeps a node field from becoming an asset slot.
    return fieldName != nullptr && fieldName[0] != '_';
}

void KxSubEffect::setAsset(KxAsset* asset, const QbString& slotName) {
    SoField* field = findFieldByName(slotName);
    // A name the instance lacks, or a field that isn't a single node, is ignored. A null asset
    // clears the field.
    if (field == nullptr || !field->isOfType(SoSFNode::getClassTypeId())) return;
    static_cast<SoSFNode*>(field)->setValue(asset != nullptr ? asset->getProto() : nullptr);
}

void KxSubEffect::addPropertiesToTable(KxPropertyTable& properties) {
    if (instance == nullptr) return;
    const SoFieldData* data = instance->getFieldData();
    for (int i = 0; data != nullptr && i < data->getNumFields(); ++i) {
        SoField* field = data->getField(instance, i);
        const ZvNode::FieldAccess access = instance->getFieldAccess(field);
        // Events store no value to edit, so they are left out, as are the asset slots below, which
        // setAsset fills.
        if (access != ZvNode::FIELD && access != ZvNode::EXPOSED_FIELD) continue;
        const char* fieldName = data->getFieldName(i).getString();
        if (field->isOfType(SoSFNode::getClassTypeId()) && isAssetSlotName(fieldName)) continue;
        properties.addEntry(QbString(fieldName), field);
    }
}

// The index is this sub-effect's position in its effect, stored with the taps and slots so that
// KxEffect can find the field again. Taps follow the order of the interface: an EVENT_IN, an
// exposed field and an EVENT_OUT give two inputs and two outputs.
void KxSubEffect::addInterfaceToPolicy(KxEffectPolicy& policy, int index) {
    ZvProtoDef* definition = getProtoDef();
    if (definition == nullptr || index < 0) return;
    const auto tapIndex = static_cast<uint32_t>(index);
    const SoFieldData* data = definition->getFieldData();
    for (int i = 0; i < data->getNumFields(); ++i) {
        const char* fieldName = data->getFieldName(i).getString();
        const SoField* field = data->getField(definition, i);
        const SoType type = field->getTypeId();
        switch (definition->getInterfaceAccess(i)) {
            case ZvNode::EVENT_IN:
                policy.addInput(fieldName, tapIndex, type, KxEffectPolicy::APPEND);
                break;
            case ZvNode::EVENT_OUT:
                policy.addOutput(fieldName, tapIndex, type, KxEffectPolicy::APPEND);
                break;
            case ZvNode::EXPOSED_FIELD:
                policy.addInput(fieldName, tapIndex, type, KxEffectPolicy::APPEND);
                policy.addOutput(fieldName, tapIndex, type, KxEffectPolicy::APPEND);
                break;
            case ZvNode::FIELD:
                if (type == SoSFNode::getClassTypeId() ||
                    field->isOfType(SoSFNode::getClassTypeId()))
                    if (isAssetSlotName(fieldName))
                        policy.addAsset(fieldName, index, KxAsset::getClassTypeId());
                break;
            default: break;
        }
    }
}

QbString KxSubEffect::getSceneName() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "SUBEFFECT%u", getOrigId());
    return QbString(buffer);
}

void KxSubEffect::write(QbString& out) {
    if (instance != nullptr) {
        char buffer[32];
        // Uses the current id, whereas getSceneName uses the original one, the form reconnect
        // searches for.
        std::snprintf(buffer, sizeof buffer, "SUBEFFECT%u", getId()->getIdNum());
        instance->setName(SbName(buffer));
    }
    KxElement::write(out);
}

int KxSubEffect::reconnect(SoNode* cullingGroup, int fileVersion) {
    // An instance already in place needs no search. Otherwise a scene and a non-zero original id
    // are required.
    if (instance != nullptr) return 1;
    if (cullingGroup == nullptr || getOrigId() == 0) return 0;
    const QbCharString sceneName(getSceneName());
    ZvSearchAction search;
    search.setName(SbName(static_cast<const char*>(sceneName)));
    search.setFind(SoSearchAction::FIND_NAME);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    // Sub-effect instances sit in node fields of asset instances too.
    search.setTraversingNodesInFields(TRUE);
    search.apply(cullingGroup);
    SoPath* path = search.getPath();
    // The found node may sit below the path's visible part: use the full length.
    const int length = path != nullptr ? path->getFullLength() : 0;
    // Both the node and its parent are needed, so a match on the group itself isn't enough.
    if (length < 2) return 0;
    SoNode* found = path->getNode(length - 1);
    if (!found->isOfType(ZvProtoUse::getClassTypeId())) return 0;
    path->ref();
    SoNode* parent = path->getNode(length - 2);
    // An instance inside another instance belongs to the outer one.
    if (length >= 3 && path->getNode(length - 3)->isOfType(ZvProtoUse::getClassTypeId()))
        parent = path->getNode(length - 3);
    setProto(static_cast<ZvProtoUse*>(found));
    // replaceProto makes setProto drop its reference to this node, which redirectNode still needs
    // afterwards.
    found->ref();
    replaceProto(parent, fileVersion);
    // The fresh instance takes the old one's place wherever the scene
    // holds it: a link of an asset's chain sits in a transform, and
    // other nodes may name it.
    if (instance != nullptr && instance != found) redirectNode(cullingGroup, found, instance);
    found->unref();
    path->unref();
    return instance != nullptr ? 1 : 0;
}

void KxSubEffect::replaceProto(SoNode* parent, int) {
    ZvProtoDef* definition = getProtoDef();
    if (definition == nullptr || instance == nullptr) return;
    ZvProtoUse* old = instance;
    // Held through the swap, because the list edits and setProto may give up the last references
    // while old is still being compared.
    old->ref();
    auto* fresh = new ZvProtoUse(definition);
    fresh->ref();
    // Field values are carried over before the fresh instance enters the scene.
    copyProtoFields(old, fresh);
    SoField* children = KxElement::findFieldByName(QbString("children"), parent);
    if (children != nullptr && children->isOfType(SoMFNode::getClassTypeId())) {
        auto* list = static_cast<SoMFNode*>(children);
        // The whole list is walked, as the old instance may stand in it more than once.
        for (int i = 0; i < list->getNum(); ++i)
            if ((*list)[i] == old) list->set1Value(i, fresh);
    }
    setProto(fresh);
    // setProto has taken its own reference, so the local one can go.
    fresh->unref();
    old->unref();
}

// Puts this instance into an asset's xforms wherever a node bears the scene name: with original id
// 7, an entry named SUBEFFECT7 is replaced by the instance. Entries with other names stay as they
// are.
void KxSubEffect::fixAssetXforms(int, ZvProtoUse* assetInstance, int) {
    if (getInsertionType() != INSERT_IN_XFORMS || instance == nullptr) return;
    SoField* xforms = KxElement::findFieldByName(QbString("xforms"), assetInstance);
    if (xforms == nullptr || !xforms->isOfType(SoMFNode::getClassTypeId())) return;
    const QbCharString wanted(getSceneName());
    auto* list = static_cast<SoMFNode*>(xforms);
    for (int i = 0; i < list->getNum(); ++i) {
        SoNode* node = (*list)[i];
        if (node != nullptr && std::strcmp(node->getName().getString(), wanted) == 0)
            list->set1Value(i, instance);
    }
}
