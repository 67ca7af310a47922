/*
 * Intersects shapes with a ray through a pixel, a normalized point or a given line, and records
 * the hits as picked points. A ray from setRay() is ready before traversal; one from a point is
 * worked out by computeWorldSpaceRay() during traversal, as it needs the current view volume.
 * setObjectSpace() must then run for each shape, to carry the ray into its coordinates, before the
 * intersect() tests; hits go to addIntersection(). worldVol, worldLine0 and worldLine1 hold the
 * ray in world space, objVol and objLine in object space.
 */
#include <algorithm>
#include <cmath>

#include <scenecore/SbBox3f.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SoClipPlaneElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPickRayElement.h>
#include <scenecore/SoPickStyleElement.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureMatrixElement.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewportRegionElement.h>

void SoRayPickAction::initClass() {
    SO_ACTION_INIT_CLASS(SoRayPickAction, SoPickAction);
    enableElement(SoPickRayElement::getClassTypeId(), SoPickRayElement::getClassStackIndex());
    // What the action itself reads while shapes record hits.
    enableElement(SoModelMatrixElement::getClassTypeId(),
                  SoModelMatrixElement::getClassStackIndex());
    enableElement(SoViewVolumeElement::getClassTypeId(), SoViewVolumeElement::getClassStackIndex());
    enableElement(SoClipPlaneElement::getClassTypeId(), SoClipPlaneElement::getClassStackIndex());
    enableElement(SoPickStyleElement::getClassTypeId(), SoPickStyleElement::getClassStackIndex());
    enableElement(SoTextureMatrixElement::getClassTypeId(),
                  SoTextureMatrixElement::getClassStackIndex());
}

SoRayPickAction::SoRayPickAction(const SbViewportRegion& region) : SoPickAction(region) {
    SO_ACTION_CONSTRUCTOR(SoRayPickAction);
    // Gives both volumes a defined shape until a ray is set or computed.
    worldVol.ortho(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 10.0f);
    objVol = worldVol;
}

SoRayPickAction::~SoRayPickAction() = default;

// ---- setting up the ray -------------------------------------------------------

void SoRayPickAction::setPoint(const SbVec2s& pixel) {
    // The pixel is only stored here; the viewport needed to turn it into a fraction is read during
    // traversal. Clipping is switched back on because an earlier setRay() may have turned it off.
    pixelPoint = pixel;
    normPointSet = FALSE;
    worldRaySet = FALSE;
    rayComputed = FALSE;
    clipToNear = TRUE;
    clipToFar = TRUE;
}

void SoRayPickAction::setNormalizedPoint(const SbVec2f& point) {
    normPoint = point;
    normPointSet = TRUE;
    worldRaySet = FALSE;
    rayComputed = FALSE;
    clipToNear = TRUE;
    clipToFar = TRUE;
}

void SoRayPickAction::setRadius(float radiusInPixels) {
    radius = radiusInPixels;
    // A radius applies to picking through a point, so a ray given earlier is dropped; setRay() has
    // to come after setRadius() to take effect.
    worldRaySet = FALSE;
    rayComputed = FALSE;
}

void SoRayPickAction::setRay(const SbVec3f& start, const SbVec3f& direction, float nearDistance,
                             float farDistance) {
    worldRaySet = TRUE;
    rayComputed = FALSE;
    // A negative distance means no clipping on that side. The volume still needs some distance
    // there, but the clip flags keep it from rejecting hits.
    clipToNear = nearDistance >= 0.0f;
    if (!clipToNear) nearDistance = 1.1f;
    clipToFar = farDistance >= 0.0f;
    if (!clipToFar) farDistance = 10.0f;
    worldVol.perspective(0.0f, 1.0f, nearDistance, farDistance);
    // The volume starts at the origin looking along -z, so it is turned onto the direction first
    // and moved to the start afterwards.
    worldVol.rotateCamera(SbRotation(SbVec3f(0.0f, 0.0f, -1.0f), direction));
    worldVol.translateCamera(start);
    worldLine0 = worldVol.getProjectionPoint();
    worldLine1 = worldLine0 + worldVol.getProjectionDirection();
}

void SoRayPickAction::beginTraversal(SoNode* node) {
    // Deletes the hits of the previous apply, so pointers to them must not be kept across applies.
    pickedPoints.truncate(0);
    // A given ray goes into the state at once. A ray through a point is marked as not computed,
    // because the camera or the viewport may differ from the last time.
    if (worldRaySet)
        SoPickRayElement::set(getState(), worldVol);
    else
        rayComputed = FALSE;
    SoPickAction::beginTraversal(node);
}

