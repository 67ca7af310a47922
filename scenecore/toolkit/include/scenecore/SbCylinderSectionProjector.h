#pragma once
// A cylinder projector limited to the band facing the eye: points off the
// band are held to its edge.

#include <scenecore/SbCylinderProjector.h>
#include <scenecore/SbPlane.h>

class SbCylinderSectionProjector : public SbCylinderProjector {
public:
    // The tolerance is the band's half width as a fraction of the radius.
    SbCylinderSectionProjector(float edgeTol = 0.9f, SbBool orientToEye = TRUE);
    SbCylinderSectionProjector(const SbCylinder& cyl, float edgeTol = 0.9f,
                               SbBool orientToEye = TRUE);

    SbVec3f project(const SbVec2f& point) override;
    SbRotation getRotation(const SbVec3f& point1, const SbVec3f& point2) override;
    SbProjector* copy() const override;

    void setTolerance(float edgeTol);
    float getTolerance() const { return tolerance; }
    SbBool isWithinTolerance(const SbVec3f& point);

protected:
    virtual void setupTolerance();
    // The point on the band's edge on point's side of the plane line.
    SbVec3f bandEdge(const SbVec3f& point) const;

    float tolerance;
    float tolDist;
    SbVec3f planeDir;
    SbLine planeLine;
    float planeDist;
    SbPlane tolPlane;
};
