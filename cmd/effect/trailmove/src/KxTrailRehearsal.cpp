// The rehearsal clone of the trail effects and their editing with the
// tri-skewer.

#include <assetkit/KxAssetSetTransformCmd.h>
#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxJwTransformObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxTriSkewerServices.h>
#include <light/KxLightAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <path/KxPathAsset.h>
#include <scenecore/SbName.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>
#include <scenecore/ZvTransform.h>
#include <trailmove/KxTrailEffectFrame.h>

#include <new>

namespace {
const QbString kRehearsalCenter("center");
const QbString kRehearsalOffset("offset");
const QbString kRehearsalShow("show");

// Starts from zero, which is the result when the table supplies no value.
SbVec3f rehearsalVec(const KxEffect& effect, const QbString& name) {
    SbVec3f value(0, 0, 0);
    effect.getPropertyTable().getValue(name, value);
    return value;
}

bool rehearsalHas(const KxEffect& effect, const QbString& name) {
    return effect.getPropertyTable().getField(name) != nullptr;
}

KxAssetMgr* rehearsalAssets(const KxEffect& effect) {
    KxMetaMgr* meta = effect.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}

// Identity for a null asset, so an asset without a parent is treated as standing directly in world
// space.
SbMatrix rehearsalAssetMatrix(KxAssetMgr* assets, KxAsset* asset) {
    SbMatrix m = SbMatrix::identity();
    if (assets != nullptr && asset != nullptr) assets->getAssetMatrix(asset, m);
    return m;
}

bool rehearsalPathHolds(SoPath* path, const SoNode* node) {
    for (int i = 0; i < path->getFullLength(); ++i)
        if (path->getNode(i) == node) return true;
    return false;
}
}  // namespace

// Finds the node under which the clone must hang to share the asset's coordinate space: the parent
// group's scale transform, or the document's content group for a top-level asset. Null means there
// is no such place, and callers then neither add nor remove the clone.
ZvBaseGroup* KxTrailEffectFrame::assetParentNode() const {
    KxAsset* asset = getAsset(0);
    KxAssetMgr* assetMgr = rehearsalAssets(*this);
    if (asset == nullptr || assetMgr == nullptr) return nullptr;
    KxBasicGroupAsset* parent = assetMgr->findParent(asset->getId());
    if (parent != nullptr && parent != assetMgr->getTopLevelGroup())
        return parent->getScaleTransform();
    KxDocServices* doc = getMetaMgr()->getDoc();
    return doc != nullptr ? doc->getContentGroup() : nullptr;
}

void KxTrailEffectFrame::buildClone(KxAsset* asset) {
    cloneNode = new (std::nothrow) ZvTransform;
    if (cloneNode == nullptr) return;
    // Our own reference keeps the clone alive while it is out of the scene, so detaching and
    // attaching again can reuse it.
    cloneNode->ref();
    cloneNode->setName(SbName("CLONE"));
    if (auto* object = new (std::nothrow) KxJwTransformObject) {
        object->setMetaMgr(getMetaMgr());
        object->setNode(cloneNode);
        cloneNode->setObject(object);
    }
    // The asset's scale transform is shared, not copied: the clone shows the same contents, so
    // changes to them appear in both places.
    if (ZvTransform* scale = asset->getScaleTransform()) cloneNode->addChild(scale);
}

// Takes the clone out of the scene before giving up our reference, so that the parent does not go
// on drawing it. Does nothing when no clone was built.
void KxTrailEffectFrame::releaseClone() {
    if (cloneNode == nullptr) return;
    if (ZvBaseGroup* parent = assetParentNode()) {
        const int index = parent->findChild(cloneNode);
        if (index >= 0) parent->removeChild(index);
    }
    cloneNode->unref();
    cloneNode = nullptr;
}

void KxTrailEffectFrame::onSelectEffect() {
    if (effectSelected) return;
    editing.onSelectEffect();
    followCommands(true);
    // Set before attaching, because setEffectXformValues() builds a missing clone only for a
    // selected effect.
    effectSelected = true;
    attachEffectXform();
}

// Undoes onSelectEffect() in reverse order. A second call returns at once, so destroyMe() may call
// it whether or not the effect is still selected.
void KxTrailEffectFrame::onDeselectEffect() {
    if (!effectSelected) return;
    detachEffectXform();
    effectSelected = false;
    followCommands(false);
    editing.onDeselectEffect();
}

