#pragma once
// Camera whose view volume is a box of a given height: sizes do not shrink
// with distance.

#include <scenecore/SoCamera.h>

class SoOrthographicCamera : public SoCamera {
    SO_NODE_HEADER(SoOrthographicCamera)

public:
    // The full height of the view volume.
    SoSFFloat height;

    SoOrthographicCamera();
    static void initClass();

    void scaleHeight(float scaleFactor) override;
    SbViewVolume getViewVolume(float useAspectRatio = 0.0f) const override;
    void viewBoundingBox(const SbBox3f& box, float aspect, float slack) override;

protected:
    ~SoOrthographicCamera() override;
};
