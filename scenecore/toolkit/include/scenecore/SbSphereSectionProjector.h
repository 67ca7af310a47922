#pragma once
// A sphere projector limited to the cap facing the eye; off the cap the
// pointer lands on the cap's plane and turns about the view axis.

#include <scenecore/SbPlane.h>
#include <scenecore/SbSphereProjector.h>

class SbSphereSectionProjector : public SbSphereProjector {
public:
    // The tolerance is the cap's radius as a fraction of the sphere's.
    SbSphereSectionProjector(float edgeTol = 0.9f, SbBool orientToEye = TRUE);
    SbSphereSectionProjector(const SbSphere& sph, float edgeTol = 0.9f, SbBool orientToEye = TRUE);

    SbVec3f project(const SbVec2f& point) override;
    SbRotation getRotation(const SbVec3f& point1, const SbVec3f& point2) override;
    SbProjector* copy() const override;

    void setTolerance(float edgeTol);
    float getTolerance() const { return tolerance; }
    // Radians of extra turn per radius of pointer travel toward or away from the cap.
    void setRadialFactor(float rad = 0.0f) { radialFactor = rad; }
    float getRadialFactor() const { return radialFactor; }
    SbBool isWithinTolerance(const SbVec3f& point);

protected:
    virtual void setupTolerance();
    // Where the ray from the plane point toward point leaves the sphere.
    SbVec3f sphereExit(const SbVec3f& point) const;

    float tolerance;
    float tolDist;
    float radialFactor;
    SbVec3f planePoint;
    SbVec3f planeDir;
    float planeDist;
    SbPlane tolPlane;
};
