/*
 * Keeps a second instance of the asset's shape in the scene at the place the effect will take the
 * asset to, and lets the user drag the pivot that decides that place. Selecting hooks the
 * tri-skewer and, given a target, attaches the clone and recentres the asset on the pivot;
 * deselecting takes all of that back. Drags go through placeClone for the display and commitPivot
 * for the undoable record. Attaching borrows state from the asset, its centre and a light's
 * "show", kept in savedCenter and savedShow, so a detach must come before the asset or the clone
 * node is let go.
 */
#include <assetkit/KxAssetSetTransformCmd.h>
#include <basics/QbCompletionTask.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxDocServices.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxJwTransformObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxTriSkewerServices.h>
#include <goalmove/KxGoalEffect.h>
#include <light/KxLightAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <scenecore/SbName.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>
#include <scenecore/ZvTransform.h>
#include <target/KxTargetAsset.h>

#include <new>

namespace {

const QbString kGoalCenter("center");
const QbString kGoalOffset("offset");
// A one-shot request: while nonzero, the next attach takes the asset's own centre as the pivot and
// clears it again.
const QbString kGoalDefaultCenter("defaultCenter");
// Unlike the three names above, this one is looked up on the asset, not on the effect.
const QbString kGoalShow("show");

// Null without a meta manager or when its manager is of another type, so callers have to test the
// result.
KxAssetMgr* goalAssetMgr(const KxEffect& effect) {
    KxMetaMgr* meta = effect.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}

KxMotionMgr* goalMotionMgr(const KxEffect& effect) {
    KxMetaMgr* meta = effect.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxMotionMgr*>(meta->getMotionMgr()) : nullptr;
}

bool isLight(const KxAsset* asset) {
    return asset != nullptr && asset->isOfType(KxLightAsset::getClassTypeId());
}

// Splits the matrix into its parts and keeps the rotation alone, so translation and scale in a
// world matrix do not reach the clone's orientation.
SbRotation rotationOf(const SbMatrix& m) {
    SbVec3f t(0, 0, 0);
    SbVec3f s(1, 1, 1);
    SbRotation r = SbRotation::identity();
    SbRotation so = SbRotation::identity();
    m.getTransform(t, r, s, so, SbVec3f(0, 0, 0));
    return r;
}

// The clone's own placement without its translation.
SbMatrix cloneFrame(const ZvTransform& clone) {
    SbMatrix m = SbMatrix::identity();
    // The translation stays zero because placeClone solves for it: this frame shows what rotation,
    // scale and centre alone do to a point.
    m.setTransform(SbVec3f(0, 0, 0), clone.rotation.getValue(), clone.scale.getValue(),
                   clone.scaleOrientation.getValue(), clone.center.getValue());
    return m;
}

SbVec3f applied(const SbMatrix& m, const SbVec3f& v) {
    SbVec3f out;
    m.multVecMatrix(v, out);
    return out;
}

// Walks the full length, which also counts hidden children at the path's end.
bool pathPasses(SoPath* path, const ZvNode* node) {
    for (int i = 0; i < path->getFullLength(); ++i)
        if (path->getNode(i) == node) return true;
    return false;
}

}  // namespace

KxGoalEffectBase::KxGoalEffectBase(KxMetaMgr* meta, CloneKind cloneKind)
    : KxUsesTimerEffect(meta), kind(cloneKind) {}

// Only releases what the effect holds. Giving the asset its centre and light back needs the
// assets, so destroyMe does that earlier. The callback must still come off here, since it carries
// a pointer to this object.
KxGoalEffectBase::~KxGoalEffectBase() {
    dropSyncCallback();
    delete searchAction;
    delete matrixAction;
    if (lightCopy != nullptr) lightCopy->unref();
    if (cloneNode != nullptr) cloneNode->unref();
}

void KxGoalEffectBase::destroyMe() {
    // While the assets are still there: their centres and lights back.
    unSetupDraggers();
    onDeselectEffect();
    // Covers a clone that was attached while the effect was not selected; after a detach by
    // onDeselectEffect this returns at once.
    detachEffectXform();
    KxUsesTimerEffect::destroyMe();
}

// An asset of another type in slot 1 counts as no target, which keeps the clone from being
// attached.
KxAsset* KxGoalEffectBase::target() const {
    KxAsset* goal = getAsset(1);
    return goal != nullptr && goal->isOfType(KxTargetAsset::getClassTypeId()) ? goal : nullptr;
}

