/*
 * Holds the cylinder that the cylinder projectors share and answers questions about its near and
 * far sides. Derived projectors keep planes computed from it and rebuild them when needSetup is
 * set.
 */
#include <scenecore/SbCylinderProjector.h>

SbCylinderProjector::SbCylinderProjector(SbBool orient)
    : SbCylinderProjector(SbCylinder(), orient) {}

SbCylinderProjector::SbCylinderProjector(const SbCylinder& cyl, SbBool orient)
    : SbRotationProjector(orient), cylinder(cyl) {}

void SbCylinderProjector::setCylinder(const SbCylinder& cyl) {
    cylinder = cyl;
    // Planes derived from the old cylinder are stale until the next setup.
    needSetup = TRUE;
}

// Compares the outward direction from the axis with the direction to the viewer; a point on the
// silhouette or on the axis counts as in front.
SbBool SbCylinderProjector::isPointInFront(const SbVec3f& point) const {
    SbVec3f onAxis = cylinder.getAxis().getClosestPoint(point);
    return (point - onAxis).dot(getWorkingViewerDirection(onAxis)) >= 0.0f;
}

SbVec3f SbCylinderProjector::getEyeDirection() const {
    return SbRotationProjector::getEyeDirection(cylinder.getAxis().getPosition());
}

// On a miss, point is left untouched.
SbBool SbCylinderProjector::intersectCylinder(const SbLine& line, SbVec3f& point) const {
    SbVec3f enter, exit;
    if (!cylinder.intersect(line, enter, exit)) return FALSE;
    point = intersectFront ? enter : exit;
    return TRUE;
}
