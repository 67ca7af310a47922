/*
 * Holds the cylinder and the options for projecting onto it, and turns successive projected points
 * into rotations. A changed cylinder, option or working space marks needSetup instead of
 * recomputing anything at once. Which of a line's two surface points is used depends on
 * intersectFront.
 */
#include <scenecore/SbCylinderProjector.h>

SbCylinderProjector::SbCylinderProjector(SbBool orient) : SbCylinderProjector(SbCylinder(), orient) {}

SbCylinderProjector::SbCylinderProjector(const SbCylinder& cyl, SbBool orient)
    : intersectFront(TRUE), cylinder(cyl), orientToEye(orient), needSetup(TRUE), lastPoint(0, 0, 0) {}

SbVec3f SbCylinderProjector::projectAndGetRotation(const SbVec2f& point, SbRotation& rotation) {
  // Copied before project() runs, since the rotation must start from the point held before this
  // call.
  SbVec3f previous = lastPoint;
  SbVec3f p = project(point);
  rotation = getRotation(previous, p);
  return p;
}

void SbCylinderProjector::setCylinder(const SbCylinder& cyl) {
  cylinder = cyl;
  needSetup = TRUE;
}

void SbCylinderProjector::setOrientToEye(SbBool orient) {
  if (orientToEye == orient) return;
  orientToEye = orient;
  needSetup = TRUE;
}

void SbCylinderProjector::setFront(SbBool front) {
  intersectFront = front;
  needSetup = TRUE;
}

void SbCylinderProjector::setWorkingSpace(const SbMatrix& space) {
  SbProjector::setWorkingSpace(space);
  needSetup = TRUE;
}

SbBool SbCylinderProjector::isPointInFront(const SbVec3f& point) const {
  SbVec3f onAxis = cylinder.getAxis().getClosestPoint(point);
  // The radial vector is tested against the viewer direction at the nearest axis point; a
  // silhouette point, with product 0, counts as front.
  return (point - onAxis).dot(getWorkingViewerDirection(onAxis)) >= 0.0f;
}

SbVec3f SbCylinderProjector::getEyeDirection() const {
  if (!orientToEye) return SbVec3f(0, 0, 1);
  return getWorkingViewerDirection(cylinder.getAxis().getPosition());
}

SbBool SbCylinderProjector::intersectCylinder(const SbLine& line, SbVec3f& point) const {
  SbVec3f enter, exit;
  if (!cylinder.intersect(line, enter, exit)) return FALSE;
  point = intersectFront ? enter : exit;
  return TRUE;
}