KxTriSkewerServices* KxGoalEffectBase::triSkewer() const {
    KxMotionMgr* motion = goalMotionMgr(*this);
    return motion != nullptr ? motion->getTriSkewer() : nullptr;
}

bool KxGoalEffectBase::triSkewerEnabled() const {
    KxMotionMgr* motion = goalMotionMgr(*this);
    return motion != nullptr && motion->getTriSkewerEnabled();
}

KxJwTransformObject* KxGoalEffectBase::getEffectXform() const {
    KxAsset* asset = getAsset(0);
    ZvTransform* xf = asset != nullptr ? asset->getTransform() : nullptr;
    return xf != nullptr ? dynamic_cast<KxJwTransformObject*>(xf->getObject()) : nullptr;
}

// ---- selection ----------------------------------------------------------

void KxGoalEffectBase::onSelectEffect() {
    if (effectSelected != 0) return;
    KxMotionMgr* motion = goalMotionMgr(*this);
    SoDragger* dragger = motion != nullptr ? motion->getTriSkewerDragger() : nullptr;
    if (KxTriSkewerServices* skewer = triSkewer(); skewer != nullptr && dragger != nullptr) {
        skewer->addSyncDataCallback(&onSyncDataCB, this);
        // Held so the callback comes off the dragger it was put on.
        dragger->ref();
        syncDragger = dragger;
    }
    effectSelected = 1;
    // Does nothing visible while asset or target is missing; afterAssetChange tries again once a
    // slot is filled, because effectSelected is already set.
    attachEffectXform();
}

void KxGoalEffectBase::onDeselectEffect() {
    if (effectSelected == 0) return;
    detachEffectXform();
    effectSelected = 0;
    dropSyncCallback();
}

void KxGoalEffectBase::dropSyncCallback() {
    SoDragger* dragger = syncDragger;
    // Cleared before anything else, so a second call, from the destructor after a deselect for
    // instance, finds nothing to remove or release.
    syncDragger = nullptr;
    if (dragger == nullptr) return;
    if (auto* skewer = dynamic_cast<KxTriSkewerServices*>(dragger))
        skewer->removeSyncDataCallback(&onSyncDataCB, this);
    dragger->unref();
}

void KxGoalEffectBase::onSyncDataCB(void* effect, KxTriSkewerServices*) {
    // The pointer was registered as a KxGoalEffectBase and has to be cast back to exactly that
    // type. A null gesture will do because respondToMotionEnd reads the pivot from the tri-skewer
    // instead.
    if (effect != nullptr) static_cast<KxGoalEffectBase*>(effect)->respondToMotionEnd(nullptr);
}

// ---- the clone ----------------------------------------------------------

ZvBaseGroup* KxGoalEffectBase::cloneContainer(KxAsset* asset) const {
    KxAssetMgr* assetMgr = goalAssetMgr(*this);
    if (assetMgr == nullptr || asset == nullptr) return nullptr;
    KxBasicGroupAsset* parent = assetMgr->findParent(asset->getId());
    // An asset without a parent is treated like one directly in the top-level group.
    if (parent == nullptr || parent == assetMgr->getTopLevelGroup()) {
        KxMetaMgr* meta = getMetaMgr();
        KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
        return doc != nullptr ? doc->getContentGroup() : nullptr;
    }
    return parent->getScaleTransform();
}

// Has to describe the same space as the group chosen by cloneContainer, because placeClone
// converts the clone's translation with the inverse of this matrix. Identity when there is no
// parent.
SbMatrix KxGoalEffectBase::parentMatrix(KxAsset* asset) {
    SbMatrix m = SbMatrix::identity();
    KxAssetMgr* assetMgr = goalAssetMgr(*this);
    if (assetMgr == nullptr || asset == nullptr) return m;
    KxBasicGroupAsset* parent = assetMgr->findParent(asset->getId());
    if (parent != nullptr) assetMgr->getAssetMatrix(parent, m);
    return m;
}

void KxGoalEffectBase::makeClone(KxAsset* asset) {
    cloneNode = new ZvTransform;
    // The effect's own reference: the clone survives being taken out of its container on detach
    // and is used again by the next attach.
    cloneNode->ref();
    cloneNode->center.setValue(SbVec3f(0, 0, 0));
    cloneNode->setMatrix(SbMatrix::identity());
    cloneNode->setName(SbName("CLONE"));
    auto* object = new KxJwTransformObject;
    object->ref();
    object->setMetaMgr(getMetaMgr());
    object->setNode(cloneNode);
    cloneNode->setObject(object);
    object->unref();
    if (ZvTransform* shape = asset->getScaleTransform()) cloneNode->addChild(shape);
}

