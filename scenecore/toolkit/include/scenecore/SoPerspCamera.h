#pragma once
// Camera whose view volume is a frustum of a given vertical angle.

#include <scenecore/SoCamera.h>

class SoPerspectiveCamera : public SoCamera {
    SO_NODE_HEADER(SoPerspectiveCamera)

public:
    // The full vertical angle of view, in radians.
    SoSFFloat heightAngle;

    SoPerspectiveCamera();
    static void initClass();

    void scaleHeight(float scaleFactor) override;
    SbViewVolume getViewVolume(float useAspectRatio = 0.0f) const override;
    void viewBoundingBox(const SbBox3f& box, float aspect, float slack) override;

protected:
    ~SoPerspectiveCamera() override;
};
