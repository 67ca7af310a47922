/*
 * Turns motion gestures into changes of a ZvTransform and keeps the attached dragger in step with
 * it. The three respondToMotion methods choose a handler by the type of the gesture. The start
 * handlers store a translation, matrix or direction, and the middle handlers compute from that
 * stored state, so a gesture needs its start before its middle steps. When a scale ends, it moves
 * from the outer transform into the asset's inner scale transform, its leaves or its geometry.
 * Handlers that write the fields themselves detach the dragger's sync sensors first, then attach
 * them again and sync the dragger once.
 */
#include <scenecore/ZvNode.h>  // before the group header, which needs it

#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectLimitGesture.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxJwTransformObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMotionMgrServices.h>
#include <framework/KxPushPinServices.h>
#include <framework/KxScale3DGesture.h>
#include <framework/KxSetUVCenterGesture.h>
#include <framework/KxTranslateCenterGesture.h>
#include <framework/KxTranslateInLineGesture.h>
#include <framework/KxTranslateLineOfSightGesture.h>
#include <framework/KxTranslatePixelsInPlaneGesture.h>
#include <framework/KxTriSkewerServices.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SbXfBox3f.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <cmath>

SO_NODE_SOURCE(KxJwTransformObject, JwTransformObject);

namespace {
const SbViewportRegion& kxTransformViewport() {
    // The bounding box and matrix actions have to be given a viewport; one shared region of 1 by 1
    // serves them all here.
    static const SbViewportRegion region(SbVec2s(1, 1));
    return region;
}

SbVec3f kxTimes(const SbVec3f& a, const SbVec3f& b) {
    return SbVec3f(a[0] * b[0], a[1] * b[1], a[2] * b[2]);
}

// Switches a node's notification off for a scope and puts it back.
class KxQuietNode {
public:
    explicit KxQuietNode(SoFieldContainer* quieted)
        : node(quieted), wasOn(quieted != nullptr && quieted->enableNotify(FALSE)) {}
    ~KxQuietNode() {
        // The former state returns, not simply "on", so a guard inside an already quiet scope does
        // not switch notification back on early.
        if (node != nullptr) node->enableNotify(wasOn ? TRUE : FALSE);
    }
    // A copy would restore the state a second time, possibly after someone else had changed it.
    KxQuietNode(const KxQuietNode&) = delete;
    KxQuietNode& operator=(const KxQuietNode&) = delete;

private:
    SoFieldContainer* node;
    bool wasOn;
};

// The asset a PROTO instance below a transform leads to: its own, or the
// one its effect manipulates.
template <typename Match>
KxAsset* kxFirstAssetBelow(ZvTransform* transform, Match match) {
    if (transform == nullptr) return nullptr;
    ZvSearchAction search;
    search.setType(ZvProtoUse::getClassTypeId(), TRUE);
    // All instances are needed, because the first one found may lead to no asset or to one that
    // the match refuses.
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.apply(transform);
    SoFullPathList& paths = search.getPaths();
    for (int i = 0; i < paths.getLength(); ++i) {
        SoNode* tail = paths[i]->getTail();
        JwObject* object = tail != nullptr ? static_cast<ZvNode*>(tail)->getObject() : nullptr;
        if (object == nullptr) continue;
        KxAsset* asset = nullptr;
        if (object->isOfType(KxJwAssetObject::getClassTypeId())) {
            asset = static_cast<KxJwAssetObject*>(object)->getAsset();
        } else if (object->isOfType(KxJwEffectObject::getClassTypeId())) {
            auto* effect =
                dynamic_cast<KxEffect*>(static_cast<KxJwEffectObject*>(object)->getEffect());
            // An effect stands in for the asset it manipulates; an object whose effect is not a
            // KxEffect is passed over.
            if (effect != nullptr) asset = effect->getManipAsset();
        }
        if (asset != nullptr && match(asset)) return asset;
    }
    return nullptr;
}
}  // namespace

void KxJwTransformObject::initClass() {
    if (!classTypeId.isBad()) return;
    JwTransformObject::initClass();
    SO_NODE_INIT_CLASS(KxJwTransformObject, JwTransformObject, "KxJwTransformObject");
}

KxJwTransformObject::KxJwTransformObject() { SO_NODE_CONSTRUCTOR(KxJwTransformObject); }

KxJwTransformObject::~KxJwTransformObject() = default;

