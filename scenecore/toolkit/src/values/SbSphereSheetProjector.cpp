/*
 * Projects screen points onto a sphere near its centre and onto a sheet that continues it farther
 * out, so a drag has no hard edge. The plane through the centre is set up on the first project
 * after needSetup is raised, and distances measured on it choose between sphere and sheet.
 * getRotation relies on that same plane, and so on an earlier project call.
 */
#include <scenecore/SbSphereSheetProjector.h>

#include <cmath>

#include "SbProjectorMath.h"

SbSphereSheetProjector::SbSphereSheetProjector(SbBool orient)
    : SbSphereSheetProjector(SbSphere(SbVec3f(0, 0, 0), 1.0f), orient) {}

SbSphereSheetProjector::SbSphereSheetProjector(const SbSphere& sph, SbBool orient)
    : SbSphereProjector(sph, orient),
      workingProjPoint(0, 0, 0),
      planePoint(0, 0, 0),
      planeDir(0, 0, 1),
      planeDist(0),
      tolPlane(SbVec3f(0, 0, 1), 0.0f) {}

SbProjector* SbSphereSheetProjector::copy() const { return new SbSphereSheetProjector(*this); }

void SbSphereSheetProjector::setupPlane() {
    // Just an eye-oriented perspective view has an eye point to use; otherwise workingProjPoint
    // keeps its former value, initially the origin.
    if (orientToEye && viewVol.getProjectionType() == SbViewVolume::PERSPECTIVE)
        workingProjPoint = getWorkingEye();
    planeDir = getEyeDirection();
    if (!intersectFront) planeDir.negate();
    planePoint = sphere.getCenter();
    planeDist = 0.0f;
    tolPlane = SbPlane(planeDir, planePoint);
    needSetup = FALSE;
}

SbVec3f SbSphereSheetProjector::project(const SbVec2f& point) {
    if (needSetup) setupPlane();

    SbLine line = getWorkingLine(point);
    SbVec3f onSphere;
    bool hit = intersectSphere(line, onSphere);
    // Dropping the hit along planeDir makes q its foot on the centre plane, so d is the sideways
    // distance from the centre.
    if (hit) line = SbLine(onSphere, onSphere + planeDir);

    SbVec3f q;
    if (!tolPlane.intersect(line, q) || !SbProjectorMath::finite(q)) return lastPoint;
    float d = (q - sphere.getCenter()).length();
    float r = sphere.getRadius();
    // At d = r/√2 the sphere stands exactly r/√2 above the plane, with a slope of 45 degrees. For
    // radius 2 the change comes at about 1.414.
    if (hit && d < r * 0.7071067811865476f) {
        lastPoint = onSphere;
        return lastPoint;
    }
    // Beyond r/√2 the sheet rises toward the viewer, meeting the shape smoothly.
    lastPoint = sheetPoint(q, d, r, workingProjPoint);
    return lastPoint;
}

SbRotation SbSphereSheetProjector::getRotation(const SbVec3f& point1, const SbVec3f& point2) {
    // Half the chord over the radius is the sine of half the angle: points 1 apart on a unit
    // sphere give c = 0.5 and a turn of 60 degrees.
    float c = (point2 - point1).length() / (2.0f * sphere.getRadius());
    // Rejects moves too small to give an axis, chords longer than the diameter, for which asin has
    // no answer, and NaN.
    if (!(c >= 1e-6f && c <= 1.0f)) return SbRotation::identity();
    SbVec3f axis = (point1 - planePoint).cross(point2 - planePoint);
    // Points in line with the plane point give no cross product; turn about
    // the in-plane axis across the motion instead, so a half turn stays one.
    if (axis.length() <= 1e-6f * (point1 - planePoint).length() * (point2 - planePoint).length())
        axis = planeDir.cross(point2 - point1);
    return SbRotation(axis, 2.0f * std::asin(c));
}
