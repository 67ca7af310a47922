#pragma once
// A sphere cap continued by its plane: off the cap the pointer slides on the
// plane and rolls the sphere in proportion to the distance.

#include <scenecore/SbSphereSectionProjector.h>

class SbSpherePlaneProjector : public SbSphereSectionProjector {
public:
    SbSpherePlaneProjector(float edgeTol = 0.9f, SbBool orientToEye = TRUE);
    SbSpherePlaneProjector(const SbSphere& sph, float edgeTol = 0.9f, SbBool orientToEye = TRUE);

    SbVec3f project(const SbVec2f& point) override;
    SbRotation getRotation(const SbVec3f& point1, const SbVec3f& point2) override;
    SbProjector* copy() const override;

protected:
    SbRotation getRotation(const SbVec3f& point1, SbBool tol1, const SbVec3f& point2, SbBool tol2);
};