KxMetaMgr* KxJwTransformObject::getMetaMgr() {
    // The manager is looked up once and then kept, so this object does not follow a later change
    // of the active manager.
    if (metaMgr == nullptr && KxApp::getApp() != nullptr)
        metaMgr = KxApp::getApp()->getActiveMetaMgr();
    return metaMgr;
}

KxMotionMgrServices* KxJwTransformObject::motionMgr() {
    KxMetaMgr* mgr = getMetaMgr();
    return mgr != nullptr ? dynamic_cast<KxMotionMgrServices*>(mgr->getMotionMgr()) : nullptr;
}

KxTriSkewerServices* KxJwTransformObject::triSkewerIfOwnDragger() {
    KxMotionMgrServices* motion = motionMgr();
    // The object may carry some other dragger. Only when its own dragger is the one the motion
    // manager shares as tri-skewer may centre and limits be written to it.
    SoDragger* dragger = getDragger();
    if (motion == nullptr || dragger == nullptr || dragger != motion->getTriSkewerDragger())
        return nullptr;
    return dynamic_cast<KxTriSkewerServices*>(dragger);
}

void KxJwTransformObject::updateDraggerSizes() {
    if (KxMotionMgrServices* motion = motionMgr()) motion->updateDraggerSizes();
}

// Gives the scale that keeps the apparent size while the distance to the view point changes. The
// negated comparison also catches a start distance that is not a number.
float KxJwTransformObject::compensationFactor(float motionAmount, float startDistance) {
    // At the view point or past it the plain ratio is 0 or negative, and
    // it has no meaning for a start at the view point itself.
    if (!(startDistance >= 1e-6f)) return 1.0f;
    // New distance over old distance: a motion of 5 from a distance of 10 gives 1.5, and a motion
    // of -10 gives 0, which is raised to 0.01 below.
    const float factor = (motionAmount + startDistance) / startDistance;
    return std::isfinite(factor) ? std::max(factor, 0.01f) : 1.0f;
}

// --- dispatch ---------------------------------------------------------

namespace {
bool kxIsScale(JwMotionGesture* gesture) {
    return gesture->isOfType(JwScaleUniformGesture::getClassTypeId()) ||
           gesture->isOfType(JwScale1DGesture::getClassTypeId()) ||
           gesture->isOfType(KxScale3DGesture::getClassTypeId());
}
}  // namespace

void KxJwTransformObject::respondToMotionStart(JwMotionGesture* g, const SbMatrix& m1,
                                               const SbMatrix& m2) {
    // The first matching branch wins, and isOfType also accepts derived types, so a new gesture
    // type has to be tested before a base type that is already listed.
    if (kxIsScale(g)) {
        respondToScaleStart(g, m1, m2);
    } else if (g->isOfType(KxTranslateLineOfSightGesture::getClassTypeId())) {
        respondToLineOfSightStart(g, m1, m2);
    } else if (g->isOfType(KxTranslateInLineGesture::getClassTypeId())) {
        respondToInLineStart(g, m1, m2);
    } else if (g->isOfType(KxTranslatePixelsInPlaneGesture::getClassTypeId())) {
        respondToPixelsInPlaneStart(g, m1, m2);
    } else if (g->isOfType(KxEffectLimitGesture::getClassTypeId())) {
        respondToEffectLimitStart(g, m1, m2);
    } else if (g->isOfType(KxSetUVCenterGesture::getClassTypeId())) {
        // One handler serves start, middle and end of this gesture.
        respondToUVCenterMiddle(g, m1, m2);
    } else if (g->isOfType(KxTranslateCenterGesture::getClassTypeId())) {
        respondToCenterStart(g, m1, m2);
    } else if (g->isOfType(JwRotate1DGesture::getClassTypeId())) {
        ZvTransform* xf = getTransform();
        if (xf != nullptr) {
            // Applied to the node itself and not to a path, the action leaves out the transforms
            // above it.
            SoGetMatrixAction action(kxTransformViewport());
            action.apply(xf);
            // respondToRotateMiddle composes each step with this matrix.
            rotateStartMatrix = action.getMatrix();
        }
        JwTransformObject::respondToMotionStart(g, m1, m2);
    } else {
        JwTransformObject::respondToMotionStart(g, m1, m2);
    }
}

