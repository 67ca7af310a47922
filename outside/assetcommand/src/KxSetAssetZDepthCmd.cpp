/*
 * Moves one asset's translation by a stored amount as an undoable command. The asset is held by
 * id, and doExecute and doUnexecute each look it up again through findMovable, so an asset gone in
 * between makes them answer Failed. A run keeps the old position in before and undo writes it
 * back; both announce the move only after the new position is set.
 */
#include <assetcommand/KxSetAssetZDepthCmd.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <scenecore/ZvTransform.h>

#include <new>

namespace {
KxAssetMgr* zDepthAssetMgrOf(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}
}  // namespace

KxSetAssetZDepthCmd::KxSetAssetZDepthCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    assetId.makeInvalid();
}

// before is left out, as doExecute fills it when the copy runs.
KxSetAssetZDepthCmd::KxSetAssetZDepthCmd(const KxSetAssetZDepthCmd& other)
    : KxCmd(other), assetId(other.assetId), amount(other.amount) {}

const QbString& KxSetAssetZDepthCmd::doGetType() {
    static const QbString name("KxSetAssetZDepthCmd");
    return name;
}

bool KxSetAssetZDepthCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetAssetZDepthCmd::clone() const { return new (std::nothrow) KxSetAssetZDepthCmd(*this); }

void KxSetAssetZDepthCmd::setAsset(const KxAsset* asset) {
    // A null asset, or one without an id, leaves the id set earlier in place.
    if (asset != nullptr && asset->getId() != nullptr) assetId = *asset->getId();
}

KxAsset* KxSetAssetZDepthCmd::findMovable() const {
    KxAssetMgr* assets = zDepthAssetMgrOf(getMetaMgr());
    if (assets == nullptr || !assetId.isValid()) return nullptr;
    KxAsset* asset = assets->findAsset(&assetId);
    return asset != nullptr && asset->getTransform() != nullptr ? asset : nullptr;
}

void KxSetAssetZDepthCmd::announce(KxAsset* asset) const {
    if (KxAssetMgr* assets = zDepthAssetMgrOf(getMetaMgr()))
        assets->invokeDepthChangedCallbacks(asset);
}

QbCmd::Result KxSetAssetZDepthCmd::doExecute() {
    KxAsset* asset = findMovable();
    if (asset == nullptr) return Failed;
    ZvTransform* transform = asset->getTransform();
    before = transform->translation.getValue();
    // With z 3 and amount -0.005 the asset goes to 2.995; undo writes back the stored 3 instead of
    // subtracting, so no rounding error stays.
    transform->translation.setValue(before + amount);
    announce(asset);
    return Executed;
}

QbCmd::Result KxSetAssetZDepthCmd::doUnexecute() {
    KxAsset* asset = findMovable();
    if (asset == nullptr) return Failed;
    asset->getTransform()->translation.setValue(before);
    announce(asset);
    return Unexecuted;
}
