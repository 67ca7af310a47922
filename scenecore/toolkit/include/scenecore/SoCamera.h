#pragma once
// Abstract camera: sets up the view for everything after it (projection and
// viewing matrices, view volume and, when it crops, the viewport), and
// offers the viewer's operations: framing a subtree, aiming at a point and
// the sub-pixel jitter of antialiasing passes.

#include <scenecore/SbSphere.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/SoSubNode.h>

class SbBox3f;
class SoPath;

class SoCamera : public SoNode {
    SO_NODE_ABSTRACT_HEADER(SoCamera)

public:
    enum ViewportMapping {
        CROP_VIEWPORT_FILL_FRAME = 0,
        CROP_VIEWPORT_LINE_FRAME = 1,
        CROP_VIEWPORT_NO_FRAME = 2,
        ADJUST_CAMERA = 3,
        LEAVE_ALONE = 4,
    };

    SoSFEnum viewportMapping;
    SoSFVec3f position;
    SoSFRotation orientation;
    SoSFFloat aspectRatio;
    SoSFFloat nearDistance;
    SoSFFloat farDistance;
    SoSFFloat focalDistance;

    static void initClass();

    // Turns the camera, level, to look at the point.
    void pointAt(const SbVec3f& targetPoint);
    // Frames the subtree's box; slack widens the near and far planes.
    void viewAll(SoNode* node, const SbViewportRegion& region, float slack = 1.0f);
    void viewAll(SoPath* path, const SbViewportRegion& region, float slack = 1.0f);
    // The region the camera draws into: cropped to aspectRatio by the CROP mappings.
    SbViewportRegion getViewportBounds(const SbViewportRegion& region) const;

    // Multiplies the height of the view by the factor; 0 changes nothing.
    virtual void scaleHeight(float scaleFactor) = 0;
    // The view for the aspect ratio; 0 means aspectRatio.
    virtual SbViewVolume getViewVolume(float useAspectRatio = 0.0f) const = 0;
    virtual void viewBoundingBox(const SbBox3f& box, float aspect, float slack) = 0;
    // The projection's translation that shifts the picture by this pass's sample.
    virtual void jitter(int numPasses, int curPass, const SbViewportRegion& region,
                        SbVec3f& jitterAmount) const;
    // A sub-pixel offset within half a pixel, spread over the passes.
    static void getJitterSample(int numPasses, int curPass, SbVec2f& samplePoint);

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void rayPick(SoRayPickAction* action) override;

protected:
    SoCamera();
    ~SoCamera() override;

    // The view volume for the viewport, and whether the mapping crops it.
    void computeView(const SbViewportRegion& region, SbViewVolume& viewVolume,
                     SbBool& changeRegion);
    void setElements(SoAction* action, SbViewVolume& viewVolume, SbBool setRegion,
                     const SbViewportRegion& region, SbBool doJitter, const SbVec3f& jitterAmount);
    // The sphere around the box; the unit sphere for an empty box.
    static SbSphere getBoundingSphere(const SbBox3f& box);
    // Outlines or fills what lies outside the cropped viewport.
    void drawFrame(SoGLRenderAction* action, const SbViewportRegion& fullRegion,
                   const SbViewportRegion& croppedRegion);
};