// Puts the clone into the scene and moves the asset's pivot to the motion's centre. It needs an
// asset with a transform and a real path, and does nothing when already attached.
// detachEffectXform() gives back what is changed here: the pivot, the scene's children and a
// light's "show" value.
void KxTrailEffectFrame::attachEffectXform() {
    KxAsset* asset = getAsset(0);
    if (asset == nullptr || dynamic_cast<KxPathAsset*>(getPathAsset()) == nullptr ||
        xformIsAttached || asset->getTransform() == nullptr)
        return;
    // Set ahead of the work, so that a nested call made during it stops at the test above.
    xformIsAttached = true;
    if (cloneNode == nullptr) buildClone(asset);
    if (cloneNode == nullptr) {
        xformIsAttached = false;
        return;
    }
    assetXform = asset->getTransform();
    // Without drive the clone keeps the asset's own rotation. With drive, placeClone() sets
    // rotation and centre from the path each time.
    if (!drive) {
        cloneNode->rotation.setValue(assetXform->rotation.getValue());
        cloneNode->center.setValue(assetXform->center.getValue());
    }
    KxPropertyTable& props = getPropertyTable();
    SbVec3f center = rehearsalVec(*this, kRehearsalCenter);
    int takeOwnCenter = 0;
    props.getValue(QbString("defaultCenter"), takeOwnCenter);
    // Read before recenter() below overwrites it; detaching restores the pivot from this value.
    savedCenter = assetXform->center.getValue();
    // Happens once: the asset's own centre is stored as "center" and the flag is cleared. Later
    // attaches then use the stored value, including a centre changed in between.
    if (takeOwnCenter != 0) {
        center = savedCenter;
        props.setValue(kRehearsalCenter, center);
        props.setValue(QbString("defaultCenter"), 0);
    }
    // The asset now pivots about the motion's centre; it does not move.
    assetXform->recenter(center);
    if (ZvBaseGroup* parent = assetParentNode(); parent != nullptr && !cloneHidden)
        parent->addChild(cloneNode);
    setCurrentParam(getCurrentParam());

    auto* light = dynamic_cast<KxLightAsset*>(asset);
    if (light == nullptr || light->getProto() == nullptr) return;
    // The copy is made once and kept by our reference across detaches. Its fields are copied
    // afresh at each attach, so it follows changes made to the light in the meantime.
    if (lightCopy == nullptr && light->getProtoDef() != nullptr) {
        lightCopy = new (std::nothrow) ZvProtoUse(light->getProtoDef());
        if (lightCopy != nullptr) lightCopy->ref();
    }
    if (lightCopy == nullptr) return;
    KxElement::copyProtoFields(light->getProto(), lightCopy);
    KxPropertyTable& lightProps = light->getPropertyTable();
    // 1 stands in when the light has no "show" value to read.
    savedShow = 1;
    lightProps.getValue(kRehearsalShow, savedShow);
    // The light shines from the clone's place instead of the asset's.
    lightProps.setValue(kRehearsalShow, 0);
    cloneNode->addChild(lightCopy);
}

// Takes the clone out of the scene and returns pivot and light to their state before the attach.
// The clone node and the light copy are kept for the next attach; releaseClone() is what lets go
// of the clone.
void KxTrailEffectFrame::detachEffectXform() {
    if (!xformIsAttached) return;
    xformIsAttached = false;
    KxAsset* asset = getAsset(0);
    if (asset == nullptr || getPathAsset() == nullptr) return;
    // "center" is kept by the commands that change it: the asset only gets
    // its own centre back.
    if (assetXform != nullptr) assetXform->recenter(savedCenter);
    if (ZvBaseGroup* parent = assetParentNode(); parent != nullptr && cloneNode != nullptr) {
        const int index = parent->findChild(cloneNode);
        if (index >= 0) parent->removeChild(index);
    }
    auto* light = dynamic_cast<KxLightAsset*>(asset);
    if (light == nullptr) return;
    // Puts back the value read at attach, so a light that was already off stays off.
    light->getPropertyTable().setValue(kRehearsalShow, savedShow);
    if (lightCopy != nullptr && cloneNode != nullptr) {
        const int index = cloneNode->findChild(lightCopy);
        if (index >= 0) cloneNode->removeChild(index);
    }
}

