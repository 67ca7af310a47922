#pragma once
// A cylinder continued by a curved sheet, so that the pointer keeps turning
// the cylinder smoothly anywhere on screen.

#include <scenecore/SbCylinderProjector.h>
#include <scenecore/SbPlane.h>

class SbCylinderSheetProjector : public SbCylinderProjector {
public:
    SbCylinderSheetProjector(SbBool orientToEye = TRUE);
    SbCylinderSheetProjector(const SbCylinder& cyl, SbBool orientToEye = TRUE);

    SbVec3f project(const SbVec2f& point) override;
    SbRotation getRotation(const SbVec3f& point1, const SbVec3f& point2) override;
    SbProjector* copy() const override;

protected:
    virtual void setupPlane();

    SbVec3f workingProjPoint;
    SbVec3f planeDir;
    SbPlane axisPlane;
};
