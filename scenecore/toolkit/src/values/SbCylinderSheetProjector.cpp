/*
 * Maps screen points onto the cylinder near its middle and onto a sheet that continues it farther
 * out, so that a drag beyond the silhouette still gives new points. setupPlane places a plane
 * through the axis, on which project measures how far out a pick lies. getRotation turns the chord
 * between two such points into an angle about the axis.
 */
#include <scenecore/SbCylinderSheetProjector.h>

#include <algorithm>
#include <cmath>

#include "SbProjectorMath.h"

SbCylinderSheetProjector::SbCylinderSheetProjector(SbBool orient)
    : SbCylinderSheetProjector(SbCylinder(), orient) {}

SbCylinderSheetProjector::SbCylinderSheetProjector(const SbCylinder& cyl, SbBool orient)
    : SbCylinderProjector(cyl, orient),
      workingProjPoint(0, 0, 0),
      planeDir(0, 0, 1),
      axisPlane(SbVec3f(0, 0, 1), 0.0f) {}

SbProjector* SbCylinderSheetProjector::copy() const { return new SbCylinderSheetProjector(*this); }

void SbCylinderSheetProjector::setupPlane() {
    // Only a perspective view that orients to the eye updates this point; otherwise it keeps its
    // earlier value, at first the origin.
    if (orientToEye && viewVol.getProjectionType() == SbViewVolume::PERSPECTIVE)
        workingProjPoint = getWorkingEye();
    const SbLine& axis = cylinder.getAxis();
    const SbVec3f& a = axis.getDirection();
    planeDir = a.cross(getEyeDirection()).cross(a);
    planeDir.normalize();
    if (!intersectFront) planeDir.negate();
    axisPlane = SbPlane(planeDir, axis.getPosition());
    needSetup = FALSE;
}

SbVec3f SbCylinderSheetProjector::project(const SbVec2f& point) {
    if (needSetup) setupPlane();

    SbLine line = getWorkingLine(point);
    SbVec3f onCylinder;
    bool hit = intersectCylinder(line, onCylinder);
    // A hit is measured straight below its surface point, a miss where the pick line itself
    // crosses the plane.
    if (hit) line = SbLine(onCylinder, onCylinder + planeDir);

    SbVec3f q;
    if (!axisPlane.intersect(line, q) || !SbProjectorMath::finite(q)) return lastPoint;
    float d = (q - cylinder.getAxis().getClosestPoint(q)).length();
    float r = cylinder.getRadius();
    // At r/√2 the cylinder's height over the plane equals the distance from the axis; with radius
    // 2 the change comes at about 1.414.
    if (hit && d < r * 0.7071067811865476f) {
        lastPoint = onCylinder;
        return lastPoint;
    }
    // Beyond r/√2 the sheet rises toward the viewer, meeting the shape smoothly.
    lastPoint = sheetPoint(q, d, r, workingProjPoint);
    return lastPoint;
}

SbRotation SbCylinderSheetProjector::getRotation(const SbVec3f& point1, const SbVec3f& point2) {
    const SbLine& axis = cylinder.getAxis();
    float r = cylinder.getRadius();
    if (r == 0.0f) return SbRotation::identity();
    SbVec3f v1 = point1 - axis.getClosestPoint(point1);
    SbVec3f v2 = point2 - axis.getClosestPoint(point2);
    // Half the chord over the radius is the sine of half the angle: a chord equal to the radius
    // gives 0.5, hence 60 degrees. Sheet points can lie farther apart than a diameter, so the
    // ratio is capped at 1, a half turn.
    float c = std::min((v2 - v1).length() / (2.0f * r), 1.0f);
    SbVec3f turn = v1.cross(v2);
    float len = turn.length();
    SbVec3f dir = axis.getDirection();
    // The axis is flipped unless the turn from v1 to v2 runs positively about it. Parallel vectors
    // have no cross product and also take the flipped axis.
    if (!(len > 0.0f && turn.dot(dir) / len > 0.0f)) dir.negate();
    return SbRotation(dir, 2.0f * std::asin(c));
}