void KxTrailEffectFrame::setEffectXformValues(float t) {
    // Only a selected effect shows its clone: placing one must not switch
    // an unselected asset's light off.
    if (cloneNode == nullptr && effectSelected) attachEffectXform();
    if (cloneNode == nullptr || !xformIsAttached) return;
    // Uses the stored centre. During a drag, respondToMotionMiddle() calls placeClone() directly
    // with the dragger's centre instead.
    placeClone(t, rehearsalVec(*this, kRehearsalCenter));
}

// Moves the clone so that its centre lies on the path at t. The path point is brought into the
// parent's space, and the translation is what remains after subtracting where rotation and scale
// alone put the centre. Both branches follow this scheme, but only the driven one also turns the
// clone along the path.
void KxTrailEffectFrame::placeClone(float t, const SbVec3f& center) {
    KxAsset* asset = getAsset(0);
    auto* path = dynamic_cast<KxPathAsset*>(getPathAsset());
    KxAssetMgr* assetMgr = rehearsalAssets(*this);
    if (asset == nullptr || path == nullptr || cloneNode == nullptr || assetMgr == nullptr) return;
    const SbMatrix parentMatrix =
        rehearsalAssetMatrix(assetMgr, assetMgr->findParent(asset->getId()));
    const SbMatrix pathMatrix = rehearsalAssetMatrix(assetMgr, path);
    // From the path's space into the space the clone stands in.
    SbMatrix toParent = pathMatrix;
    // Points are multiplied from the left, so this goes from path to world and then from world
    // into the parent.
    toParent.multRight(parentMatrix.inverse());
    SbVec3f placed;
    if (!drive) {
        toParent.multVecMatrix(path->evaluate(t), placed);
        SbMatrix pivot;
        // Rotation and scale without translation. With neither in effect, center (1,0,0) stays
        // (1,0,0); for a path point at (5,2,0) the translation becomes (4,2,0), which carries the
        // centre onto the point.
        pivot.setTransform(SbVec3f(0, 0, 0), cloneNode->rotation.getValue(),
                           cloneNode->scale.getValue(), cloneNode->scaleOrientation.getValue(),
                           center);
        SbVec3f moved;
        pivot.multVecMatrix(center, moved);
        cloneNode->translation.setValue(placed - moved);
    } else {
        float lookAhead = 0;
        getPropertyTable().getValue(QbString("tanLookAheadAmount"), lookAhead);
        SbRotation heading = SbRotation::identity();
        // Besides the point, evaluate() fills heading, the direction at t, with lookAhead as its
        // look-ahead amount.
        const SbVec3f point = path->evaluate(t, &heading, lookAhead);
        toParent.multVecMatrix(point, placed);
        SbVec3f translation;
        SbVec3f scale;
        SbRotation turn;
        SbRotation scaleTurn;
        // Only turn is used, the rotation from the path's space into the parent's.
        toParent.getTransform(translation, turn, scale, scaleTurn, SbVec3f(0, 0, 0));
        SbRotation offsetTurn = SbRotation::identity();
        getPropertyTable().getValue(QbString("orientOffset"), offsetTurn);
        // Applied from left to right: the user's orientation offset first, then the path's
        // heading, then the turn into the parent's space.
        const SbRotation facing = offsetTurn * (heading * turn);
        SbVec3f moved;
        // For a quarter turn about z, center (1,0,0) becomes (0,1,0); with the path point at
        // (5,2,0) the translation is (5,1,0), and the two add up to the point again.
        facing.multVec(center, moved);
        cloneNode->translation.setValue(placed - moved);
        cloneNode->rotation.setValue(facing);
        // The translation above already accounts for the centre. A pivot left in the node would be
        // applied on top and push the clone off the path.
        cloneNode->center.setValue(SbVec3f(0, 0, 0));
    }
    // Only effects with an "offset" field get it, as the negated centre: (1,2,3) is stored as
    // (-1,-2,-3).
    if (rehearsalHas(*this, kRehearsalOffset))
        getPropertyTable().setValue(kRehearsalOffset, -center);
}

