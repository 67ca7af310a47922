/*
 * Supplies the shared state and tests for projecting onto a sphere: where a line meets it, which
 * half faces the viewer and what rotation joins two projected points. The setters raise needSetup,
 * and intersectFront picks the entry or exit point.
 */
#include <scenecore/SbSphereProjector.h>

SbSphereProjector::SbSphereProjector(SbBool orient)
    : SbSphereProjector(SbSphere(SbVec3f(0, 0, 0), 1.0f), orient) {}

SbSphereProjector::SbSphereProjector(const SbSphere& sph, SbBool orient)
    : intersectFront(TRUE), sphere(sph), orientToEye(orient), needSetup(TRUE), lastPoint(0, 0, 0) {}

SbVec3f SbSphereProjector::projectAndGetRotation(const SbVec2f& point, SbRotation& rotation) {
  SbVec3f previous = lastPoint;
  SbVec3f p = project(point);
  rotation = getRotation(previous, p);
  return p;
}

void SbSphereProjector::setSphere(const SbSphere& sph) {
  sphere = sph;
  needSetup = TRUE;
}

void SbSphereProjector::setOrientToEye(SbBool orient) {
  if (orientToEye == orient) return;
  orientToEye = orient;
  needSetup = TRUE;
}

void SbSphereProjector::setFront(SbBool front) {
  intersectFront = front;
  needSetup = TRUE;
}

void SbSphereProjector::setWorkingSpace(const SbMatrix& space) {
  SbProjector::setWorkingSpace(space);
  needSetup = TRUE;
}

SbBool SbSphereProjector::isPointInFront(const SbVec3f& point) const {
  const SbVec3f& c = sphere.getCenter();
  // With center (0,0,0) and viewer direction (0,0,1), the point (0,0,-1) gives -1 and is behind; a
  // point on the rim gives 0 and is in front.
  return (point - c).dot(getWorkingViewerDirection(c)) >= 0.0f;
}

SbVec3f SbSphereProjector::getEyeDirection() const {
  if (!orientToEye) return SbVec3f(0, 0, 1);
  SbVec3f d = getWorkingViewerDirection(sphere.getCenter());
  // Normalized so that both branches return a unit vector.
  d.normalize();
  return d;
}

SbBool SbSphereProjector::intersectSphere(const SbLine& line, SbVec3f& point) const {
  SbVec3f enter, exit;
  if (!sphere.intersect(line, enter, exit)) return FALSE;
  point = intersectFront ? enter : exit;
  return TRUE;
}
