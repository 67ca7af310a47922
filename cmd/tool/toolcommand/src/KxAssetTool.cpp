/*
 * Gives mouse tools a plane in the scene to draw on and turns mouse positions into points of that
 * plane. One of the draw plane methods has to run first; it sets the plane, the two axes and,
 * where the plane is not in the standard frame, the asset transform and its inverse. The point,
 * distance and tolerance methods then work from that shared state until reInitialize drops it.
 * Apart from the plane, updateAssetId selects an asset through commands and remembers its id, and
 * the picked methods search a pick path from its innermost node outwards.
 */
#include <app/KxDoc.h>
#include <app/KxTarnelViewer.h>
#include <framework/KxAsset.h>
#include <framework/KxFeedback.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SoEvent.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLineDetail.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPointDetail.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/ZvProtoUse.h>
#include <selection/KxSetSelectionCmd.h>
#include <selection/KxSubSelectCmd.h>
#include <toolcommand/KxAssetTool.h>

#include <cmath>

SO_NODE_SOURCE(KxAssetTool, ZvChildNode);

namespace {

// Success means neither failed nor cancelled, so callers see a cancelled selection as a failure
// too.
bool kxAssetToolRun(KxMetaMgr* meta, KxCmd* cmd) {
    cmd->setVisible(false);
    const QbCmd::Result result = KxCmdMgr::executeFor(meta, cmd);
    return result != QbCmd::Failed && result != QbCmd::Cancelled;
}

SbVec3f kxAssetToolNormalized(SbVec3f v) {
    v.normalize();
    return v;
}

// Where the line meets the plane; the plane point nearest the line's start
// when it runs parallel.
SbVec3f kxAssetToolMeet(const SbPlane& plane, const SbLine& line) {
    SbVec3f hit;
    // A false return means the line runs parallel to the plane and hit holds nothing usable.
    if (plane.intersect(line, hit)) return hit;
    const SbVec3f p = line.getPosition();
    // Subtracts the signed distance along the normal, which must have length 1. For the plane z =
    // 1 and p = (2, 3, 5) the distance is 5 - 1 = 4 and the result is (2, 3, 1).
    return p - plane.getNormal() * (plane.getNormal().dot(p) - plane.getDistanceFromOrigin());
}

}  // namespace

void KxAssetTool::initClass() {
    // The type is bad until its first registration, so repeated calls, one from each constructor,
    // do nothing more.
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxAssetTool, ZvChildNode, "KxAssetTool");
}

KxAssetTool::KxAssetTool() {
    // The type must be registered before the constructor macro uses it, even when nobody called
    // initClass at start-up.
    initClass();
    SO_NODE_CONSTRUCTOR(KxAssetTool);
    assetId.makeInvalid();
}

KxAssetTool::~KxAssetTool() = default;

// The base leaves events alone and does not mark them handled; a tool does its work in an
// override.
void KxAssetTool::handleEvent(SoHandleEventAction*) {}

void KxAssetTool::setAssetId(const KxElementId* id) {
    // Null keeps the present id; use reInitialize to clear it.
    if (id != nullptr) assetId = *id;
}

// The axes and both matrices keep their old values, so check the plane and hasTransform before
// reading them.
void KxAssetTool::reInitialize() {
    assetId.makeInvalid();
    drawPlane.reset();
    hasTransform = false;
}

