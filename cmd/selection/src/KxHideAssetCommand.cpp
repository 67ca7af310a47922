/*
 * Hides the selected assets and shows them again on undo. The command keeps no list of its own:
 * both directions leave the choice of assets to the asset manager, and without that manager they
 * return Failed.
 */
#include <managers/KxAssetMgr.h>
#include <selection/KxHideAssetCommand.h>

#include "KxSelectionLookup.h"

KxHideAssetCommand::KxHideAssetCommand(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    kxsel::setNames(this, 21);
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
    // Relies on the asset manager to know which assets to show, as nothing was recorded here.
    assets->showSelectedAssets();
    return Unexecuted;
}
