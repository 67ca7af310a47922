#include <framework/KxAsset.h>
#include <framework/KxGroupAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxSelectionMgr.h>
#include <selection/KxShowHideCmds.h>

#include "KxSelectionLookup.h"

namespace {
KxBasicGroupAsset* asShowGroup(KxAsset* asset) {
    return asset != nullptr && asset->isOfType(KxBasicGroupAsset::getClassTypeId())
               ? static_cast<KxBasicGroupAsset*>(asset)
               : nullptr;
}

void appendLeafIds(KxBasicGroupAsset* group, std::vector<KxElementId>& ids) {
    for (KxAsset* member : group->getAssetList()) {
        if (KxBasicGroupAsset* inner = asShowGroup(member))
            appendLeafIds(inner, ids);
        else
            ids.push_back(*member->getId());
    }
}

void setShowHideNames(KxCmd* cmd, unsigned int menuId) {
    cmd->setLocalName(QbString(kxsel::moduleName), menuId);
    cmd->setToolTip(QbString(kxsel::moduleName), menuId + 1);
}
}  // namespace

// ---- KxHideAssetCommand -----------------------------------------------------

KxHideAssetCommand::KxHideAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    setShowHideNames(this, 21);
}

const QbString& KxHideAssetCommand::doGetType() {
    static const QbString name("KxHideAssetCommand");
    return name;
}

bool KxHideAssetCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxHideAssetCommand::clone() const { return new KxHideAssetCommand(*this); }

QbCmd::Result KxHideAssetCommand::doExecute() {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    if (assets == nullptr) return Failed;
    assets->hideSelectedAssets();
    return Executed;
}

QbCmd::Result KxHideAssetCommand::doUnexecute() {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    if (assets == nullptr) return Failed;
    assets->showSelectedAssets();
    return Unexecuted;
}

// ---- KxHideUnselectedAssetsCmd ----------------------------------------------

KxHideUnselectedAssetsCmd::KxHideUnselectedAssetsCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    setShowHideNames(this, 38);
}

KxHideUnselectedAssetsCmd::KxHideUnselectedAssetsCmd(const KxHideUnselectedAssetsCmd& other)
    : KxCmd(other) {}

const QbString& KxHideUnselectedAssetsCmd::doGetType() {
    static const QbString name("KxHideUnselectedAssetsCmd");
    return name;
}

bool KxHideUnselectedAssetsCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxHideUnselectedAssetsCmd::clone() const { return new KxHideUnselectedAssetsCmd(*this); }

QbCmd::Result KxHideUnselectedAssetsCmd::doExecute() {
    if (redoPending) return doRedo();
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    KxSelectionMgr* selection = kxsel::selectionMgr(getMetaMgr());
    if (assets == nullptr || selection == nullptr) return Failed;
    hidden.clear();
    if (const std::vector<KxAsset*>* list = assets->getAssetList()) {
        // A copy: hiding must not be able to disturb the walk.
        const std::vector<KxAsset*> topLevel = *list;
        for (KxAsset* asset : topLevel) {
            if (selection->elementIsSelected(asset->getId())) continue;
            assets->hideAsset(asset);
            hidden.push_back(asset);
        }
    }
    return Executed;
}

QbCmd::Result KxHideUnselectedAssetsCmd::doUnexecute() {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    if (assets == nullptr) return Failed;
    for (KxAsset* asset : hidden) assets->showAsset(asset);
    redoPending = true;
    return Unexecuted;
}

QbCmd::Result KxHideUnselectedAssetsCmd::doRedo() {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    if (assets == nullptr) return Failed;
    for (KxAsset* asset : hidden) assets->hideAsset(asset);
    redoPending = false;
    return Executed;
}

// ---- KxShowAllCmd -----------------------------------------------------------

KxShowAllCmd::KxShowAllCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setShowHideNames(this, 23);
}

KxShowAllCmd::KxShowAllCmd(const KxShowAllCmd& other) : KxCmd(other) {}

const QbString& KxShowAllCmd::doGetType() {
    static const QbString name("KxShowAllCmd");
    return name;
}

bool KxShowAllCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxShowAllCmd::clone() const { return new KxShowAllCmd(*this); }

QbCmd::Result KxShowAllCmd::doExecute() {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    if (assets == nullptr) return Failed;
    shown.clear();
    assets->showHiddenAssets(shown);
    return Executed;
}

QbCmd::Result KxShowAllCmd::doUnexecute() {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    if (assets == nullptr) return Failed;
    assets->restoreHiddenAssets(shown);
    shown.clear();
    return Unexecuted;
}

// ---- KxShowAssetCommand -----------------------------------------------------

KxShowAssetCommand::KxShowAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    setShowHideNames(this, 40);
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
    if (KxBasicGroupAsset* group = asShowGroup(asset)) {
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
    if (asShowGroup(asset) != nullptr) {
        for (const KxElementId& elemId : leafIds)
            if (KxAsset* leaf = assets->findAsset(&elemId)) assets->hideAsset(leaf);
    } else {
        assets->hideAsset(asset);
    }
    return Unexecuted;
}
