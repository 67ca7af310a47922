// Base of the projectors that map the pointer onto a cylinder in working
// space and turn two projected points into a rotation about its axis; the
// rotation draggers and rotation gestures use them.
#pragma once

#include <scenecore/SbCylinder.h>
#include <scenecore/SbProjector.h>
#include <scenecore/SbRotation.h>

class SbCylinderProjector : public SbProjector {
public:
  // Projects point (updating the last point) and sets rotation to the turn
  // from the previous last point to the new one.
  SbVec3f projectAndGetRotation(const SbVec2f& point, SbRotation& rotation);
  // The rotation about the axis that carries point1 to point2.
  virtual SbRotation getRotation(const SbVec3f& point1, const SbVec3f& point2) = 0;

  void setCylinder(const SbCylinder& cyl);
  const SbCylinder& getCylinder() const { return cylinder; }
  void setOrientToEye(SbBool orient);
  SbBool isOrientToEye() const { return orientToEye; }
  // TRUE: use the intersection nearer the eye.
  void setFront(SbBool isFront);
  SbBool isFront() const { return intersectFront; }
  SbBool isPointInFront(const SbVec3f& point) const;
  void setWorkingSpace(const SbMatrix& space) override;

protected:
  SbCylinderProjector(SbBool orient);
  SbCylinderProjector(const SbCylinder& cyl, SbBool orient);

  // (0, 0, 1) without orient-to-eye; else toward the eye from the axis.
  SbVec3f getEyeDirection() const;
  // The cylinder point the pick line meets (near or far per intersect-front).
  SbBool intersectCylinder(const SbLine& line, SbVec3f& point) const;

  SbBool intersectFront;
  SbCylinder cylinder;
  SbBool orientToEye;
  SbBool needSetup;
  SbVec3f lastPoint;
};