void SoRayPickAction::computeWorldSpaceRay() {
    if (worldRaySet) return;
    SoState* state = getState();
    const SbViewportRegion& region = SoViewportRegionElement::get(state);
    const SbViewVolume& view = SoViewVolumeElement::get(state);
    const SbVec2s& origin = region.getViewportOriginPixels();
    const SbVec2s& size = region.getViewportSizePixels();
    // A viewport of no pixels has no point to pick through.
    if (size[0] <= 0 || size[1] <= 0) return;
    float px = 1.0f / static_cast<float>(size[0]);
    float py = 1.0f / static_cast<float>(size[1]);
    // Pixel 150 in a viewport starting at 50 and 400 wide gives 0.25. normPointSet stays FALSE, so
    // the pixel is converted afresh for each traversal.
    if (!normPointSet)
        normPoint.setValue(px * static_cast<float>(pixelPoint[0] - origin[0]),
                           py * static_cast<float>(pixelPoint[1] - origin[1]));
    // The larger pixel fraction wins, so the radius is never cut short on the longer side. At 400
    // by 200 with a radius of 5, half is 5 * 0.005 = 0.025, which is 5 pixels vertically and 10
    // horizontally.
    float half = radius * std::max(px, py);
    worldVol = view.narrow(normPoint[0] - half, normPoint[1] - half, normPoint[0] + half,
                           normPoint[1] + half);
    // The central line: from the eye, or along the direction for a parallel view.
    SbVec3f centre = view.getPlanePoint(view.getNearDist(), normPoint);
    SbVec3f dir = view.getProjectionDirection();
    // In perspective the rays meet at the eye, so the eye and the point on the near plane fix the
    // line.
    if (view.getProjectionType() == SbViewVolume::PERSPECTIVE) {
        worldLine0 = view.getProjectionPoint();
        worldLine1 = centre;
    } else if (view.getNearDist() == 0.0f) {
        // At a near distance of 0, the step back used below would have no length and both points
        // would coincide, so the line runs forward from the plane instead.
        worldLine0 = centre;
        worldLine1 = centre + dir;
    } else {
        // Otherwise the line starts behind the near plane, by the size of the near distance.
        worldLine0 = centre - dir * std::fabs(view.getNearDist());
        worldLine1 = centre;
    }
    SoPickRayElement::set(state, worldVol);
    rayComputed = TRUE;
}

SbBool SoRayPickAction::hasWorldSpaceRay() const {
    if (worldRaySet) return TRUE;
    if (!rayComputed) return FALSE;
    // Only a camera above this point makes the ray meaningful.
    const SoElement* view = getState()->getConstElement(SoViewVolumeElement::getClassStackIndex());
    return view != nullptr && view->getDepth() > 0;
}

// ---- object space -------------------------------------------------------------

void SoRayPickAction::refreshMatrices() {
    const SbMatrix& model = SoModelMatrixElement::get(getState());
    // The inverse is worked out again only when the model matrix has changed since the last shape.
    if (model == objToWorld) return;
    objToWorld = model;
    worldToObj = model.inverse();
}

void SoRayPickAction::setObjectSpace() {
    refreshMatrices();
    extraMatrixSet = FALSE;
    computeObjectSpaceData();
}

void SoRayPickAction::setObjectSpace(const SbMatrix& matrix) {
    refreshMatrices();
    extraMatrix = matrix;
    // The extra matrix leads from the shape's local space to its object space, so the ray needs
    // the inverse.
    extraMatrixInverse = matrix.inverse();
    extraMatrixSet = TRUE;
    computeObjectSpaceData();
}

void SoRayPickAction::computeObjectSpaceData() {
    SbMatrix toObject = worldToObj;
    // With row vectors the right-hand factor applies last: world to object first, then object to
    // the extra space.
    if (extraMatrixSet) toObject.multRight(extraMatrixInverse);
    // The action's own ray: the element set by a camera inside a separator is
    // gone once that separator is left, while the ray still picks beyond it.
    objVol = worldVol;
    objVol.transform(toObject);
    SbVec3f p0, p1;
    // Two points are carried over instead of a point and a direction, so the line stays right
    // under any scale or shear.
    toObject.multVecMatrix(worldLine0, p0);
    toObject.multVecMatrix(worldLine1, p1);
    objLine.setValue(p0, p1);
}

// ---- tests ----------------------------------------------------------------------

float SoRayPickAction::distanceAlongRay(const SbVec3f& worldPoint) const {
    // The distance is the part of the offset that lies along the direction, measured from the
    // projection point like the volume's near distance.
    return worldVol.getProjectionDirection().dot(worldPoint - worldVol.getProjectionPoint());
}

