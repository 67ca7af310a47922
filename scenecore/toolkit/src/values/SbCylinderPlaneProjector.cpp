/*
 * Maps screen points onto a band of the cylinder and, beyond the band, onto the flat plane that
 * cuts the cylinder at the band's edges. The band, plane and centre line come from setupTolerance
 * in the section projector and are rebuilt when needSetup is set. Rotations are put together from
 * pieces that each lie wholly on the cylinder or wholly on the plane.
 */
#include <scenecore/SbCylinderPlaneProjector.h>

#include "SbProjectorMath.h"

SbCylinderPlaneProjector::SbCylinderPlaneProjector(float edgeTol, SbBool orient)
    : SbCylinderSectionProjector(edgeTol, orient) {}

SbCylinderPlaneProjector::SbCylinderPlaneProjector(const SbCylinder& cyl, float edgeTol,
                                                   SbBool orient)
    : SbCylinderSectionProjector(cyl, edgeTol, orient) {}

SbProjector* SbCylinderPlaneProjector::copy() const { return new SbCylinderPlaneProjector(*this); }

SbVec3f SbCylinderPlaneProjector::project(const SbVec2f& point) {
    if (needSetup) setupTolerance();

    SbLine line = getWorkingLine(point);
    SbVec3f onPlane;
    bool planeHit = tolPlane.intersect(line, onPlane) && SbProjectorMath::finite(onPlane);

    SbVec3f onCylinder, q;
    // The cylinder point is dropped along planeDir onto the plane and its distance from the band's
    // centre line is measured there.
    bool inside = intersectCylinder(line, onCylinder) &&
                  tolPlane.intersect(SbLine(onCylinder, onCylinder + planeDir), q) &&
                  (q - planeLine.getClosestPoint(q)).length() < tolDist;
    if (inside)
        lastPoint = onCylinder;
    else if (planeHit)
        lastPoint = onPlane;
    // With neither surface usable, the previous point is returned unchanged.
    return lastPoint;
}

SbRotation SbCylinderPlaneProjector::getRotation(const SbVec3f& point1, const SbVec3f& point2) {
    return getRotation(point1, isWithinTolerance(point1), point2, isWithinTolerance(point2));
}

// The flags are passed in because edge points lie right on the limit, where isWithinTolerance
// could not say which surface is meant. This overload does no setup of its own, so planeLine and
// tolDist must already be current.
SbRotation SbCylinderPlaneProjector::getRotation(const SbVec3f& p1, SbBool tol1, const SbVec3f& p2,
                                                 SbBool tol2) {
    if (tol1 && tol2) return SbCylinderSectionProjector::getRotation(p1, p2);

    if (tol1 || tol2) {
        // Split the turn at the band's edge on the outside point's side.
        SbVec3f edge = bandEdge(tol1 ? p2 : p1);
        // Each half has equal flags, so the recursion goes no deeper through this branch.
        return getRotation(p1, tol1, edge, tol1) * getRotation(edge, tol2, p2, tol2);
    }

    // Off the band the plane turns the cylinder like a wheel rolled along it.
    SbVec3f v1 = p1 - planeLine.getClosestPoint(p1);
    SbVec3f v2 = p2 - planeLine.getClosestPoint(p2);
    if (v1.dot(v2) >= 0.0f) {
        float r = cylinder.getRadius();
        // Distance over radius gives radians: with radius 2, moving from 3 to 5 units off the
        // centre line turns by 1 radian.
        float angle = (r == 0.0f) ? 0.0f : (v2 - v1).length() / r;
        // Moving toward the centre line turns the other way from moving outward.
        if (v1.length() >= v2.length()) angle = -angle;
        return SbRotation(planeDir.cross(v1), angle);
    }
    // The points lie on opposite sides of the band: roll in to the near edge, cross on the
    // cylinder, then roll out from the far edge.
    SbVec3f edge1 = bandEdge(p1), edge2 = bandEdge(p2);
    return getRotation(p1, FALSE, edge1, FALSE) * getRotation(edge1, TRUE, edge2, TRUE) *
           getRotation(edge2, FALSE, p2, FALSE);
}
