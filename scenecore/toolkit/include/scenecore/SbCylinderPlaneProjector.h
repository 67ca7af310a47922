#pragma once
// A cylinder band continued by its chord plane: off the band the pointer
// moves on the plane and turns the cylinder in proportion to the distance.

#include <scenecore/SbCylinderSectionProjector.h>

class SbCylinderPlaneProjector : public SbCylinderSectionProjector {
public:
    SbCylinderPlaneProjector(float edgeTol = 0.9f, SbBool orientToEye = TRUE);
    SbCylinderPlaneProjector(const SbCylinder& cyl, float edgeTol = 0.9f,
                             SbBool orientToEye = TRUE);

    SbVec3f project(const SbVec2f& point) override;
    SbRotation getRotation(const SbVec3f& point1, const SbVec3f& point2) override;
    SbProjector* copy() const override;

protected:
    SbRotation getRotation(const SbVec3f& point1, SbBool tol1, const SbVec3f& point2, SbBool tol2);
};