void KxJwTransformObject::respondToMotionMiddle(JwMotionGesture* g, const SbMatrix& m1,
                                                const SbMatrix& m2) {
    if (kxIsScale(g)) {
        respondToScaleMiddle(g, m1, m2);
    } else if (g->isOfType(KxTranslateLineOfSightGesture::getClassTypeId())) {
        respondToLineOfSightMiddle(g, m1, m2);
    } else if (g->isOfType(KxTranslateInLineGesture::getClassTypeId())) {
        respondToInLineMiddle(g, m1, m2);
    } else if (g->isOfType(KxTranslatePixelsInPlaneGesture::getClassTypeId())) {
        respondToPixelsInPlaneMiddle(g, m1, m2);
    } else if (g->isOfType(KxEffectLimitGesture::getClassTypeId())) {
        respondToEffectLimitMiddle(g, m1, m2);
    } else if (g->isOfType(KxSetUVCenterGesture::getClassTypeId())) {
        respondToUVCenterMiddle(g, m1, m2);
    } else if (g->isOfType(KxTranslateCenterGesture::getClassTypeId())) {
        respondToCenterMiddle(g, m1, m2);
    } else if (g->isOfType(JwRotate1DGesture::getClassTypeId())) {
        respondToRotateMiddle(g, m1, m2);
    } else {
        JwTransformObject::respondToMotionMiddle(g, m1, m2);
    }
}

void KxJwTransformObject::respondToMotionEnd(JwMotionGesture* g, const SbMatrix& m1,
                                             const SbMatrix& m2) {
    if (kxIsScale(g)) {
        respondToScaleEnd(g, m1, m2);
    } else if (g->isOfType(KxTranslateLineOfSightGesture::getClassTypeId())) {
        respondToLineOfSightEnd(g, m1, m2);
    } else if (g->isOfType(KxTranslateInLineGesture::getClassTypeId())) {
        respondToInLineEnd(g, m1, m2);
    } else if (g->isOfType(KxEffectLimitGesture::getClassTypeId())) {
        respondToEffectLimitEnd(g, m1, m2);
    } else if (g->isOfType(KxSetUVCenterGesture::getClassTypeId())) {
        respondToUVCenterMiddle(g, m1, m2);
    } else if (g->isOfType(KxTranslateCenterGesture::getClassTypeId())) {
        respondToCenterEnd(g, m1, m2);
    } else {
        // Gestures without an end handler of their own, rotation and moves in the plane among
        // them, finish here.
        JwTangibleObject::respondToMotionEnd(g, m1, m2);
    }
    // This runs whichever branch was taken, so listeners hear of the finished change after the
    // fields have their last values. Without an asset or a manager nobody is told.
    KxAsset* asset = getAssetFromXform(getTransform());
    KxMetaMgr* mgr = asset != nullptr ? getMetaMgr() : nullptr;
    auto* assets = mgr != nullptr ? dynamic_cast<KxAssetMgrServices*>(mgr->getAssetMgr()) : nullptr;
    if (assets != nullptr) assets->invokeTransformChangedCallbacks(asset);
}

// --- the asset behind the transform --------------------------------------

KxAsset* KxJwTransformObject::getAssetFromXform(ZvTransform* transform) const {
    // An asset deeper down, such as a member of a group, hangs below a transform of its own, and
    // this match keeps it from being taken for the asset of this transform.
    return kxFirstAssetBelow(transform,
                             [transform](KxAsset* a) { return a->getTransform() == transform; });
}

ZvTransform* KxJwTransformObject::getScaleTransform(ZvTransform* transform) const {
    // The asset must also have an inner scale transform. With none found the result is null, and
    // moveScaleFromXform leaves the scale where it is.
    KxAsset* asset = kxFirstAssetBelow(transform, [transform](KxAsset* a) {
        return a->getScaleTransform() != nullptr && a->getTransform() == transform;
    });
    return asset != nullptr ? asset->getScaleTransform() : nullptr;
}

SoPath* KxJwTransformObject::pathFromSceneRoot() {
    KxMetaMgr* mgr = getMetaMgr();
    KxDocServices* doc = mgr != nullptr ? mgr->getDoc() : nullptr;
    ZvCullingGroup* root = doc != nullptr ? doc->getRootGroup() : nullptr;
    ZvTransform* xf = getTransform();
    if (root == nullptr || xf == nullptr) return nullptr;
    ZvSearchAction search;
    search.setNode(xf);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    search.apply(root);
    SoPath* path = search.getPath();
    // The search action lets go of its path when it ends, so the reference keeps the path alive.
    // The caller has to unref it.
    if (path != nullptr) path->ref();
    return path;
}

