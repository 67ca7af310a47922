#pragma once
// A sphere continued by a curved sheet, so that the pointer keeps rolling the
// sphere smoothly anywhere on screen (the trackball feel).

#include <scenecore/SbPlane.h>
#include <scenecore/SbSphereProjector.h>

class SbSphereSheetProjector : public SbSphereProjector {
public:
    SbSphereSheetProjector(SbBool orientToEye = TRUE);
    SbSphereSheetProjector(const SbSphere& sph, SbBool orientToEye = TRUE);

    SbVec3f project(const SbVec2f& point) override;
    SbRotation getRotation(const SbVec3f& point1, const SbVec3f& point2) override;
    SbProjector* copy() const override;

protected:
    void setupPlane();

    SbVec3f workingProjPoint;
    SbVec3f planePoint;
    SbVec3f planeDir;
    float planeDist;
    SbPlane tolPlane;
};
