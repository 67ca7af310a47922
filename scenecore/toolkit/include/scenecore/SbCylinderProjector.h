#pragma once
// Base of the projectors that map the pointer onto a cylinder in working
// space and turn two projected points into a rotation about its axis; the
// rotation draggers and rotation gestures use them.

#include <scenecore/SbCylinder.h>
#include <scenecore/SbRotationProjector.h>

class SbCylinderProjector : public SbRotationProjector {
public:
    void setCylinder(const SbCylinder& cyl);
    const SbCylinder& getCylinder() const { return cylinder; }
    SbBool isPointInFront(const SbVec3f& point) const;

protected:
    SbCylinderProjector(SbBool orient);
    SbCylinderProjector(const SbCylinder& cyl, SbBool orient);

    // (0, 0, 1) without orient-to-eye; else toward the eye from the axis.
    SbVec3f getEyeDirection() const;
    // The cylinder point the pick line meets (near or far per intersect-front).
    SbBool intersectCylinder(const SbLine& line, SbVec3f& point) const;

    SbCylinder cylinder;
};