// Lends the asset to the display: its centre is saved, the pivot put in its place, the clone hung
// in the scene and placed. Without an asset, a target or a transform nothing is changed, and a
// second call while attached returns before savedCenter could be overwritten with the pivot.
void KxGoalEffectBase::attachEffectXform() {
    KxAsset* asset = getAsset(0);
    if (asset == nullptr || target() == nullptr || xformIsAttached != 0) return;
    assetXform = asset->getTransform();
    if (assetXform == nullptr) return;
    // Set before the work below because setEffectXformValues returns early while this is zero.
    xformIsAttached = 1;
    if (cloneNode == nullptr) makeClone(asset);
    // For a move placeClone leaves rotation and centre alone, so they are refreshed from the asset
    // on each attach.
    if (kind == CloneKind::Move) {
        cloneNode->rotation.setValue(assetXform->rotation.getValue());
        cloneNode->center.setValue(assetXform->center.getValue());
    }
    KxPropertyTable& properties = getPropertyTable();
    SbVec3f pivot(0, 0, 0);
    int defaultCenter = 0;
    properties.getValue(kGoalCenter, pivot);
    properties.getValue(kGoalDefaultCenter, defaultCenter);
    // Must be read before the recentring below, since detachEffectXform puts this value back.
    savedCenter = assetXform->center.getValue();
    // With an asset centre of (1, 2, 3), a stored "center" of (0, 0, 0) and the flag set, the
    // pivot becomes (1, 2, 3), is stored as "center", and the flag drops to 0.
    if (defaultCenter != 0) {
        pivot = savedCenter;
        properties.setValue(kGoalCenter, pivot);
        properties.setValue(kGoalDefaultCenter, 0);
    }
    assetXform->recenter(pivot);
    // A hidden clone is left out of the scene only; the effect still counts as attached and the
    // asset is still centred on the pivot.
    if (cloneHidden == 0)
        if (ZvBaseGroup* container = cloneContainer(asset)) container->addChild(cloneNode);
    // Taken after the recentring, so it is the translation that goes with the new centre. For a
    // turn it is final; for a drive placeClone replaces it.
    if (kind != CloneKind::Move)
        cloneNode->translation.setValue(assetXform->translation.getValue());
    setEffectXformValues();
    if (isLight(asset)) showLight(asset, true);
}

void KxGoalEffectBase::detachEffectXform() {
    if (xformIsAttached == 0) return;
    xformIsAttached = 0;
    // A target gone meanwhile must not leave the asset recentred or a
    // light switched off.
    KxAsset* asset = getAsset(0);
    if (asset == nullptr || assetXform == nullptr) return;
    // The pivot reached "center" through the drag's commands; a centre
    // left over from an undone drag is not written back.
    assetXform->recenter(savedCenter);
    if (ZvBaseGroup* container = cloneContainer(asset);
        container != nullptr && cloneNode != nullptr) {
        // The index is negative when the clone was hidden at attach time and so never hung here.
        const int at = container->findChild(cloneNode);
        if (at >= 0) container->removeChild(at);
    }
    if (isLight(asset)) showLight(asset, false);
}

void KxGoalEffectBase::showLight(KxAsset* asset, bool inClone) {
    KxPropertyTable& properties = asset->getPropertyTable();
    if (!inClone) {
        properties.setValue(kGoalShow, savedShow);
        if (lightCopy != nullptr && cloneNode != nullptr) {
            const int at = cloneNode->findChild(lightCopy);
            if (at >= 0) cloneNode->removeChild(at);
        }
        return;
    }
    if (lightCopy == nullptr && asset->getProtoDef() != nullptr) {
        lightCopy = new ZvProtoUse(asset->getProtoDef());
        lightCopy->ref();
    }
    // Copied on every attach so the copy follows later edits of the light, and before "show" is
    // cleared below so that it does not take over the switched-off value.
    if (lightCopy != nullptr) KxElement::copyProtoFields(asset->getProto(), lightCopy);
    // The fallback if the asset has no readable "show": the light then comes back on at detach.
    savedShow = 1;
    properties.getValue(kGoalShow, savedShow);
    properties.setValue(kGoalShow, 0);
    // The copy may still be a child of the clone, so it is added only when not found.
    if (lightCopy != nullptr && cloneNode != nullptr && cloneNode->findChild(lightCopy) < 0)
        cloneNode->addChild(lightCopy);
}

