/*
 * Moves the centre of an asset's transform as an undoable command. setCenters has to supply both
 * points first; executing and undoing then run the same moveCenter, with the new or the old point,
 * and differ in how the tri-skewer is brought up to date afterwards.
 */
#include <assetkit/KxResetCenterCmd.h>

#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxMotionMgr.h>
#include <scenecore/ZvTransform.h>

#include <new>

KxResetCenterCmd::KxResetCenterCmd(const QbString& name, KxMetaMgr* meta)
    : KxAssetPlacementCmd(name, meta) {
    setLocalName(QbString("assetkit"), 14);
    setToolTip(QbString("assetkit"), 15);
}

KxResetCenterCmd::KxResetCenterCmd(const KxResetCenterCmd& other)
    : KxAssetPlacementCmd(other), oldCenter(other.oldCenter), newCenter(other.newCenter) {}

const QbString& KxResetCenterCmd::doGetType() {
    static const QbString name("KxResetCenterCmd");
    return name;
}

bool KxResetCenterCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxResetCenterCmd::clone() const { return new (std::nothrow) KxResetCenterCmd(*this); }

void KxResetCenterCmd::setCenters(const SbVec3f& oldCenterValue, const SbVec3f& newCenterValue) {
    oldCenter = oldCenterValue;
    newCenter = newCenterValue;
}

QbCmd::Result KxResetCenterCmd::moveCenter(const SbVec3f& center, SkewerFit fit) {
    KxAsset* asset = findAsset();
    ZvTransform* t = asset != nullptr ? asset->getTransform() : nullptr;
    if (t == nullptr) return Failed;
    t->recenter(center);
    // The centre counts as set even when it did not move.
    t->center.setDefault(FALSE);

    auto* motion = dynamic_cast<KxMotionMgr*>(getMetaMgr()->getMotionMgr());
    // The centre has already moved by now, so a missing or disabled skewer still counts as
    // success.
    if (motion == nullptr || !motion->getTriSkewerEnabled()) return Executed;
    KxTriSkewerServices* skewer = motion->getTriSkewer();
    // Undo sets the skewer up on this command's own asset before the update, while execute resets
    // it after the update.
    if (fit == SkewerFit::Asset && skewer != nullptr) skewer->setup(asset);
    motion->updateContextDependentStuff(true, true, true);
    if (fit == SkewerFit::Selection) motion->resetTriSkewerAsset();
    if (skewer != nullptr) skewer->invokeSyncDataCallbacks();
    return Executed;
}

QbCmd::Result KxResetCenterCmd::doExecute() { return moveCenter(newCenter, SkewerFit::Selection); }

QbCmd::Result KxResetCenterCmd::doUnexecute() {
    const Result r = moveCenter(oldCenter, SkewerFit::Asset);
    // A failure is passed on unchanged; only success is renamed for undo.
    return r == Executed ? Unexecuted : r;
}
