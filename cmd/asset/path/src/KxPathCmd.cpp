/*
 * Finds the path a command works on and passes changes on to the asset, properties and motion
 * managers. Path commands hold an element id instead of a pointer, and the path is looked up
 * whenever findPath is called. Each notification does nothing when its manager cannot be reached.
 */
#include <framework/KxAssetMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMotionMgrServices.h>
#include <framework/KxPropertiesMgrServices.h>
#include <path/KxPathAsset.h>
#include <path/KxPathCmd.h>

KxPathCmd::KxPathCmd(const QbString& name, KxMetaMgr* meta, unsigned int nameId, unsigned int tipId)
    : KxCmd(name, meta) {
    pathId.makeInvalid();
    setLocalName(QbString("path"), nameId);
    setToolTip(QbString(tipId != 0 ? "path" : ""), tipId);
}

// Null is ignored and keeps the id set before; until a valid id is set, findPath returns null.
void KxPathCmd::setPathId(const KxElementId* newId) {
    if (newId != nullptr) pathId = *newId;
}

KxPathAsset* KxPathCmd::findPath() const {
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr || !pathId.isValid()) return nullptr;
    // The casts also give null when the id belongs to an asset that is not a path.
    auto* assets = dynamic_cast<KxAssetMgrServices*>(meta->getAssetMgr());
    return assets != nullptr ? dynamic_cast<KxPathAsset*>(assets->findAsset(pathId.getIdNum()))
                             : nullptr;
}

void KxPathCmd::refreshProperties(KxPathAsset* path) const {
    KxMetaMgr* meta = getMetaMgr();
    auto* pages = meta != nullptr ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr())
                                  : nullptr;
    if (pages != nullptr) pages->updateProperties(path);
}

void KxPathCmd::updateDraggerSizes() const {
    KxMetaMgr* meta = getMetaMgr();
    auto* motion =
        meta != nullptr ? dynamic_cast<KxMotionMgrServices*>(meta->getMotionMgr()) : nullptr;
    if (motion != nullptr) motion->updateDraggerSizes();
}

void KxPathCmd::transformChanged(KxPathAsset* path) const {
    KxMetaMgr* meta = getMetaMgr();
    auto* assets =
        meta != nullptr ? dynamic_cast<KxAssetMgrServices*>(meta->getAssetMgr()) : nullptr;
    if (assets != nullptr) assets->invokeTransformChangedCallbacks(path);
}