SbBox3f KxJwTransformObject::getAssetBoundingBox() {
    SbBox3f box(SbVec3f(0, 0, 0), SbVec3f(0, 0, 0));
    SoPath* path = pathFromSceneRoot();
    if (path == nullptr) return box;
    SoGetBoundingBoxAction action(kxTransformViewport());
    // Applied to a path, the action includes the transforms above the node, so the box is in the
    // coordinates of the scene root.
    action.apply(path);
    path->unref();
    const SbBox3f found = action.getBoundingBox();
    // An empty box has its maximum below its minimum; the zero box is returned instead, so callers
    // can take its middle without a check.
    if (found.getMax()[0] >= found.getMin()[0]) box = found;
    return box;
}

SbVec3f KxJwTransformObject::getAssetCenter() {
    SoPath* path = pathFromSceneRoot();
    if (path == nullptr) return SbVec3f(0, 0, 0);
    SoGetMatrixAction matrix(kxTransformViewport());
    matrix.apply(path);
    SoGetBoundingBoxAction bounds(kxTransformViewport());
    bounds.apply(path);
    path->unref();
    // The box that carries its own transform stays tight around a rotated asset, where a box
    // aligned with the scene axes would grow.
    SbXfBox3f box = bounds.getXfBoundingBox();
    if (box.isEmpty()) return SbVec3f(0, 0, 0);
    // The inverse of the path's matrix brings the box back from scene coordinates, so the centre
    // fits the transform's center field.
    box.transform(matrix.getMatrix().inverse());
    const SbBox3f local = box.project();
    return (local.getMin() + local.getMax()) * 0.5f;
}

bool KxJwTransformObject::assetPermitsScaling() {
    KxAsset* asset = getAssetFromXform(getTransform());
    // Without an asset no scaling is permitted.
    return asset != nullptr && asset->okToChange(KxAsset::ATTR_SIZE) != 0;
}

// --- scale ------------------------------------------------------------------

void KxJwTransformObject::respondToScaleStart(JwMotionGesture* g, const SbMatrix& m1,
                                              const SbMatrix& m2) {
    // A refused scale is dropped without notice here and in the middle step; moveScaleFromXform
    // tests the same attribute again at the end.
    if (assetPermitsScaling()) JwTransformObject::respondToMotionStart(g, m1, m2);
}

void KxJwTransformObject::respondToScaleMiddle(JwMotionGesture* g, const SbMatrix& m1,
                                               const SbMatrix& m2) {
    if (assetPermitsScaling()) JwTransformObject::respondToMotionMiddle(g, m1, m2);
}

void KxJwTransformObject::respondToScaleEnd(JwMotionGesture* g, const SbMatrix&, const SbMatrix&) {
    ZvTransform* xf = getTransform();
    if (xf == nullptr) return;
    // The scale must be read first, because moveScaleFromXform sets it back to 1.
    const SbVec3f s = xf->scale.getValue();
    detachDraggerSyncSensors();
    // The flag is true for scaling that is not of the uniform gesture type, which may have to go
    // into the geometry.
    moveScaleFromXform(!g->isOfType(JwScaleUniformGesture::getClassTypeId()));
    attachDraggerSyncSensors();
    syncDraggerToFields(getDragger());
    // The scale now lies inside the transform, so the dragger's centre has to grow with the asset:
    // a centre of (1, 0, 0) under a scale of 2 becomes (2, 0, 0).
    if (KxTriSkewerServices* skewer = triSkewerIfOwnDragger())
        skewer->setCenter(kxTimes(skewer->getCenter(), s));
    updateDraggerSizes();
}

