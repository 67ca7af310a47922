#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <managers/KxAssetMgr.h>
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
    return meta != nullptr ? dynamic_cast<KxSubSelectionMgr*>(meta->getSubSelectionMgr())
                           : nullptr;
}

void refreshProperties(KxMetaMgr* meta, KxSelectableElement* element) {
    auto* properties =
        meta != nullptr ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr()) : nullptr;
    if (properties != nullptr && element != nullptr) properties->updateProperties(element);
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
