/*
 * Hides the listed assets that are not selected and remembers them, so that undo and redo act on
 * exactly the same ones. The first execute fills the list, undo shows its members and sets
 * redoPending, and the next execute then goes to doRedo.
 */
#include <framework/KxAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxSelectionMgr.h>
#include <selection/KxHideUnselectedAssetsCmd.h>

#include "KxSelectionLookup.h"

KxHideUnselectedAssetsCmd::KxHideUnselectedAssetsCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    kxsel::setNames(this, 38);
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
    // A redo must not consult the selection again, since it may have changed since the first run.
    if (redoPending) return doRedo();
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    KxSelectionMgr* selection = kxsel::selectionMgr(getMetaMgr());
    if (assets == nullptr || selection == nullptr) return Failed;
    hidden.clear();
    if (const std::vector<KxAsset*>* list = assets->getAssetList()) {
        // A copy: hiding must not be able to disturb the walk.
        const std::vector<KxAsset*> topLevel = *list;
        for (KxAsset* asset : topLevel) {
            // Only assets hidden here are recorded: with three listed and one selected, two are
            // hidden and undo shows those two.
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
    // The list is kept, because doRedo hides the same assets from it.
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