SbBool SoRayPickAction::isBetweenPlanes(const SbVec3f& objectPoint) const {
    SbVec3f world;
    objToWorld.multVecMatrix(objectPoint, world);
    float d = distanceAlongRay(world);
    float nearDist = worldVol.getNearDist();
    // With a near distance of 2 and a depth of 8, points at distances from 2 to 10 pass, both ends
    // included. Each side is checked only while its clip flag is set.
    if (clipToNear && d < nearDist) return FALSE;
    if (clipToFar && d > nearDist + worldVol.getDepth()) return FALSE;
    const SoClipPlaneElement* planes = SoClipPlaneElement::getInstance(getState());
    for (int i = 0; i < planes->getNum(); ++i)
        if (!planes->get(i, TRUE).isInHalfSpace(world)) return FALSE;
    return TRUE;
}

SbBool SoRayPickAction::intersect(const SbVec3f& v0, const SbVec3f& v1, const SbVec3f& v2,
                                  SbVec3f& intersection, SbVec3f& barycentric,
                                  SbBool& front) const {
    // The central line alone decides for triangles; the pick radius plays no part here.
    if (!objLine.intersect(v0, v1, v2, intersection, barycentric, front)) return FALSE;
    return isBetweenPlanes(intersection);
}

SbBool SoRayPickAction::intersect(const SbVec3f& v0, const SbVec3f& v1,
                                  SbVec3f& intersection) const {
    // A thin line would hardly ever meet a segment or a point, so these are tested against the
    // volume, which the radius widens.
    return objVol.intersect(v0, v1, intersection);
}

SbBool SoRayPickAction::intersect(const SbVec3f& point) const { return objVol.intersect(point); }

SbBool SoRayPickAction::intersect(const SbBox3f& box, SbBool useFullViewVolume) {
    // The whole volume is useful only for a ray through a point; one from setRay() was built with
    // a zero angle, so it goes on to the line test.
    if (useFullViewVolume && !worldRaySet) return objVol.intersect(box);
    SbVec3f enter, exit;
    if (!objLine.intersect(box, enter, exit)) return FALSE;
    SbMatrix toWorld = objToWorld;
    // Multiplying on the left applies the extra matrix before the model matrix, the reverse of the
    // way the ray came.
    if (extraMatrixSet) toWorld.multLeft(extraMatrix);
    SbVec3f worldEnter, worldExit;
    toWorld.multVecMatrix(enter, worldEnter);
    toWorld.multVecMatrix(exit, worldExit);
    float nearDist = worldVol.getNearDist();
    float dEnter = distanceAlongRay(worldEnter);
    // The box is rejected only when it lies wholly outside: it is entered beyond the far end or
    // left before the near one. A box that straddles a limit passes.
    if (clipToFar && dEnter > nearDist + worldVol.getDepth()) return FALSE;
    if (clipToNear && distanceAlongRay(worldExit) < nearDist) return FALSE;
    // Behind the nearest hit there is nothing to gain when only it is kept.
    if (pickAll || pickedPoints.getLength() == 0) return TRUE;
    const SbVec3f& dir = worldVol.getProjectionDirection();
    // Only the entry point counts, since a box entered before the nearest hit may still hold
    // something nearer.
    return dir.dot(worldEnter) <= dir.dot(pickedPoints[0]->getPoint());
}

// ---- hits -----------------------------------------------------------------------

SoPickedPoint* SoRayPickAction::addIntersection(const SbVec3f& objectPoint) {
    auto* hit = new SoPickedPoint(getCurPath(), getState(), objectPoint);
    const SbVec3f& dir = worldVol.getProjectionDirection();
    // Not measured from the start of the ray, but that offset is the same for all hits and does
    // not affect their order.
    float distance = dir.dot(hit->getPoint());
    if (pickAll) {
        // Nearest first; an equal distance goes after the hits already there.
        int i = 0;
        // With hits at 2, 5 and 7, a new one at 5 goes in at index 2, after the earlier 5.
        while (i < pickedPoints.getLength() && dir.dot(pickedPoints[i]->getPoint()) <= distance)
            ++i;
        pickedPoints.insert(hit, i);
        return hit;
    }
    if (pickedPoints.getLength() == 0) {
        pickedPoints.append(hit);
        return hit;
    }
    // Only a strictly nearer hit replaces the one kept, so among equals the first stays; set()
    // deletes the old hit.
    if (distance < dir.dot(pickedPoints[0]->getPoint())) {
        pickedPoints.set(0, hit);
        return hit;
    }
    delete hit;
    // Null tells the caller that the hit was not kept, so it must check before adding a normal or
    // details.
    return nullptr;
}
