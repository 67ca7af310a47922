/*
 * Maps screen points onto a strip of the cylinder and holds those outside it at the strip's edge.
 * setupTolerance derives the strip from the cylinder, the eye direction and the tolerance; project
 * and isWithinTolerance run it first whenever needSetup is set. Successive points become a turn
 * about the axis in getRotation. lastPoint keeps the latest result for picks that give no usable
 * point.
 */
#include <scenecore/SbCylinderSectionProjector.h>

#include <algorithm>
#include <cmath>

#include "SbProjectorMath.h"

SbCylinderSectionProjector::SbCylinderSectionProjector(float edgeTol, SbBool orient)
    : SbCylinderSectionProjector(SbCylinder(), edgeTol, orient) {}

SbCylinderSectionProjector::SbCylinderSectionProjector(const SbCylinder& cyl, float edgeTol,
                                                       SbBool orient)
    : SbCylinderProjector(cyl, orient),
      tolerance(edgeTol),
      tolDist(0),
      planeDir(0, 0, 1),
      planeLine(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)),
      planeDist(0),
      tolPlane(SbVec3f(0, 0, 1), 0.0f) {}

SbProjector* SbCylinderSectionProjector::copy() const {
    return new SbCylinderSectionProjector(*this);
}

void SbCylinderSectionProjector::setTolerance(float edgeTol) {
    tolerance = edgeTol;
    needSetup = TRUE;
}

void SbCylinderSectionProjector::setupTolerance() {
    const SbLine& axis = cylinder.getAxis();
    const SbVec3f& a = axis.getDirection();
    // The double cross product leaves the part of the eye direction perpendicular to the axis.
    planeDir = a.cross(getEyeDirection()).cross(a);
    planeDir.normalize();
    if (!intersectFront) planeDir.negate();

    float r = cylinder.getRadius();
    tolDist = r * tolerance;
    // A tolerance above 1 would make the root's argument negative; it is held at 0, which puts the
    // plane through the axis.
    planeDist = std::sqrt(std::max(0.0f, r * r - tolDist * tolDist));
    SbVec3f q = axis.getPosition() + planeDir * planeDist;
    tolPlane = SbPlane(planeDir, q);
    planeLine = SbLine(q, q + a);
    needSetup = FALSE;
}

// Keeps the point's position along the axis and its side of the centre line, but sets its distance
// from that line to tolDist.
SbVec3f SbCylinderSectionProjector::bandEdge(const SbVec3f& point) const {
    SbVec3f c = planeLine.getClosestPoint(point);
    SbVec3f off = point - c;
    off.normalize();
    return c + off * tolDist;
}

SbVec3f SbCylinderSectionProjector::project(const SbVec2f& point) {
    if (needSetup) setupTolerance();

    SbLine line = getWorkingLine(point);
    SbVec3f onCylinder;
    bool hit = intersectCylinder(line, onCylinder);
    // A hit is dropped straight onto the plane to be measured; a miss follows the pick line there
    // instead.
    if (hit) line = SbLine(onCylinder, onCylinder + planeDir);

    SbVec3f q;
    if (!tolPlane.intersect(line, q) || !SbProjectorMath::finite(q)) return lastPoint;
    if (!hit || (q - planeLine.getClosestPoint(q)).length() >= tolDist)
        lastPoint = bandEdge(q);
    else
        lastPoint = onCylinder;
    return lastPoint;
}

// Height above the plane is ignored, since the point is moved along planeDir first. The limit
// itself counts as outside.
SbBool SbCylinderSectionProjector::isWithinTolerance(const SbVec3f& point) {
    if (needSetup) setupTolerance();
    SbVec3f q;
    if (!tolPlane.intersect(SbLine(point, point + planeDir), q)) return FALSE;
    return (q - planeLine.getClosestPoint(q)).length() < tolDist;
}

SbRotation SbCylinderSectionProjector::getRotation(const SbVec3f& point1, const SbVec3f& point2) {
    const SbLine& axis = cylinder.getAxis();
    SbVec3f v1 = point1 - axis.getClosestPoint(point1);
    SbVec3f v2 = point2 - axis.getClosestPoint(point2);
    float c = v1.dot(v2) / (v1.length() * v2.length());
    // A point on the axis gives 0 / 0, and NaN fails this test; so does a cosine rounded just
    // above 1 for equal directions, where no turn is right.
    if (!(c >= -1.0f && c <= 1.0f)) return SbRotation::identity();
    // Both vectors are perpendicular to the axis, so their cross product runs
    // along it; a half turn has none, and the axis itself serves.
    SbVec3f turnAxis = v1.cross(v2);
    if (turnAxis.length() <= 1e-6f * v1.length() * v2.length()) turnAxis = axis.getDirection();
    return SbRotation(turnAxis, std::acos(c));
}