SbVec3f KxGoalEffectBase::getTargetPosition() {
    KxAsset* goal = target();
    KxAssetMgr* assetMgr = goalAssetMgr(*this);
    if (goal == nullptr || assetMgr == nullptr) return SbVec3f(0, 0, 0);
    SbMatrix world;
    assetMgr->getAssetMatrix(goal, world);
    return applied(world, SbVec3f(0, 0, 0));
}

SbVec3f KxGoalEffectBase::getWorldOffset(const SbMatrix& parent) {
    SbVec3f pivot(0, 0, 0);
    getPropertyTable().getValue(kGoalCenter, pivot);
    if (cloneNode == nullptr) return SbVec3f(0, 0, 0);
    SbMatrix m = cloneFrame(*cloneNode);
    m.multRight(parent);
    // Both points pass through the same matrix, so centre and translation cancel and only rotation
    // and scale act on the negated pivot. Unturned and unscaled, a pivot of (1, 2, 3) gives (-1,
    // -2, -3): the step from the pivot to the clone's origin.
    return applied(m, -pivot) - applied(m, SbVec3f(0, 0, 0));
}

void KxGoalEffectBase::setEffectXformValues() {
    // Attaching calls back into this method, but by then the clone exists, so the nesting ends
    // after one level.
    if (cloneNode == nullptr) attachEffectXform();
    if (cloneNode == nullptr) return;
    if (xformIsAttached == 0 || getAsset(0) == nullptr || target() == nullptr) return;
    KxPropertyTable& properties = getPropertyTable();
    SbVec3f pivot(0, 0, 0);
    properties.getValue(kGoalCenter, pivot);
    placeClone(pivot);
    if (kind == CloneKind::Turn) return;
    SbVec3f offset(0, 0, 0);
    properties.getValue(kGoalOffset, offset);
    // The two properties are kept as negatives of each other: "center" (1, 2, 3) goes with
    // "offset" (-1, -2, -3).
    if (offset != -pivot) properties.setValue(kGoalOffset, -pivot);
}

// Takes the pivot as an argument instead of reading "center", so a drag can preview a pivot that
// is not stored yet. It changes the clone alone, never a property.
void KxGoalEffectBase::placeClone(const SbVec3f& pivot) {
    KxAsset* asset = getAsset(0);
    KxAsset* goal = target();
    KxAssetMgr* assetMgr = goalAssetMgr(*this);
    if (cloneNode == nullptr || asset == nullptr || goal == nullptr || assetMgr == nullptr) return;
    const SbMatrix parent = parentMatrix(asset);
    const SbMatrix toParent = parent.inverse();
    if (kind != CloneKind::Move) {
        SbMatrix goalWorld;
        assetMgr->getAssetMatrix(goal, goalWorld);
        // The target's orientation seen from the asset's parent.
        cloneNode->rotation.setValue(rotationOf(goalWorld) * rotationOf(toParent));
        // Rotation and centre must both be set before cloneFrame reads them below.
        cloneNode->center.setValue(pivot);
    }
    if (kind == CloneKind::Turn) return;
    // The pivot of the clone on the target.
    const SbMatrix frame = cloneFrame(*cloneNode);
    SbMatrix m = frame;
    m.multRight(parent);
    // Where the clone's origin must be for its pivot to meet the target. Unturned, with the target
    // at (0, 3, 0) and a pivot of (1, 2, 3), that is (-1, 1, -3).
    const SbVec3f world = getTargetPosition() + applied(m, -pivot) - applied(m, SbVec3f(0, 0, 0));
    // Turning about a centre moves the origin by itself; that shift is subtracted so it is not
    // counted twice. In the unturned case it is zero, the translation is (-1, 1, -3), and the
    // point (1, 2, 3) lands on (0, 3, 0).
    cloneNode->translation.setValue(applied(toParent, world) - applied(frame, SbVec3f(0, 0, 0)));
}

