#include <managers/KxAssetMgr.h>
#include <selection/KxShowAllCmd.h>

#include "KxSelectionLookup.h"

KxShowAllCmd::KxShowAllCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    kxsel::setNames(this, 23);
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
