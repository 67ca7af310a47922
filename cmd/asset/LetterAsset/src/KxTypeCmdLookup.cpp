/*
 * Guarded lookups and small setters that commands share. Each manager comes from the KxMetaMgr
 * through a dynamic_cast, so a null KxMetaMgr or a manager of another class ends as null, and
 * findLetter and refreshProperties test for that before they call on.
 */
#include <LetterAsset/KxLetterAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>

#include "KxTypeCmdLookup.h"

namespace kxtype {

const char* const moduleName = "LetterAsset";

KxAssetMgr* assetMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}

KxCmdMgr* cmdMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
}

KxLetterAsset* findLetter(KxMetaMgr* meta, const KxElementId& id) {
    KxAssetMgr* assets = assetMgr(meta);
    // The id is checked before the manager is asked. An asset of another class also ends as null,
    // through the cast below.
    KxAsset* asset = assets != nullptr && id.isValid() ? assets->findAsset(&id) : nullptr;
    return dynamic_cast<KxLetterAsset*>(asset);
}

void refreshProperties(KxMetaMgr* meta, KxSelectableElement* element) {
    auto* properties = meta != nullptr
                           ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr())
                           : nullptr;
    if (properties != nullptr && element != nullptr) properties->updateProperties(element);
}

void setAdjustDepths(KxMetaMgr* meta, bool on) {
    if (KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr) doc->setAdjustDepths(on);
}

// Unlike the lookups above, this dereferences cmd unchecked, so callers must pass a real command.
void setNames(KxCmd* cmd, unsigned int localNameId, unsigned int toolTipId) {
    cmd->setLocalName(QbString(moduleName), localNameId);
    cmd->setToolTip(QbString(moduleName), toolTipId);
}

KxElementId invalidId() {
    KxElementId elemId(KxElementId::mygInvalidID);
    elemId.makeInvalid();
    return elemId;
}

// Copies the id, so the asset must have one.
KxElementId idOf(const KxAsset& asset) { return *asset.getId(); }

}  // namespace kxtype
