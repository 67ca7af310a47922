#pragma once
// Slides the selection over the scene: a press lays a temporary plane on the
// surface under the cursor (or facing the viewer over empty space) and the
// drag moves the selection in it. Ctrl moves along the plane's normal,
// Shift keeps to one of its two directions. Hovering shows arrows for the
// drag the press would start; a modifier key mid-drag restarts the drag in
// the new mode within the same undo step.

#include <scenecore/JwQuolmDragger.h>

class SoHandleEventAction;

class JwTovraplaneDragger : public JwQuolmDragger {
    SO_KIT_HEADER(JwTovraplaneDragger);

public:
    static void initClass();
    JwTovraplaneDragger();

    SoSFNode translateInitiator;
    SoSFNode allFeedbackSwitch;
    SoSFNode dragArrowTransform;
    SoSFNode dragFeedbackMinMax;
    SoSFNode xDirArrowSwitch;
    SoSFNode xAxisFeedbackActive;
    SoSFNode xAxisFeedbackSelect;
    SoSFNode yDirArrowSwitch;
    SoSFNode yAxisFeedbackActive;
    SoSFNode yAxisFeedbackSelect;
    SoSFNode normArrowSwitch;
    SoSFNode zAxisFeedbackActive;
    SoSFNode xCrosshairFeedback;
    SoSFNode yCrosshairFeedback;
    SoSFNode cursorTrackingFeedbackSwitch;
    SoSFNode cursorTrackingFeedback;
    SoSFNode cursorTrackingFeedbackShift;
    SoSFNode cursorTrackingFeedbackControl;

    // With the scene root, a press anywhere in the scene grabs this dragger.
    void setTranslateInitiator(SoNode* node);
    void updateFeedback(int show);
    void updateFeedbackSize();

    void handleEvent(SoHandleEventAction* action) override;
    int getWhatMovesToRespondTo() const override;
    void motionGestureStartResponse(JwMotionGesture*) override {}
    void motionGestureMiddleResponse(JwMotionGesture* gesture) override;
    void motionGestureEndResponse(JwMotionGesture*) override {}

    // The modifier restart; any editor dragger may register it as an
    // other-event callback. The user data is not used.
    static void metaKeyChangeCB(void* data, SoDragger* dragger);

    const SbVec3f& getFeedbackPoint() const { return feedbackPoint; }
    int isDragMoving() const { return dragMoving; }

protected:
    ~JwTovraplaneDragger() override;

private:
    static void dragStartCB(void* data, SoDragger* dragger);
    static void dragCB(void* data, SoDragger* dragger);
    static void dragFinishCB(void* data, SoDragger* dragger);
    static void hoverCB(void* data, SoDragger* dragger);
    static void viewChangeStartCB(void* data);
    void dragStart();
    void drag();
    void dragFinish();
    void hover();
    void setSwitch(const char* part, int which);
    // The current selection of the current scene is not empty.
    int sceneHasSelection();

    SbVec3f feedbackPoint{0.0f, 0.0f, 0.0f};
    int motionSeen = FALSE;
    int dragMoving = FALSE;
    int dragMinGesture = 2;
    SoPath* initiatorPath = nullptr;
    int dragFeedbackPixels = 200;
    int hoverFeedbackPixels = 100;
    int snappingSetUp = FALSE;
};
