#pragma once
// The "Rotate" tool: drags and the arrow keys turn the selected asset about
// the active axis of the document's tri-skewer, Shift snapping drags to
// 45 degrees, with the angle in the status bar.

#include <handletool/KxHandleTool.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewVolume.h>

class JwRotate1DGesture;
class KxTarnelViewer;
class KxTriSkewerServices;
class SbVec2s;
class SoDragger;
class SoKeyboardEvent;

class KxRotateTool : public KxHandleTool {
    SO_NODE_HEADER(KxRotateTool);

public:
    static void initClass();
    KxRotateTool();

    void handleEvent(SoHandleEventAction* action) override;
    // The dragger must offer the tri-skewer's services; anything else is
    // taken as none.
    void setTriSkewerDragger(SoDragger* dragger);
    SoDragger* getTriSkewerDragger() const { return triSkewer; }

    // The nearest multiple of 45 degrees (radians in and out).
    static float snapAngle(float angle);
    float getAngle() const { return angle; }
    bool isCircularDrag() const { return circularDrag; }

protected:
    ~KxRotateTool() override;

private:
    void startRotation();
    void continueRotation(float value);
    void endRotation();
    void runRotation(int stage, float value);
    void handleArrowKey(SoHandleEventAction* action);
    void handleShiftKey(const SoKeyboardEvent* event);
    void setDragType();
    void setScreenAxis(const SbVec3f& center, const SbVec3f& axis, const SbMatrix& toWorld);
    float getRotationAmount(const SbVec2s& position);
    SbVec3f normalizePoint(const SbVec2s& position);
    void setRotationSpeed();
    SbMatrix getMatrixToWorld(SbVec3f& center);
    SbVec3f activeAxisDirection() const;
    KxTriSkewerServices* services() const;
    KxTarnelViewer* getViewer();
    void updateStatus(float value);

    bool dragging = false;
    bool snapping = false;
    bool arrowRotating = false;
    bool circularDrag = false;
    int axisSign = 1;
    SbVec3f screenAxis{1, 0, 0};
    SbVec3f screenCenter{0, 0, 0};
    SbLine axisLine;
    SbVec3f lastPoint{0, 0, 0};
    float rotationSpeed = 0;
    float angle = 0;
    JwRotate1DGesture* gesture = nullptr;
    SoDragger* triSkewer = nullptr;
    KxTarnelViewer* viewer = nullptr;
    SbViewVolume viewVolume;
};
