#pragma once
// Action that computes the bounding box of a graph or path, as a box with a
// transformation, with an optional centre, reset points along a path and a
// camera-space mode.

#include <scenecore/SbBox3f.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SbXfBox3f.h>
#include <scenecore/SoSubAction.h>

class SoGetBoundingBoxAction : public SoAction {
    SO_ACTION_HEADER(SoGetBoundingBoxAction)
    // What a reset point starts afresh.
    enum ResetType { RESET_TRANSFORM = 1, RESET_BBOX = 2, RESET_ALL = 3 };

    static void initClass();

    explicit SoGetBoundingBoxAction(const SbViewportRegion& region);
    ~SoGetBoundingBoxAction() override;

    void setViewportRegion(const SbViewportRegion& region) { viewport = region; }
    const SbViewportRegion& getViewportRegion() const { return viewport; }

    // The box projected to the axes.
    SbBox3f getBoundingBox() const { return box.project(); }
    const SbXfBox3f& getXfBoundingBox() const { return box; }
    // Separators gather their children's box in it alone, then restore it.
    SbXfBox3f& getXfBoundingBox() { return box; }
    const SbVec3f& getCenter() const { return center; }
    SbBool isCenterSet() const { return centerSet; }
    // With transformCenter, the centre is taken from object space first.
    void setCenter(const SbVec3f& newCenter, SbBool transformCenter);
    void resetCenter();

    // The box in the camera's eye coordinates.
    void setInCameraSpace(SbBool flag) { inCameraSpace = flag; }
    SbBool isInCameraSpace() const { return inCameraSpace; }

    // At the tail of `path`, before or after it is traversed, start afresh.
    void setResetPath(const SoPath* path, SbBool resetBefore = TRUE, ResetType what = RESET_ALL);
    const SoPath* getResetPath() const { return resetPath; }
    SbBool isResetPath() const { return resetPath != nullptr; }
    SbBool isResetBefore() const { return resetBefore; }
    ResetType getWhatReset() const { return resetWhat; }
    // Called around every node.
    void checkResetBefore() { checkReset(TRUE); }
    void checkResetAfter() { checkReset(FALSE); }

    // Adds an object-space box, taken to the box's space.
    void extendBy(const SbBox3f& objectBox);
    void extendBy(const SbXfBox3f& objectBox);

protected:
    void beginTraversal(SoNode* node) override;

private:
    void checkReset(SbBool before);
    // Object space to the box's space: the local matrix, then the viewing
    // matrix in camera space.
    SbMatrix objectToBoxMatrix();

    SbXfBox3f box;
    SbVec3f center{0.0f, 0.0f, 0.0f};
    SbBool inCameraSpace = FALSE;
    const SoPath* resetPath = nullptr;
    SbBool resetBefore = FALSE;
    ResetType resetWhat = RESET_ALL;
    SbViewportRegion viewport;
    SbBool centerSet = FALSE;
};
