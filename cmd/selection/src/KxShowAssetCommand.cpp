#include <framework/KxAsset.h>
#include <framework/KxGroupAsset.h>
#include <managers/KxAssetMgr.h>
#include <selection/KxShowAssetCommand.h>

#include "KxSelectionLookup.h"

#include <vector>

namespace {
void appendLeafIds(KxBasicGroupAsset* group, std::vector<KxElementId>& ids) {
    for (KxAsset* member : group->getAssetList()) {
        if (KxBasicGroupAsset* inner = kxsel::asGroup(member))
            appendLeafIds(inner, ids);
        else
            ids.push_back(*member->getId());
    }
}
}  // namespace

KxShowAssetCommand::KxShowAssetCommand(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    kxsel::setNames(this, 40);
}

// A copy names no asset until it is given one.
KxShowAssetCommand::KxShowAssetCommand(const KxShowAssetCommand& other) : KxCmd(other) {}

const QbString& KxShowAssetCommand::doGetType() {
    static const QbString name("KxShowAssetCommand");
    return name;
}

bool KxShowAssetCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxShowAssetCommand::clone() const { return new KxShowAssetCommand(*this); }

void KxShowAssetCommand::setAssetId(const KxElementId* elemId) {
    if (elemId != nullptr) assetId = *elemId;
}

QbCmd::Result KxShowAssetCommand::doExecute() {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    KxAsset* asset = assets != nullptr ? assets->findAsset(&assetId) : nullptr;
    if (asset == nullptr) return Failed;
    if (KxBasicGroupAsset* group = kxsel::asGroup(asset)) {
        leafIds.clear();
        appendLeafIds(group, leafIds);
    }
    assets->showAsset(asset);
    return Executed;
}

QbCmd::Result KxShowAssetCommand::doUnexecute() {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    KxAsset* asset = assets != nullptr ? assets->findAsset(&assetId) : nullptr;
    if (asset == nullptr) return Failed;
    if (kxsel::asGroup(asset) != nullptr) {
        for (const KxElementId& elemId : leafIds)
            if (KxAsset* leaf = assets->findAsset(&elemId)) assets->hideAsset(leaf);
    } else {
        assets->hideAsset(asset);
    }
    return Unexecuted;
}
