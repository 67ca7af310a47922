/*
 * Maps screen points onto a sphere cap or the plane that cuts it off, and turns pairs of such
 * points into rotations. A point that reaches neither leaves lastPoint as it was, so a drag holds
 * still instead of jumping. getRotation first sorts both points by isWithinTolerance, then turns
 * about the centre, rolls along the plane, or joins the two at the cap's edge.
 */
#include <scenecore/SbSpherePlaneProjector.h>

#include "SbProjectorMath.h"

SbSpherePlaneProjector::SbSpherePlaneProjector(float edgeTol, SbBool orient)
    : SbSphereSectionProjector(edgeTol, orient) {}

SbSpherePlaneProjector::SbSpherePlaneProjector(const SbSphere& sph, float edgeTol, SbBool orient)
    : SbSphereSectionProjector(sph, edgeTol, orient) {}

SbProjector* SbSpherePlaneProjector::copy() const { return new SbSpherePlaneProjector(*this); }

SbVec3f SbSpherePlaneProjector::project(const SbVec2f& point) {
    if (needSetup) setupTolerance();

    SbLine line = getWorkingLine(point);
    SbVec3f onPlane;
    bool planeHit = tolPlane.intersect(line, onPlane) && SbProjectorMath::finite(onPlane);

    SbVec3f onSphere, q;
    // The sphere hit counts if its foot on the plane, reached along planeDir, lies within tolDist;
    // otherwise the pointer's own plane hit is used.
    bool inside = intersectSphere(line, onSphere) &&
                  tolPlane.intersect(SbLine(onSphere, onSphere + planeDir), q) &&
                  (q - planePoint).length() < tolDist;
    if (inside)
        lastPoint = onSphere;
    else if (planeHit)
        lastPoint = onPlane;
    return lastPoint;
}

SbRotation SbSpherePlaneProjector::getRotation(const SbVec3f& point1, const SbVec3f& point2) {
    return getRotation(point1, isWithinTolerance(point1), point2, isWithinTolerance(point2));
}

SbRotation SbSpherePlaneProjector::getRotation(const SbVec3f& p1, SbBool tol1, const SbVec3f& p2,
                                               SbBool tol2) {
    if (tol1 && tol2) {
        const SbVec3f& c = sphere.getCenter();
        return SbRotation(p1 - c, p2 - c);
    }
    if (tol1 || tol2) {
        // Split the turn where the way out from the cap leaves the sphere.
        SbVec3f edge = sphereExit(tol1 ? p2 : p1);
        // Both calls pass equal flags, so the recursion ends one level down. The left factor
        // applies first: p1 to the edge, then the edge to p2.
        return getRotation(p1, tol1, edge, tol1) * getRotation(edge, tol2, p2, tol2);
    }
    // Off the cap the plane rolls the sphere like a ball pushed along it.
    float r = sphere.getRadius();
    SbVec3f move = p2 - p1;
    // Arc length over radius: a move of 1 on a sphere of radius 2 turns 0.5 radians.
    float angle = (r == 0.0f) ? 0.0f : move.length() / r;
    return SbRotation(planeDir.cross(move), angle);
}