void KxTrailEffectFrame::setupDraggers() {
    if (draggersSetUp) return;
    // Pairs with unSetupDraggers(), so the tri-skewer is switched on and off once however often
    // either is called.
    draggersSetUp = true;
    if (KxMotionMgr* motion = editing.getMotionMgr()) motion->enableTriSkewer(true);
    KxTriSkewerServices* skewer = editing.getTriSkewer();
    KxAsset* asset = getManipAsset();
    if (skewer != nullptr) editing.applyAxisSettings(*skewer);
    if (skewer == nullptr || asset == nullptr) return;
    ZvTransform* xform = asset->getTransform();
    // An undriven asset whose centre was never set gets its default one before the skewer is
    // placed on it.
    if (!drive && xform != nullptr && xform->center.isDefault()) asset->setDefaultCenter();
    skewer->setup(asset);
    // The dragger starts on the asset's pivot, which is "center" while the
    // clone shows; before that it is the asset's own centre, which must not
    // replace the motion's. A drag reads the pivot back.
    setCurrentParam(getCurrentParam());
}

// Sets the skewer up again for an asset whose pivot attachEffectXform() has moved since
// setupDraggers(). Skipped while the tri-skewer is disabled.
void KxTrailEffectFrame::setupDraggersPostAttach() {
    KxTriSkewerServices* skewer = editing.getTriSkewer();
    KxAsset* asset = getManipAsset();
    if (editing.triSkewerEnabled() && skewer != nullptr && asset != nullptr) skewer->setup(asset);
}

void KxTrailEffectFrame::unSetupDraggers() {
    if (!draggersSetUp) return;
    draggersSetUp = false;
    if (KxMotionMgr* motion = editing.getMotionMgr()) motion->enableTriSkewer(false);
}

void KxTrailEffectFrame::respondToMotionMiddle(JwMotionGesture*) {
    KxTriSkewerServices* skewer = editing.getTriSkewer();
    if (skewer == nullptr) return;
    // Followed on screen only; the drag's end reads it back undoably.
    const SbVec3f center = skewer->getOffsetCenter();
    // recenter() shifts the pivot without moving the asset, so it stays put while the dragger
    // moves.
    if (assetXform != nullptr && xformIsAttached) assetXform->recenter(center);
    float t = getCurrentParam();
    int reverse = 0;
    getPropertyTable().getValue(QbString("reverse"), reverse);
    // placeClone() expects a place on the path, so a reversed motion is mirrored here: parameter
    // 0.25 means the point at 0.75.
    if (reverse != 0) t = 1 - t;
    if (xformIsAttached) placeClone(t, center);
}

void KxTrailEffectFrame::respondToMotionEnd(JwMotionGesture*) {
    if (editing.getTriSkewer() == nullptr) return;
    grabTriSkewerValues();
}

void KxTrailEffectFrame::grabTriSkewerValues() {
    // Must come first: the recentring below reads "center" from the property table, not from the
    // dragger.
    editing.grabValues();
    if (assetXform != nullptr && xformIsAttached)
        assetXform->recenter(rehearsalVec(*this, kRehearsalCenter));
    setCurrentParam(getCurrentParam());
}

// Runs when the command manager completes a command, with this effect as data. A command may have
// changed "center", so the pivot is set from the table again and the parameter is written back
// unchanged. Nothing happens while the effect is detached.
void KxTrailEffectFrame::commandsDoneCB(QbCallbackObj*, void* data, void* callData) {
    auto* self = static_cast<KxTrailEffectFrame*>(data);
    if (self == nullptr || callData == nullptr) return;
    if (!self->xformIsAttached || self->assetXform == nullptr) return;
    self->assetXform->recenter(rehearsalVec(*self, kRehearsalCenter));
    self->setCurrentParam(self->getCurrentParam());
}

// Adds or removes commandsDoneCB. followedCmds records where it was added: it prevents a second
// registration and lets the removal check that the document still has the same manager. When it
// differs, the old pointer is only compared and dropped, not used.
void KxTrailEffectFrame::followCommands(bool on) {
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (on && followedCmds == nullptr && cmds != nullptr) {
        cmds->addCallback(KxCmdMgr::CMD_COMPLETED_CB, &commandsDoneCB, this);
        followedCmds = cmds;
    } else if (!on && followedCmds != nullptr) {
        // A command manager the document no longer has is gone already.
        if (followedCmds == cmds)
            followedCmds->removeCallback(KxCmdMgr::CMD_COMPLETED_CB, &commandsDoneCB, this);
        followedCmds = nullptr;
    }
}

KxJwTransformObject* KxTrailEffectFrame::getEffectXform() const {
    KxAsset* asset = getAsset(0);
    ZvTransform* xform = asset != nullptr ? asset->getTransform() : nullptr;
    return xform != nullptr ? dynamic_cast<KxJwTransformObject*>(xform->getObject()) : nullptr;
}

