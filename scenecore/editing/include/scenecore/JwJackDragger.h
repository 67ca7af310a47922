#pragma once
// The wheel: a jack-shaped four-grip handle. The translator moves and turns
// the wheel alone onto the surface under the cursor (setting the pivot and
// axes of the other grips), the rotator turns the selection with it about
// its vertical axis (freely with Shift), and the top and bottom knobs scale
// the selection with it about its centre: uniformly, in its horizontal plane
// with Control, or along its vertical axis with Shift.

#include <scenecore/JwQuolmDragger.h>
#include <scenecore/SbRotation.h>

class JwSnapSource;

class JwJackDragger : public JwQuolmDragger {
    SO_KIT_HEADER(JwJackDragger);

public:
    static void initClass();
    JwJackDragger();

    SoSFNode overallAntiSquish;
    SoSFNode minSizeMaxSize;
    SoSFNode overallStyle;
    SoSFNode initialPlacementGeomSwitch;
    SoSFNode initialPlacementGeom;
    SoSFNode translatorSwitch;
    SoSFNode translatorLocate;
    SoSFNode translator;
    SoSFNode translatorActive;
    SoSFNode topScaleSwitch;
    SoSFNode topScaleLocate;
    SoSFNode topScale;
    SoSFNode topScaleActive;
    SoSFNode botScaleSwitch;
    SoSFNode botScaleLocate;
    SoSFNode botScale;
    SoSFNode botScaleActive;
    SoSFNode scale1DFeedbackSwitch;
    SoSFNode scale1DFeedback;
    SoSFNode scale2DFeedbackSwitch;
    SoSFNode scale2DFeedback;
    SoSFNode radialFeedbackSwitch;
    SoSFNode radialFeedback;
    SoSFNode axisFeedbackSep;
    SoSFNode axisFeedbackTransform;
    SoSFNode xAxisFeedbackSwitch;
    SoSFNode xAxisFeedbackActive;
    SoSFNode xCrosshairFeedback;
    SoSFNode yAxisFeedbackSwitch;
    SoSFNode yAxisFeedbackActive;
    SoSFNode yAxisFeedbackGuiding;
    SoSFNode zAxisFeedbackSwitch;
    SoSFNode zAxisFeedbackActive;
    SoSFNode zCrosshairFeedback;
    SoSFNode ballAntiSquish;
    SoSFNode rotatorSwitch;
    SoSFNode rotatorLocate;
    SoSFNode rotator;
    SoSFNode rotatorActiveSubSwitch;
    SoSFNode rotatorActiveKnobs;
    SoSFNode rotatorActiveCircle;
    SoSFNode circleAxisFeedbackSep;
    SoSFNode circleAxisFeedbackTransform;
    SoSFNode circleXAxisFeedbackSwitch;
    SoSFNode circleXAxisFeedbackActive;
    SoSFNode circleFeedbackSep;
    SoSFNode circleFeedbackTransformSwitch;
    SoSFNode circleFeedbackTransform;
    SoSFNode xCircleFeedbackSwitch;
    SoSFNode xCircleFeedback;
    SoSFNode yCircleFeedbackSwitch;
    SoSFNode yCircleFeedback;
    SoSFNode yCircleFeedbackActive;
    SoSFNode zCircleFeedbackSwitch;
    SoSFNode zCircleFeedback;

    // Grips of a drag.
    enum { NO_PART = 0, ROTATOR = 1, TOP_SCALE = 2, BOT_SCALE = 3, TRANSLATOR = 4 };

    // Conversions between world space and the spaces of the screen-size
    // part (the scale knobs) and the ball anti-squish part (the rotator).
    virtual SbVec3f scaledToWorldPoint(const SbVec3f& point);
    virtual SbVec3f worldToScaledPoint(const SbVec3f& point);
    virtual SbVec3f ballToWorldPoint(const SbVec3f& point);
    virtual SbVec3f ballToWorldDirection(const SbVec3f& direction);
    virtual SbVec3f worldToBallPoint(const SbVec3f& point);
    SbMatrix getScaledToWorldMatrix();
    SbMatrix getBallToWorldMatrix();

    void setAntiSquishing(int on);
    int isAntiSquishing() const { return antiSquishing; }
    void getDraggerPlacement(SbVec3f& translation, SbRotation& rotation);
    void setHighlight(int on);

    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void setDefaultOnNonWritingFields() override;
    void updateContextDependentGeometry(int first, int second, int third) override;
    int getWhatMovesToRespondTo() const override;
    void saveUndoItemsForMotionGesture() override;

    static void constructionAidModeChangedCB(void* data, void* unused);

    int getCurrentPart() const { return currentPart; }
    int isUsingSnapping() const { return usesSnapping; }

protected:
    ~JwJackDragger() override;

    // The grip the pick path names: the first switch after this dragger,
    // else the surrogate part name.
    int whichPart();
    // Describes the one-axis dial of a rotation to the snap source.
    void setupRotateSnap(JwSnapSource* source);

private:
    static void dragStartCB(void* data, SoDragger* dragger);
    static void dragCB(void* data, SoDragger* dragger);
    static void dragFinishCB(void* data, SoDragger* dragger);
    static void otherEventCB(void* data, SoDragger* dragger);
    void dragStart();
    void drag();
    void dragFinish();
    void rotatorStart();
    void translatorStart();
    void scaleStart();
    void translatorDrag();
    void startSnapping();
    int canSnap();
    void updateFeedback();
    void updateFeedbackSwitches();
    void showScaleFeedback();
    void showRotateFeedback();
    void showChild(const char* part, int which);
    void setOverallRecalcAlways(int on);
    SbMatrix partToWorld(const char* part);
    SbMatrix worldToPart(const char* part);

    int currentPart = NO_PART;
    int restartPart = NO_PART;
    SbVec3f dragOrigin{0.0f, 0.0f, 0.0f};
    SbRotation startOrientation = SbRotation::identity();
    int antiSquishing = TRUE;
    int usesSnapping = FALSE;
};
