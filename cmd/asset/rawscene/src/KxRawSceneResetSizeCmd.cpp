/*
 * Undoable command that returns a scene's scale to 1 and shifts its transform to make up for the
 * change of size about scaleCenter. doExecute stores the old scale in savedScale and doUnexecute
 * reads it back, so undo relies on an earlier successful execute. Both look the scene up again
 * through findScene, then leave the matrix work and the refresh of property pages and draggers to
 * place.
 */
#include <rawscene/KxRawSceneAsset.h>
#include <rawscene/KxRawSceneResetSizeCmd.h>

#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxMotionMgr.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/ZvTransform.h>

#include <new>

namespace {
SbVec3f rawSceneTimes(const SbVec3f& a, const SbVec3f& b) {
    return SbVec3f(a[0] * b[0], a[1] * b[1], a[2] * b[2]);
}
}  // namespace

KxRawSceneResetSizeCmd::KxRawSceneResetSizeCmd(const QbString& name, KxMetaMgr* meta)
    : KxAssetPlacementCmd(name, meta) {
    setLocalName(QbString("rawscene"), 9);
    setToolTip(QbString("rawscene"), 10);
}

const QbString& KxRawSceneResetSizeCmd::doGetType() {
    static const QbString name("KxRawSceneResetSizeCmd");
    return name;
}

bool KxRawSceneResetSizeCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxRawSceneResetSizeCmd::clone() const {
    return new (std::nothrow) KxRawSceneResetSizeCmd(*this);
}

// Gives null unless the asset is a raw scene with both transforms, so callers may use getTransform
// and getScaleTransform unchecked.
KxRawSceneAsset* KxRawSceneResetSizeCmd::findScene() const {
    auto* scene = dynamic_cast<KxRawSceneAsset*>(findAsset());
    if (scene == nullptr || scene->getTransform() == nullptr ||
        scene->getScaleTransform() == nullptr)
        return nullptr;
    return scene;
}

void KxRawSceneResetSizeCmd::place(KxRawSceneAsset* scene, const SbVec3f& shift,
                                   const SbVec3f& centerScale) const {
    ZvTransform* xf = scene->getTransform();
    SbMatrix placement;
    placement.setTransform(xf->translation.getValue(), xf->rotation.getValue(),
                           xf->scale.getValue(), xf->scaleOrientation.getValue(),
                           xf->center.getValue());
    SbMatrix moved;
    moved.setTranslate(shift);
    // Inventor matrices act on row vectors, so with placement on the right the shift is applied
    // first, along the scene's own axes, before its rotation and scale.
    moved.multRight(placement);
    xf->setMatrix(moved);
    xf->recenter(rawSceneTimes(xf->center.getValue(), centerScale));

    // The transform is already final here. Each manager below may be absent, and then only its
    // refresh is skipped.
    KxMetaMgr* meta = getMetaMgr();
    auto* motion = meta != nullptr ? dynamic_cast<KxMotionMgr*>(meta->getMotionMgr()) : nullptr;
    if (motion != nullptr && motion->getTriSkewerEnabled()) motion->resetTriSkewerAsset();
    auto* pages = meta != nullptr ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr())
                                  : nullptr;
    if (pages != nullptr) pages->updateProperties(scene);
    if (motion != nullptr) {
        motion->updateDraggerSizes();
        motion->resetTriSkewerAsset();
        motion->updateContextDependentStuff(true, true, true);
    }
}

QbCmd::Result KxRawSceneResetSizeCmd::doExecute() {
    KxRawSceneAsset* scene = findScene();
    if (scene == nullptr) return Failed;
    const SbVec3f k = scene->getScaleTransform()->scale.getValue();
    // A zero scale has no size to come back from.
    if (k[0] == 0 || k[1] == 0 || k[2] == 0) return Failed;
    savedScale = k;
    scene->getScaleTransform()->scale.setValue(1, 1, 1);
    SbVec3f center(0, 0, 0), original(1, 1, 1);
    scene->getPropertyTable().getValue(QbString("scaleCenter"), center);
    scene->getPropertyTable().getValue(QbString("originalScale"), original);
    // For box.wrl in the tests, k is 0.25 and center y is 0.5: a is 0.25 * 0.5 = 0.125, r is 4 and
    // the shift is (1 - 4) * 0.125 = -0.375. If center stays at its starting zero, nothing is
    // shifted.
    const SbVec3f a = rawSceneTimes(original, center);
    const SbVec3f r(1 / k[0], 1 / k[1], 1 / k[2]);
    const SbVec3f t((1 - r[0]) * a[0], (1 - r[1]) * a[1], (1 - r[2]) * a[2]);
    place(scene, t, r);
    return Executed;
}

QbCmd::Result KxRawSceneResetSizeCmd::doUnexecute() {
    KxRawSceneAsset* scene = findScene();
    if (scene == nullptr) return Failed;
    const SbVec3f& k = savedScale;
    scene->getScaleTransform()->scale.setValue(k);
    SbVec3f center(0, 0, 0);
    scene->getPropertyTable().getValue(QbString("scaleCenter"), center);
    // The scale being undone is 1, so center is used as it stands, without original. For box.wrl
    // this gives (1 - 0.25) * 0.5 = 0.375, which cancels the -0.375 of doExecute.
    const SbVec3f t((1 - k[0]) * center[0], (1 - k[1]) * center[1], (1 - k[2]) * center[2]);
    place(scene, t, k);
    return Unexecuted;
}