// Makes the asset the sole selection, sub-selects it if it has pickable parts, and stores its id
// only if every command that was needed succeeded. An asset already selected alone runs no
// selection command.
bool KxAssetTool::updateAssetId(KxAsset* asset) {
    if (asset == nullptr) return false;
    bool ok = true;
    auto* selection =
        metaMgr != nullptr ? dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr()) : nullptr;
    // The count is tested first, so element 0 is read only when it exists. Ids are compared, not
    // pointers.
    const bool onlySelected = selection != nullptr && selection->numSelectedElems() == 1 &&
                              *selection->getSelectedElement(0)->getId() == *asset->getId();
    if (!onlySelected) {
        // The first command carries no element and empties the selection; the second then selects
        // the asset.
        ok = kxAssetToolRun(metaMgr, new KxSetSelectionCmd(QbString(), metaMgr));
        auto* select = new KxSetSelectionCmd(QbString(), metaMgr);
        select->setSelection(asset);
        // The run stands left of the && so that it still happens after an earlier failure, while
        // ok keeps that failure.
        ok = kxAssetToolRun(metaMgr, select) && ok;
    }
    auto* sub = metaMgr != nullptr ? dynamic_cast<KxSubSelectionMgr*>(metaMgr->getSubSelectionMgr())
                                   : nullptr;
    if (asset->hasPickableParts() && sub != nullptr && !sub->elementIsSubSelected(asset)) {
        auto* subSelect = new KxSubSelectCmd(QbString(), metaMgr);
        subSelect->setElement(asset);
        ok = kxAssetToolRun(metaMgr, subSelect) && ok;
    }
    if (ok)
        assetId = *asset->getId();
    else
        assetId.makeInvalid();
    return ok;
}

// Takes one of three planes: the view plane when Alt is held or nothing was hit, a plane facing
// the viewer through a picked line or point, or the plane of the picked surface. Axes and
// transform are set to match each time.
bool KxAssetTool::getDrawPlaneFromMousePick(SoHandleEventAction* action) {
    // Without a viewer these stand: an eye at z = 5 looking down the negative z axis with y up.
    SbVec3f up(0, 1, 0), dir(0, 0, -1), origin(0, 0, 0), camera(0, 0, 5);
    bool front = true;
    auto* doc = metaMgr != nullptr ? dynamic_cast<KxDoc*>(metaMgr->getDoc()) : nullptr;
    if (KxTarnelViewer* viewer = doc != nullptr ? doc->getViewer() : nullptr) {
        float fieldOfView = 0;
        int id = 0;
        viewer->getViewBasis(up, dir, origin, fieldOfView, id);
        viewer->getCameraPosition(camera);
        front = viewer->isFrontBasis();
    }
    // With dir = (0, 0, -1) and up = (0, 1, 0) this gives (1, 0, 0).
    const SbVec3f right = dir.cross(up);
    const SoPickedPoint* picked = action->getPickedPoint();
    if (action->getEvent()->wasAltDown() || picked == nullptr) {
        yAxis = up;
        xAxis = right;
        drawPlane = std::make_unique<SbPlane>(dir, origin);
        if (front) {
            hasTransform = false;
        } else {
            // The first rotation brings the standard view direction onto dir but may leave the
            // picture rolled; the second turns the resulting up vector onto the real one.
            SbRotation r(SbVec3f(0, 0, -1), dir);
            SbVec3f turnedUp;
            r.multVec(SbVec3f(0, 1, 0), turnedUp);
            r *= SbRotation(turnedUp, up);
            assetTransform.setTransform(SbVec3f(0, 0, 0), r, SbVec3f(1, 1, 1));
            assetTransformInverse = assetTransform.inverse();
            hasTransform = true;
        }
        return false;
    }
    const SoDetail* detail = picked->getDetail();
    if (detail != nullptr && (detail->isOfType(SoLineDetail::getClassTypeId()) ||
                              detail->isOfType(SoPointDetail::getClassTypeId()))) {
        // The plane faces along the view direction and only its depth comes from the pick, so no
        // normal is asked of a line or point.
        drawPlane = std::make_unique<SbPlane>(dir, picked->getPoint());
        xAxis = right;
        yAxis = up;
        computeAssetTransform();
        return true;
    }
    SbVec3f n = picked->getNormal();
    SbVec3f point = picked->getPoint();
    const SbVec3f toPoint = kxAssetToolNormalized(point - camera);
    // Turns the normal towards the camera. From (0, 0, 5) to a hit at the origin toPoint is (0, 0,
    // -1), so a normal of (0, 0, -1) gives 1 and is flipped to (0, 0, 1).
    if (n.dot(toPoint) > 0) n = -n;
    // Each enclosing asset without flat feedback lifts the plane towards
    // the viewer, so what is drawn on it shows in front.
    SoPath* path = picked->getPath();
    for (int i = path->getFullLength() - 1; i >= 0; --i) {
        SoNode* node = path->getNode(i);
        if (!node->isOfType(ZvProtoUse::getClassTypeId())) continue;
        auto* object = dynamic_cast<KxJwAssetObject*>(static_cast<ZvNode*>(node)->getObject());
        KxAsset* asset = object != nullptr ? object->getAsset() : nullptr;
        // The lift adds up over nested assets: two on the path without planar feedback move the
        // plane 0.004 units towards the camera.
        if (asset != nullptr && !asset->hasPlanarFeedback()) point -= toPoint * 0.002f;
    }
    drawPlane = std::make_unique<SbPlane>(n, point);
    // All three vectors have length 1, so these are cosines; a value near 1 means that axis stands
    // almost upright on the plane and projects poorly onto it.
    const float rn = right.dot(n), un = up.dot(n);
    const SbVec3f p0 = kxAssetToolMeet(*drawPlane, SbLine(origin, origin + dir));
    if (std::fabs(rn) < 0.96593f) {
        // Steps one unit right in the view and sees where it lands on the plane. With n = (0.6, 0,
        // 0.8) and the standard view the step is (1, 0, -0.75), so xAxis is (0.8, 0, -0.6) and
        // yAxis (0, 1, 0). On a floor, n = (0, 1, 0), the view lines are parallel to the plane and
        // the nearest points are used, giving xAxis (1, 0, 0) and yAxis (0, 0, -1).
        const SbVec3f p1 =
            kxAssetToolMeet(*drawPlane, SbLine(origin + right, origin + right + dir));
        xAxis = kxAssetToolNormalized(p1 - p0);
        yAxis = kxAssetToolNormalized(n.cross(xAxis));
    } else if (std::fabs(un) < 0.98481f) {
        // Right is nearly the normal here, as on a side wall, so up is projected instead. For n =
        // (1, 0, 0) this gives yAxis (0, 1, 0) and xAxis (0, 0, -1).
        const SbVec3f p1 = kxAssetToolMeet(*drawPlane, SbLine(origin + up, origin + up + dir));
        yAxis = kxAssetToolNormalized(p1 - p0);
        xAxis = kxAssetToolNormalized(yAxis.cross(n));
    } else {
        drawPlane = std::make_unique<SbPlane>(dir, point);
        xAxis = right;
        yAxis = up;
    }
    computeAssetTransform();
    return true;
}