// Finds where node stands in the scene and returns the matrix gathered down to it. A node can be
// reached by several routes, as the clone shares the asset's contents, so the first route that
// avoids excluded is taken. Identity is returned when there is no scene, no node or no such route.
SbMatrix KxTrailEffectFrame::getMatrixToWorld(SoNode* node, SoNode* excluded) const {
    KxMetaMgr* meta = getMetaMgr();
    KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    SoNode* root = nullptr;
    // The root group is searched first, as it is the wider scene; the content group serves when
    // there is none.
    if (doc != nullptr) root = doc->getRootGroup();
    if (root == nullptr && doc != nullptr) root = doc->getContentGroup();
    if (root == nullptr || node == nullptr) return SbMatrix::identity();
    ZvSearchAction search;
    search.setNode(node);
    search.setFind(SoSearchAction::FIND_NODE);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.apply(root);
    const auto& paths = search.getPaths();
    for (int i = 0; i < paths.getLength(); ++i) {
        SoPath* path = paths[i];
        if (excluded != nullptr && rehearsalPathHolds(path, excluded)) continue;
        SoGetMatrixAction matrix{SbViewportRegion()};
        matrix.apply(path);
        return matrix.getMatrix();
    }
    return SbMatrix::identity();
}

// Moves the real asset to where the clone stands, by a command. The clone's world matrix is
// converted into the asset's parent space and handed over as a new transform. The clone is
// detached and attached along the way, so it ends as it began, hidden or shown.
void KxTrailEffectFrame::moveAssetToRehearsalPosition() {
    if (!xformIsAttached || assetXform == nullptr || cloneNode == nullptr) return;
    const bool wasHidden = cloneHidden;
    // A hidden clone is not in the scene and getMatrixToWorld() would not find it, so it is
    // attached visibly for the measurement.
    if (wasHidden) {
        detachEffectXform();
        cloneHidden = false;
        attachEffectXform();
    }
    const SbMatrix cloneWorld = getMatrixToWorld(cloneNode, nullptr);
    // The asset is measured with the clone out of the scene. Recentring changes only the pivot, so
    // this matrix and local, read after attaching again, describe the same placement.
    detachEffectXform();
    KxAsset* path = getPathAsset();
    const SbMatrix assetWorld =
        getMatrixToWorld(assetXform, path != nullptr ? path->getTransform() : nullptr);
    attachEffectXform();
    SbMatrix local;
    local.setTransform(assetXform->translation.getValue(), assetXform->rotation.getValue(),
                       assetXform->scale.getValue(), assetXform->scaleOrientation.getValue(),
                       assetXform->center.getValue());
    SbMatrix placed = cloneWorld;
    // assetWorld is local followed by the parent's matrix. Its inverse followed by local therefore
    // leaves just the parent's inverse, and placed becomes the clone's matrix in the parent's
    // space.
    placed.multRight(assetWorld.inverse());
    placed.multRight(local);

    KxAsset* asset = getAsset(0);
    auto* target = new (std::nothrow) ZvTransform;
    auto* cmd = new (std::nothrow) KxAssetSetTransformCmd(QbString("set transform"), getMetaMgr());
    if (target != nullptr && cmd != nullptr && asset != nullptr) {
        // Holds the node while the command takes it over; the unref() below gives up only this
        // reference.
        target->ref();
        target->copyFieldsFrom(assetXform);
        // Replaces the copied placement; recenter() then gives the result the asset's present
        // pivot without moving it.
        target->setMatrix(placed);
        target->recenter(assetXform->center.getValue());
        cmd->setAsset(*asset);
        cmd->setTransform(target, asset->getScaleTransform());
        KxCmdMgr::executeFor(getMetaMgr(), cmd);
        // The command now belongs to the command manager, so the dispose() below must not see it.
        cmd = nullptr;
    }
    if (target != nullptr) target->unref();
    if (cmd != nullptr) QbCmd::dispose(cmd);
    // Attaching with cloneHidden set again keeps the pivot change but leaves the clone out of the
    // scene.
    if (wasHidden) {
        detachEffectXform();
        cloneHidden = true;
        attachEffectXform();
    }
}

// The order matters: removing the draggers and deselecting both still use editing, so it is
// released after them and before the base class is torn down.
void KxTrailEffectFrame::destroyMe() {
    unSetupDraggers();
    onDeselectEffect();
    editing.release();
    KxUsesTimerEffect::destroyMe();
}
