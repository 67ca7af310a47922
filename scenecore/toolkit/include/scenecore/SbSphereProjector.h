// Base of the projectors that map the pointer onto a sphere in working space
// and turn two projected points into a free rotation about its centre; the
// spherical rotators, trackballs and free-rotation gestures use them.
#pragma once

#include <scenecore/SbProjector.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbSphere.h>

class SbSphereProjector : public SbProjector {
public:
  // Projects point (updating the last point) and sets rotation to the turn
  // from the previous last point to the new one.
  SbVec3f projectAndGetRotation(const SbVec2f& point, SbRotation& rotation);
  // The rotation about the centre that carries point1 to point2.
  virtual SbRotation getRotation(const SbVec3f& point1, const SbVec3f& point2) = 0;

  void setSphere(const SbSphere& sph);
  const SbSphere& getSphere() const { return sphere; }
  void setOrientToEye(SbBool orient);
  SbBool isOrientToEye() const { return orientToEye; }
  // TRUE: use the intersection nearer the eye.
  void setFront(SbBool isFront);
  SbBool isFront() const { return intersectFront; }
  SbBool isPointInFront(const SbVec3f& point) const;
  void setWorkingSpace(const SbMatrix& space) override;

protected:
  SbSphereProjector(SbBool orient);
  SbSphereProjector(const SbSphere& sph, SbBool orient);

  // Unit vector: (0, 0, 1) without orient-to-eye; else toward the eye from the centre.
  SbVec3f getEyeDirection() const;
  // The sphere point the pick line meets (near or far per intersect-front).
  SbBool intersectSphere(const SbLine& line, SbVec3f& point) const;

  SbBool intersectFront;
  SbSphere sphere;
  SbBool orientToEye;
  SbBool needSetup;
  SbVec3f lastPoint;
};