// Snaps a point to the nearest of four directions. With standard axes through the origin, (2, 1.5,
// 0) lies 1.5 from the x line, 2 from the y line and about 0.35 from the diagonal, so (1.75, 1.75,
// 0) is returned.
SbVec3f KxAssetTool::closestOnPlaneLines(const SbVec3f& through, const SbVec3f& point) const {
    const SbVec3f directions[4] = {xAxis, yAxis, xAxis + yAxis, yAxis - xAxis};
    SbVec3f best = point;
    // A negative distance marks that no line has been tried, so the first one is taken whatever
    // its distance.
    float bestDistance = -1;
    for (const SbVec3f& direction : directions) {
        const SbVec3f onLine = SbLine(through, through + direction).getClosestPoint(point);
        const float distance = (onLine - point).length();
        if (bestDistance < 0 || distance < bestDistance) bestDistance = distance, best = onLine;
    }
    return best;
}

// Uses the picked object's own xy plane, not the normal at the hit; without a pick the earlier
// plane stays.
void KxAssetTool::getDrawPlaneFromPickedAsset(SoHandleEventAction* action) {
    const SoPickedPoint* picked = action->getPickedPoint();
    if (picked == nullptr) return;
    getDrawPlane(picked->getPoint(), picked->getObjectToWorld());
}

