#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>

#include "KxSelectionLookup.h"

namespace kxsel {

const char* const moduleName = "selection";

KxAssetMgr* assetMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}

KxEffectMgr* effectMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
}

KxSelectionMgr* selectionMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

KxSubSelectionMgr* subSelectionMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSubSelectionMgr*>(meta->getSubSelectionMgr()) : nullptr;
}

void refreshProperties(KxMetaMgr* meta, KxSelectableElement* element) {
    auto* properties = meta != nullptr
                           ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr())
                           : nullptr;
    if (properties != nullptr && element != nullptr) properties->updateProperties(element);
}

KxAsset* findAsset(KxMetaMgr* meta, const KxElementId& id) {
    KxAssetMgr* assets = assetMgr(meta);
    return assets != nullptr && id.isValid() ? assets->findAsset(&id) : nullptr;
}

KxEffect* findEffect(KxMetaMgr* meta, const KxElementId& id) {
    KxEffectMgr* effects = effectMgr(meta);
    return effects != nullptr && id.isValid() ? effects->findEffect(&id) : nullptr;
}

KxBasicGroupAsset* asGroup(KxAsset* asset) {
    return asset != nullptr && asset->isOfType(KxBasicGroupAsset::getClassTypeId())
               ? static_cast<KxBasicGroupAsset*>(asset)
               : nullptr;
}

KxElementId idOf(const KxElement* element) {
    return element != nullptr ? *element->getId() : invalidId();
}

void copyId(KxElementId& target, const KxElementId* source) {
    if (source != nullptr) target = *source;
}

void setNames(KxCmd* cmd, unsigned int menuId) {
    cmd->setLocalName(QbString(moduleName), menuId);
    cmd->setToolTip(QbString(moduleName), menuId + 1);
}

KxElementId invalidId() {
    KxElementId elemId(KxElementId::mygInvalidID);
    elemId.makeInvalid();
    return elemId;
}

QbString loadText(unsigned int elemId) {
    QbString text;
    KxResourceMgr::loadString(QbString(moduleName), elemId, text);
    return text;
}

}  // namespace kxsel