SbMatrix KxGoalEffectBase::getMatrixToWorld(ZvNode* node, ZvNode* exclude) {
    KxMetaMgr* meta = getMetaMgr();
    KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    SoNode* root = doc != nullptr ? static_cast<SoNode*>(doc->getRootGroup()) : nullptr;
    if (root == nullptr && doc != nullptr) root = doc->getContentGroup();
    if (node == nullptr || root == nullptr) return SbMatrix::identity();
    if (searchAction == nullptr) searchAction = new ZvSearchAction;
    // Drops the settings and paths of the previous search, so it has to come before the node and
    // interest are set.
    searchAction->reset();
    searchAction->setNode(node);
    // A node can be reached by several paths, and the first one may pass through the excluded
    // node, so a single result would not be enough.
    searchAction->setInterest(SoSearchAction::SEARCH_ALL);
    searchAction->apply(root);
    SoFullPathList& paths = searchAction->getPaths();
    for (int i = 0; i < paths.getLength(); ++i) {
        SoPath* path = paths[i];
        if (path == nullptr || (exclude != nullptr && pathPasses(path, exclude))) continue;
        if (matrixAction == nullptr)
            matrixAction = new SoGetMatrixAction(SbViewportRegion(SbVec2s(1, 1)));
        matrixAction->apply(path);
        return matrixAction->getMatrix();
    }
    return SbMatrix::identity();
}

// ---- the tri-skewer -----------------------------------------------------

void KxGoalEffectBase::setupDraggers() {
    if (draggersSetUp != 0) return;
    // Set even if there turns out to be no asset, so that unSetupDraggers still switches the
    // tri-skewer off.
    draggersSetUp = 1;
    if (KxMotionMgr* motion = goalMotionMgr(*this)) motion->enableTriSkewer(true);
    KxTriSkewerServices* skewer = triSkewer();
    if (skewer != nullptr) {
        // Only the pivot is edited.
        skewer->clearActiveAxes();
        skewer->setEnableAxisPicking(false);
        skewer->setMoveCenterEnabled(true);
        skewer->enableLimitMarkers(false);
    }
    KxAsset* asset = getAsset(0);
    if (asset == nullptr) return;
    // The dragger takes its pivot from the asset, centred on "center"
    // while the clone is attached: nothing is read back here.
    if (skewer != nullptr) skewer->setup(asset);
    // Also attaches the clone if none has been made yet.
    setEffectXformValues();
}

void KxGoalEffectBase::setupDraggersPostAttach() {
    KxTriSkewerServices* skewer = triSkewer();
    KxAsset* asset = getAsset(0);
    if (triSkewerEnabled() && skewer != nullptr && asset != nullptr) skewer->setup(asset);
}

void KxGoalEffectBase::unSetupDraggers() {
    if (draggersSetUp == 0) return;
    draggersSetUp = 0;
    if (KxMotionMgr* motion = goalMotionMgr(*this)) motion->enableTriSkewer(false);
}

void KxGoalEffectBase::refitAsset(KxAsset* asset) {
    if (draggersSetUp == 0 || asset == nullptr) return;
    if (ZvTransform* xf = asset->getTransform()) xf->recenter(savedCenter);
    if (KxTriSkewerServices* skewer = triSkewer()) skewer->setup(asset);
}

// While dragging the clone follows; nothing is recorded.
void KxGoalEffectBase::respondToMotionMiddle(JwMotionGesture*) {
    KxTriSkewerServices* skewer = triSkewer();
    if (skewer == nullptr) return;
    const SbVec3f pivot = skewer->getOffsetCenter();
    if (assetXform != nullptr && xformIsAttached != 0) assetXform->recenter(pivot);
    // Calls placeClone directly because setEffectXformValues would read the stored "center", which
    // keeps the old pivot until the drag ends.
    if (xformIsAttached != 0) placeClone(pivot);
}

void KxGoalEffectBase::respondToMotionEnd(JwMotionGesture*) {
    KxTriSkewerServices* skewer = triSkewer();
    if (skewer == nullptr) return;
    const SbVec3f pivot = skewer->getOffsetCenter();
    if (assetXform != nullptr && xformIsAttached != 0) assetXform->recenter(pivot);
    commitPivot(pivot);
    if (xformIsAttached != 0) placeClone(pivot);
}