// Lays the plane through the point along the object's xy plane. Unlike computeAssetTransform, this
// keeps the whole matrix, including translation and scale.
void KxAssetTool::getDrawPlane(const SbVec3f& point, const SbMatrix& objectToWorld) {
    if (objectToWorld == SbMatrix::identity()) {
        hasTransform = false;
        drawPlane = std::make_unique<SbPlane>(SbVec3f(0, 0, 1), point);
        xAxis.setValue(1, 0, 0);
        yAxis.setValue(0, 1, 0);
        return;
    }
    assetTransform = objectToWorld;
    assetTransformInverse = objectToWorld.inverse();
    hasTransform = true;
    SbVec3f n, x;
    // Directions ignore the matrix's translation but do take its scale, hence the normalizing
    // below.
    objectToWorld.multDirMatrix(SbVec3f(0, 0, 1), n);
    objectToWorld.multDirMatrix(SbVec3f(1, 0, 0), x);
    n = kxAssetToolNormalized(n);
    drawPlane = std::make_unique<SbPlane>(n, point);
    xAxis = kxAssetToolNormalized(x);
    // Built from the normal and x axis, not from the matrix, so the frame stays right-handed even
    // if the matrix mirrors.
    yAxis = kxAssetToolNormalized(n.cross(xAxis));
}

// Needs drawPlane and yAxis to be set already. Builds a pure rotation that takes the standard z
// axis to the normal and the standard y axis to yAxis.
void KxAssetTool::computeAssetTransform() {
    if (drawPlane == nullptr) return;
    const SbVec3f& n = drawPlane->getNormal();
    // A normal along z with yAxis along y needs no transform. The tests are for exact zeros, so a
    // slightly tilted plane gets one.
    if (n[0] == 0 && n[1] == 0 && yAxis[0] == 0 && yAxis[2] == 0) {
        hasTransform = false;
        return;
    }
    const SbRotation r1(SbVec3f(0, 0, 1), n);
    SbVec3f v;
    // Brings yAxis back into the standard frame to find the turn left to make about z. For a floor
    // with n = (0, 1, 0) and yAxis (0, 0, -1), v is (0, 1, 0) and r2 turns nothing.
    r1.inverse().multVec(yAxis, v);
    const SbRotation r2(SbVec3f(0, 1, 0), v);
    // R2 first, then R1.
    SbRotation r = r2;
    r *= r1;
    assetTransform.setTransform(SbVec3f(0, 0, 0), r, SbVec3f(1, 1, 1));
    assetTransformInverse = assetTransform.inverse();
    hasTransform = true;
}

SbVec3f KxAssetTool::getWorldSpacePoint(const SbVec2f& normalized, SoState* state) {
    // Without a plane the result is the world origin, which looks like any other point; a caller
    // that must tell them apart checks getPlane first.
    if (drawPlane == nullptr || state == nullptr) return SbVec3f(0, 0, 0);
    SbLine line;
    SoViewVolumeElement::get(state).projectPointToLine(normalized, line);
    return kxAssetToolMeet(*drawPlane, line);
}

SbVec3f KxAssetTool::getWorldSpacePoint(const SoEvent* event, SoState* state,
                                        SoHandleEventAction* action) {
    return getWorldSpacePoint(event->getNormalizedPosition(action->getViewportRegion()), state);
}

SbVec3f KxAssetTool::getWorldSpacePoint(SoHandleEventAction* action) {
    return getWorldSpacePoint(action->getEvent(), action->getState(), action);
}

SbVec3f KxAssetTool::getWorldSpacePoint(const SbVec2s& pixel, SoHandleEventAction* action) {
    // A viewport side of 0 counts as 1 below, which avoids dividing by zero.
    const SbVec2s size = action->getViewportRegion().getViewportSizePixels();
    const SbVec2f normalized(float(pixel[0]) / float(size[0] > 0 ? size[0] : 1),
                             float(pixel[1]) / float(size[1] > 0 ? size[1] : 1));
    return getWorldSpacePoint(normalized, action->getState());
}

// Here a is a normalized window position and b a world point; the result is in pixels. Each axis
// is scaled by its own side, so windows that are not square measure correctly: 0.1 across a width
// of 400 is 40 pixels.
float KxAssetTool::distanceOnScreen(const SbVec2f& a, const SbVec3f& b,
                                    SoHandleEventAction* action) {
    SbVec3f screenB;
    SoViewVolumeElement::get(action->getState()).projectToScreen(b, screenB);
    const SbVec2s size = action->getViewportRegion().getViewportSizePixels();
    const float dx = (screenB[0] - a[0]) * size[0], dy = (screenB[1] - a[1]) * size[1];
    return std::sqrt(dx * dx + dy * dy);
}