void KxJwTransformObject::moveScaleFromXform(bool nonUniform) {
    ZvTransform* xf = getTransform();
    KxAsset* asset = getAssetFromXform(xf);
    // A missing asset passes this test, but then no inner transform is found below either and the
    // method returns.
    if (asset != nullptr && asset->okToChange(KxAsset::ATTR_SIZE) == 0) return;
    ZvTransform* inner = getScaleTransform(xf);
    if (inner == nullptr) return;

    KxQuietNode quietOuter(xf);
    const SbVec3f s = xf->scale.getValue();
    // The outer scale goes back to 1 before the factor is applied elsewhere, otherwise it would
    // count twice. The default flag comes after the value, since setting a value clears it.
    xf->scale.setValue(SbVec3f(1, 1, 1));
    xf->scale.setDefault(TRUE);

    if (nonUniform && asset != nullptr &&
        asset->okToChange(KxAsset::ATTR_SCALE_BY_TRANSFORM) == 0) {
        // An asset that does not take its scale through a transform gets it built into its
        // geometry.
        asset->scaleGeometry(s);
        KxPropertyTable& table = asset->getPropertyTable();
        if (table.getField(QbString("scale")) != nullptr) {
            SbVec3f v(1, 1, 1);
            table.getValue(QbString("scale"), v);
            // The property holds the product of all such scalings: 2 along one axis followed by 3
            // gives 6.
            table.setValue(QbString("scale"), kxTimes(v, s));
        }
        return;
    }

    KxQuietNode quietInner(inner);
    const SbVec3f c = xf->center.getValue();
    const SbVec3f sc = kxTimes(s, c);
    // Scaling about centre c leaves c in place, while scaling further inside works about the
    // origin, so the translation takes up the difference c - s*c. With c = (1, 0, 0) and s = 2 it
    // changes by (-1, 0, 0): the point at 1 goes to 2 and is shifted back to 1.
    xf->translation.setValue(xf->translation.getValue() + (c - sc));
    // The centre moves with the scaled content, so later rotations turn about the same point of
    // the asset. A default centre is the origin and needs no change.
    if (!xf->center.isDefault()) xf->center.setValue(sc);
    // A group hands the factor to its leaves; its own inner transform is not written.
    if (auto* group = dynamic_cast<KxBasicGroupAsset*>(asset)) {
        group->pushScaleToLeaves(s);
    } else {
        // Multiplied, not assigned, so the scale from earlier gestures is kept.
        inner->scale.setValue(kxTimes(inner->scale.getValue(), s));
    }
}

// --- rotation, centre, limits, texture centre -------------------------------

void KxJwTransformObject::respondToRotateMiddle(JwMotionGesture* g, const SbMatrix& m1,
                                                const SbMatrix& m2) {
    ZvTransform* xf = getTransform();
    if (xf == nullptr) return;
    detachDraggerSyncSensors();
    // The gesture matrix is combined with the matrix from the start of the gesture and not with
    // the current fields, so the steps do not add up.
    SbMatrix local = g->getLocalGestureMatrix();
    if (!(m1 == SbMatrix::identity())) local = local * m1;
    if (!(m2 == SbMatrix::identity())) local = m2 * local;
    const SbMatrix m = local * rotateStartMatrix;
    SbVec3f t;
    SbRotation r;
    SbVec3f scale;
    SbRotation scaleOrientation;
    // The matrix has to be taken apart about the same centre the transform uses, or the
    // translation would contain the shift caused by turning about another point.
    if (xf->center.isDefault())
        SoDragger::getTransformFast(m, t, r, scale, scaleOrientation);
    else
        SoDragger::getTransformFast(m, t, r, scale, scaleOrientation, xf->center.getValue());
    // Only rotation and translation are written; the scale found in the matrix is dropped.
    // Unchanged values are not set, which avoids needless notification.
    if (!(xf->rotation.getValue() == r)) xf->rotation.setValue(r);
    if (!(xf->translation.getValue() == t)) xf->translation.setValue(t);
    attachDraggerSyncSensors();
    syncDraggerToFields(getDragger());
}

namespace {
void kxCenterSkewer(KxMotionMgrServices* motion, JwMotionGesture* g) {
    SoDragger* dragger = motion != nullptr ? motion->getTriSkewerDragger() : nullptr;
    // The cast of the gesture relies on the dispatch, which sends only centre gestures to the
    // callers. A null dragger gives a null skewer and nothing happens.
    if (auto* skewer = dynamic_cast<KxTriSkewerServices*>(dragger))
        skewer->setCenter(static_cast<KxTranslateCenterGesture*>(g)->getCenter());
}
}  // namespace

void KxJwTransformObject::respondToCenterStart(JwMotionGesture* g, const SbMatrix& m1,
                                               const SbMatrix& m2) {
    kxCenterSkewer(motionMgr(), g);
    JwTransformObject::respondToMotionStart(g, m1, m2);
}

void KxJwTransformObject::respondToCenterMiddle(JwMotionGesture* g, const SbMatrix& m1,
                                                const SbMatrix& m2) {
    kxCenterSkewer(motionMgr(), g);
    JwTransformObject::respondToMotionMiddle(g, m1, m2);
}