void KxGoalEffectBase::commitPivot(const SbVec3f& pivot) {
    KxPropertyTable& properties = getPropertyTable();
    SbVec3f old(0, 0, 0);
    properties.getValue(kGoalCenter, old);
    // A drag that ends where it began, or a sync that reports the stored pivot, leaves no undo
    // step.
    if (old == pivot) return;
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr) return;
    const bool withOffset = kind != CloneKind::Turn && properties.getField(kGoalOffset) != nullptr;
    // One undo step for the drag: the pivot and its negation.
    cmds->beginChain();
    for (int i = 0; i < (withOffset ? 2 : 1); ++i) {
        auto* cmd = new (std::nothrow) KxSetSFVec3fCmd(QbString("SetSFVec3f"), meta);
        // Leaves the loop only, so the chain opened above is still closed.
        if (cmd == nullptr) break;
        cmd->setElementId(getId());
        cmd->setFieldName(i == 0 ? "center" : "offset");
        cmd->setValue(i == 0 ? pivot : -pivot);
        cmds->execute(cmd, QbCompletionTask::theNullTask);
    }
    cmds->endChain();
}

// ---- the rehearsal move -------------------------------------------------

void KxGoalEffectBase::moveAssetToRehearsalPosition() {
    // Works only on an attached display, since the clone's place is what gets measured.
    if (xformIsAttached == 0 || assetXform == nullptr || cloneNode == nullptr) return;
    KxAsset* asset = getAsset(0);
    KxAsset* goal = target();
    if (asset == nullptr || goal == nullptr) return;
    // The clone needs its place in the scene to have a world matrix.
    const bool wasHidden = cloneHidden != 0;
    // cloneHidden is read only while attaching, so the display is detached and attached around the
    // change, here and again at the end.
    if (wasHidden) {
        detachEffectXform();
        cloneHidden = 0;
        attachEffectXform();
    }
    const SbMatrix cloneWorld = getMatrixToWorld(cloneNode, nullptr);
    detachEffectXform();
    // Measured with the clone out of the scene and the asset back on its own centre; paths leading
    // through the target are passed over.
    const SbMatrix assetWorld = getMatrixToWorld(assetXform, goal->getTransform());
    attachEffectXform();

    SbMatrix local = SbMatrix::identity();
    local.setTransform(assetXform->translation.getValue(), assetXform->rotation.getValue(),
                       assetXform->scale.getValue(), assetXform->scaleOrientation.getValue(),
                       assetXform->center.getValue());
    // Points are multiplied from the left, so assetWorld is local times the parent's world matrix;
    // its inverse times local leaves the inverse of the parent, and the product is the clone's
    // place in the parent's space. With pure shifts along x, parent 10, asset 2 and clone at world
    // 15: 15 - 12 + 2 = 5, and 10 + 5 is 15 again.
    const SbMatrix placed = (cloneWorld * assetWorld.inverse()) * local;
    auto* moved = new ZvTransform;
    moved->ref();
    moved->copyFieldsFrom(assetXform);
    moved->setMatrix(placed);
    // A matrix carries no centre, so the pivot is put back after setMatrix.
    moved->recenter(assetXform->center.getValue());
    auto* cmd = new (std::nothrow) KxAssetSetTransformCmd(QbString("set transform"), getMetaMgr());
    if (cmd != nullptr) {
        cmd->setAsset(*asset);
        cmd->setTransform(moved, asset->getScaleTransform());
        KxCmdMgr::executeFor(getMetaMgr(), cmd);
    }
    // Ends the local hold, which kept the node alive while the command was made and run.
    moved->unref();
    if (wasHidden) {
        detachEffectXform();
        cloneHidden = 1;
        attachEffectXform();
    }
}

// ---- asset changes ------------------------------------------------------

bool KxGoalEffectBase::beforeAssetChange(uint32_t slot) {
    if (slot == 0 && draggersSetUp != 0)
        if (KxAsset* old = getManipAsset(); old != nullptr && old->getTransform() != nullptr)
            old->getTransform()->recenter(savedCenter);
    const bool wasAttached = xformIsAttached != 0;
    // Must precede dropping the clone and assetXform: detaching needs the one to find the clone in
    // its container and the other to restore the centre.
    if (wasAttached) detachEffectXform();
    if (cloneNode != nullptr) {
        cloneNode->unref();
        cloneNode = nullptr;
    }
    assetXform = nullptr;
    return wasAttached;
}

void KxGoalEffectBase::afterAssetChange(KxAsset* asset, uint32_t slot, bool wasAttached) {
    // Set before attaching, which consumes it. If the target is still missing, the request stays
    // until a later attach succeeds.
    if (slot == 0 && asset != nullptr && effectSelected != 0)
        getPropertyTable().setValue(kGoalDefaultCenter, 1);
    if (asset != nullptr && (wasAttached || effectSelected != 0)) attachEffectXform();
}