float KxAssetTool::distanceOnScreen(const SbVec3f& a, const SbVec3f& b,
                                    SoHandleEventAction* action) {
    SbVec3f screenA;
    SoViewVolumeElement::get(action->getState()).projectToScreen(a, screenA);
    // The projected depth is dropped, so two points in line with the eye are 0 apart.
    return distanceOnScreen(SbVec2f(screenA[0], screenA[1]), b, action);
}

// Measures how far the plane point moves when the mouse goes the given pixels up and to the right.
// Facing the plane at 100 pixels a unit, 5 pixels give 0.05.
float KxAssetTool::computePickTolerance(SoHandleEventAction* action, int pixels) {
    if (drawPlane == nullptr) return 0;
    const SbVec2s p = action->getEvent()->getPosition(action->getViewportRegion());
    SbVec3f w0 = getWorldSpacePoint(p, action);
    SbVec3f w1 = getWorldSpacePoint(SbVec2s(p[0], short(p[1] + pixels)), action);
    SbVec3f w2 = getWorldSpacePoint(SbVec2s(short(p[0] + pixels), p[1]), action);
    if (hasTransform) {
        // Takes the points into the asset's own units, so a transform that doubles sizes halves
        // the tolerance. A transform that only rotates leaves it as it is.
        assetTransformInverse.multVecMatrix(w0, w0);
        assetTransformInverse.multVecMatrix(w1, w1);
        assetTransformInverse.multVecMatrix(w2, w2);
    }
    const float up = (w1 - w0).length(), across = (w2 - w0).length();
    // On a tilted plane the two differ, and the smaller one keeps the tolerance from reaching past
    // the wanted pixels in the less stretched direction.
    return up < across ? up : across;
}

bool KxAssetTool::matches(KxAsset* asset, const KxElementType& type, bool orDerived) const {
    if (asset == nullptr) return false;
    auto* assets = metaMgr != nullptr ? dynamic_cast<KxAssetMgr*>(metaMgr->getAssetMgr()) : nullptr;
    const KxAsset* top = assets != nullptr ? assets->getTopLevelGroup() : nullptr;
    // The top-level group never matches, so a search that accepts groups cannot end at the page's
    // root.
    if (asset == top) return false;
    // Without orDerived the type keys must be equal, so an asset of a derived type is refused.
    return orDerived ? asset->isOfType(type) : asset->getTypeId().getKey() == type.getKey();
}

// Walks from the tail of the path to its head, so the innermost matching asset wins over the
// groups around it. A null path starts at -1 and returns null.
KxAsset* KxAssetTool::pickedAsset(SoPath* path, const KxElementType& type, bool orDerived) {
    for (int i = path != nullptr ? path->getFullLength() - 1 : -1; i >= 0; --i) {
        SoNode* node = path->getNode(i);
        // This check also makes the static_cast below valid.
        if (!node->isOfType(ZvProtoUse::getClassTypeId())) continue;
        auto* object = dynamic_cast<KxJwAssetObject*>(static_cast<ZvNode*>(node)->getObject());
        KxAsset* asset = object != nullptr ? object->getAsset() : nullptr;
        if (matches(asset, type, orDerived)) return asset;
    }
    return nullptr;
}

// The same walk, but over feedback nodes: the result is the asset that the picked feedback belongs
// to, not one whose own geometry was hit.
KxAsset* KxAssetTool::pickedFeedback(SoPath* path, const KxElementType& type, bool orDerived) {
    for (int i = path != nullptr ? path->getFullLength() - 1 : -1; i >= 0; --i) {
        SoNode* node = path->getNode(i);
        if (!node->isOfType(KxFeedback::getClassTypeId())) continue;
        KxAsset* asset = static_cast<KxFeedback*>(node)->getAsset();
        if (matches(asset, type, orDerived)) return asset;
    }
    return nullptr;
}