void KxJwTransformObject::respondToCenterEnd(JwMotionGesture* g, const SbMatrix& m1,
                                             const SbMatrix& m2) {
    KxMotionMgrServices* motion = motionMgr();
    kxCenterSkewer(motion, g);
    // The base end step comes before the tri-skewer is reset and resized, so both see the finished
    // state.
    JwTangibleObject::respondToMotionEnd(g, m1, m2);
    if (motion != nullptr) {
        motion->resetTriSkewerAsset();
        motion->updateDraggerSizes();
    }
}

// Limits are taken over only when the gesture ends; start and middle leave the scene alone.
void KxJwTransformObject::respondToEffectLimitStart(JwMotionGesture*, const SbMatrix&,
                                                    const SbMatrix&) {}

void KxJwTransformObject::respondToEffectLimitMiddle(JwMotionGesture*, const SbMatrix&,
                                                     const SbMatrix&) {}

void KxJwTransformObject::respondToEffectLimitEnd(JwMotionGesture* g, const SbMatrix&,
                                                  const SbMatrix&) {
    if (getDragger() == nullptr) return;
    const auto* limit = static_cast<KxEffectLimitGesture*>(g);
    if (KxTriSkewerServices* skewer = triSkewerIfOwnDragger()) {
        // A relative amount is a fraction of the asset's extent and an absolute one a distance, so
        // the two go to different setters.
        if (limit->getRelative())
            skewer->setRelativeLimitDistance(limit->getLimitAxis(), limit->getLimitAmount());
        else
            skewer->setLimitDistance(limit->getLimitAxis(), limit->getLimitAmount());
        // Listeners hear of the new limit only after it has been stored.
        skewer->invokeSyncDataCallbacks();
    }
    updateDraggerSizes();
}

// The transform does not change in any phase of this gesture.
void KxJwTransformObject::respondToUVCenterMiddle(JwMotionGesture*, const SbMatrix&,
                                                  const SbMatrix&) {}

// --- push pin ----------------------------------------------------------------

ZvNode* KxJwTransformObject::getPushPin() const {
    ZvTransform* xf = getTransform();
    // Looking up the motion manager may store the meta manager in this object, hence the cast in a
    // const method.
    auto* self = const_cast<KxJwTransformObject*>(this);
    KxMotionMgrServices* motion = self->motionMgr();
    if (xf == nullptr || motion == nullptr || xf->getNumChildren() == 0) return nullptr;
    ZvNode* pin = motion->getPushPinDragger();
    // The pin is recognised only as child 0, the place where setPushPin inserts it.
    return pin != nullptr && pin == xf->getChild(0) ? pin : nullptr;
}

void KxJwTransformObject::setPushPin(ZvNode* pin) {
    ZvTransform* xf = getTransform();
    if (xf == nullptr) return;
    // An earlier pin goes first, so there is at most one; a null argument just removes it.
    if (getPushPin() != nullptr) xf->removeChild(0);
    if (pin == nullptr) return;
    if (auto* services = dynamic_cast<KxPushPinServices*>(pin)) {
        // A zero scale component has no inverse; the pin keeps size 1 there.
        const SbVec3f s = xf->scale.getValue();
        SbVec3f inverse;
        for (int i = 0; i < 3; ++i) {
            // The inverse cancels the transform's scale on the pin: (2, 1, 1) gives (0.5, 1, 1).
            // Dividing by zero gives infinity in floating point, and the next step replaces it
            // with 1.
            const float v = 1.0f / s[i];
            inverse[i] = s[i] != 0.0f && std::isfinite(v) ? v : 1.0f;
        }
        services->setScale(inverse);
    }
    xf->insertChild(pin, 0);
}

// --- view-dependent moves ----------------------------------------------------

void KxJwTransformObject::beginCompensation(const SbVec3f& viewPoint) {
    ZvTransform* xf = getTransform();
    const SbBox3f box = getAssetBoundingBox();
    const SbVec3f b = (box.getMin() + box.getMax()) * 0.5f;
    // The centre is moved only for the duration of the gesture; respondToScaleCompensationEnd uses
    // both saved values to put it back.
    centerWasDefault = xf->center.isDefault() != 0;
    savedCenter = xf->center.getValue();
    // Scaling about the middle of the asset keeps it on its path; about another centre the growing
    // asset would also drift sideways.
    xf->recenter(getAssetCenter());
    // Measured in scene coordinates from the view point to the middle of the box, as the reference
    // for compensationFactor.
    startDistance = (b - viewPoint).length();
}

