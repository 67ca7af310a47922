#pragma once
// Base of the projectors that map the pointer onto a sphere in working space
// and turn two projected points into a free rotation about its centre; the
// spherical rotators, trackballs and free-rotation gestures use them.

#include <scenecore/SbRotationProjector.h>
#include <scenecore/SbSphere.h>

class SbSphereProjector : public SbRotationProjector {
public:
    void setSphere(const SbSphere& sph);
    const SbSphere& getSphere() const { return sphere; }
    SbBool isPointInFront(const SbVec3f& point) const;

protected:
    SbSphereProjector(SbBool orient);
    SbSphereProjector(const SbSphere& sph, SbBool orient);

    // Unit vector: (0, 0, 1) without orient-to-eye; else toward the eye from the centre.
    SbVec3f getEyeDirection() const;
    // The sphere point the pick line meets (near or far per intersect-front).
    SbBool intersectSphere(const SbLine& line, SbVec3f& point) const;

    SbSphere sphere;
};