void KxJwTransformObject::moveAlongFromStart(const SbVec3f& offset, bool compensate,
                                             float motionAmount, const SbMatrix& m1) {
    ZvTransform* xf = getTransform();
    detachDraggerSyncSensors();
    {
        // Scale and translation change together, so notification stays off until both are set.
        KxQuietNode quiet(xf);
        if (compensate && assetPermitsScaling()) {
            const float k = compensationFactor(motionAmount, startDistance);
            // The factor covers the whole motion since the start, so it replaces the scale of the
            // last step and is not multiplied onto it.
            xf->scale.setValue(SbVec3f(k, k, k));
        }
        SbMatrix placement;
        // The scale is given as 1 so that the compensation factor does not stretch the offset as
        // well.
        placement.setTransform(xf->translation.getValue(), xf->rotation.getValue(),
                               SbVec3f(1, 1, 1), xf->scaleOrientation.getValue(),
                               xf->center.getValue());
        const SbMatrix n = m1 * placement;
        SbVec3f moved;
        // Only the direction part of the matrix applies; the placement's own translation does not
        // enter the offset.
        n.multDirMatrix(offset, moved);
        // The offset is added to the translation from the start, so repeated steps do not add up.
        xf->translation.setValue(startTranslation + moved);
    }
    attachDraggerSyncSensors();
    syncDraggerToFields(getDragger());
}

void KxJwTransformObject::respondToLineOfSightStart(JwMotionGesture* g, const SbMatrix&,
                                                    const SbMatrix&) {
    ZvTransform* xf = getTransform();
    if (xf == nullptr) return;
    const auto* sight = static_cast<KxTranslateLineOfSightGesture*>(g);
    const SbBox3f box = getAssetBoundingBox();
    const SbVec3f b = (box.getMin() + box.getMax()) * 0.5f;
    // Points from the viewer to the middle of the asset, so a positive motion amount moves the
    // asset away and makes the compensating scale larger than 1.
    lineOfSightDirection = b - sight->getViewPoint();
    lineOfSightDirection.normalize();
    if (sight->getScaleCompensation() && assetPermitsScaling()) {
        beginCompensation(sight->getViewPoint());
        updateDraggerSizes();
    }
    // Read after beginCompensation, since moving the centre can change the translation.
    startTranslation = xf->translation.getValue();
}

void KxJwTransformObject::respondToLineOfSightMiddle(JwMotionGesture* g, const SbMatrix& m1,
                                                     const SbMatrix&) {
    if (getTransform() == nullptr) return;
    const auto* sight = static_cast<KxTranslateLineOfSightGesture*>(g);
    // The direction has length 1, so the amount is both the length of the move and the change in
    // distance that the factor uses.
    moveAlongFromStart(lineOfSightDirection * sight->getMotionAmount(),
                       sight->getScaleCompensation(), sight->getMotionAmount(), m1);
    updateDraggerSizes();
}

void KxJwTransformObject::respondToLineOfSightEnd(JwMotionGesture* g, const SbMatrix&,
                                                  const SbMatrix&) {
    // Without compensation the middle steps have already done all there is to do.
    if (static_cast<KxTranslateLineOfSightGesture*>(g)->getScaleCompensation())
        respondToScaleCompensationEnd();
}

void KxJwTransformObject::respondToInLineStart(JwMotionGesture* g, const SbMatrix& m1,
                                               const SbMatrix& m2) {
    ZvTransform* xf = getTransform();
    const auto* line = static_cast<KxTranslateInLineGesture*>(g);
    // Without compensation this is an ordinary move that the base class handles; the middle and
    // end handlers make the same choice, so a gesture must not change this setting on its way.
    if (!line->getScaleCompensation()) {
        JwTransformObject::respondToMotionStart(g, m1, m2);
        return;
    }
    if (xf == nullptr) return;
    if (assetPermitsScaling()) beginCompensation(line->getViewPoint());
    // Taken after the centre was moved, as the middle steps build on this translation.
    startTranslation = xf->translation.getValue();
}

void KxJwTransformObject::respondToInLineMiddle(JwMotionGesture* g, const SbMatrix& m1,
                                                const SbMatrix& m2) {
    const auto* line = static_cast<KxTranslateInLineGesture*>(g);
    if (!line->getScaleCompensation()) {
        JwTransformObject::respondToMotionMiddle(g, m1, m2);
        return;
    }
    if (getTransform() == nullptr) return;
    // The line supplies the direction here, while the amount still serves as the change in
    // distance from the view point.
    moveAlongFromStart(line->getLine().getDirection() * line->getMotionAmount(), true,
                       line->getMotionAmount(), m1);
}

void KxJwTransformObject::respondToInLineEnd(JwMotionGesture* g, const SbMatrix& m1,
                                             const SbMatrix& m2) {
    // A plain move ends with one more middle step of the base class; a compensated one has its
    // scale and centre to settle.
    if (static_cast<KxTranslateInLineGesture*>(g)->getScaleCompensation())
        respondToScaleCompensationEnd();
    else
        JwTransformObject::respondToMotionMiddle(g, m1, m2);
}

void KxJwTransformObject::respondToPixelsInPlaneStart(JwMotionGesture* g, const SbMatrix&,
                                                      const SbMatrix&) {
    ZvTransform* xf = getTransform();
    if (xf == nullptr) return;
    const auto* pixels = static_cast<KxTranslatePixelsInPlaneGesture*>(g);
    const SbBox3f box = getAssetBoundingBox();
    // The plane goes through the given origin when that lies in the asset's box, otherwise through
    // the middle of the box, so the move is measured at the depth of the asset.
    const SbVec3f p = box.intersect(pixels->getPlaneOrigin())
                          ? pixels->getPlaneOrigin()
                          : (box.getMin() + box.getMax()) * 0.5f;
    planeProjector.setPlane(SbPlane(pixels->getPlaneNormal(), p));
    planeProjector.setViewVolume(pixels->getViewVolume());
    SbVec3f screen;
    // The start point is kept in the view volume's normalised screen coordinates, the same ones
    // the projector takes.
    pixels->getViewVolume().projectToScreen(p, screen);
    startScreenPoint = SbVec2f(screen[0], screen[1]);
    startTranslation = xf->translation.getValue();
}

void KxJwTransformObject::respondToPixelsInPlaneMiddle(JwMotionGesture* g, const SbMatrix& m1,
                                                       const SbMatrix&) {
    ZvTransform* xf = getTransform();
    if (xf == nullptr) return;
    const auto* pixels = static_cast<KxTranslatePixelsInPlaneGesture*>(g);
    detachDraggerSyncSensors();
    {
        KxQuietNode quiet(xf);
        const SbVec3f p0 = planeProjector.project(startScreenPoint);
        // Both points are projected on the same plane and only their difference counts. A start of
        // (0.5, 0.5) with a motion of (0.1, 0) projects (0.5, 0.5) and (0.6, 0.5).
        const SbVec3f p1 = planeProjector.project(startScreenPoint + pixels->getMotionAmount());
        SbMatrix placement;
        // The current scale is part of this matrix, unlike in moveAlongFromStart, where it would
        // contain the compensation.
        placement.setTransform(xf->translation.getValue(), xf->rotation.getValue(),
                               xf->scale.getValue(), xf->scaleOrientation.getValue(),
                               xf->center.getValue());
        const SbMatrix n = m1 * placement;
        SbVec3f moved;
        n.multDirMatrix(p1 - p0, moved);
        // Starting from the stored translation makes each step independent of the one before.
        xf->translation.setValue(startTranslation + moved);
    }
    attachDraggerSyncSensors();
    syncDraggerToFields(getDragger());
}

void KxJwTransformObject::respondToScaleCompensationEnd() {
    ZvTransform* xf = getTransform();
    // The start handlers save a centre only when scaling is permitted, so the same test has to
    // guard putting it back.
    if (xf == nullptr || !assetPermitsScaling()) return;
    detachDraggerSyncSensors();
    {
        KxQuietNode quiet(xf);
        // The old centre must be back before the scale moves inward, because moveScaleFromXform
        // computes the translation from the centre.
        xf->recenter(savedCenter);
        // The flag follows the value, so a centre that was default before the gesture counts as
        // default again.
        if (centerWasDefault) xf->center.setDefault(TRUE);
    }
    // The compensation is the same on all axes, so it goes to the inner transform or the leaves
    // and not into the geometry.
    moveScaleFromXform(false);
    attachDraggerSyncSensors();
    syncDraggerToFields(getDragger());
    updateDraggerSizes();
}
