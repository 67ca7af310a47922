#pragma once
// The hook: a small three-grip handle. The placer moves it alone onto the
// surface under the cursor, the carrier carries it with the selection over
// the surfaces, and the rotator turns the selection with it about its
// vertical axis (freely with Shift).

#include <scenecore/JwQuolmDragger.h>
#include <scenecore/SbRotation.h>

class JwSnapSource;

class JwTovraHookDragger : public JwQuolmDragger {
    SO_KIT_HEADER(JwTovraHookDragger);

public:
    static void initClass();
    JwTovraHookDragger();

    SoSFNode minSizeMaxSize;
    SoSFNode overallStyle;
    SoSFNode initialPlacementGeomSwitch;
    SoSFNode initialPlacementGeom;
    SoSFNode placerSwitch;
    SoSFNode placerLocate;
    SoSFNode placer;
    SoSFNode placerActive;
    SoSFNode carrierSwitch;
    SoSFNode carrierLocate;
    SoSFNode carrier;
    SoSFNode carrierActive;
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
    SoSFNode zCircleFeedbackSwitch;
    SoSFNode zCircleFeedback;

    // Grips of a drag.
    enum { NO_PART = 0, ROTATOR = 1, CARRIER = 2, PLACER = 3 };

    void getDraggerPlacement(SbVec3f& translation, SbRotation& rotation);
    void setHighlight(int on);
    // The hook's centre as the snap source for the master selection.
    void enableSnapSource(int on);
    int isSnapSourceInstalled();

    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void setDefaultOnNonWritingFields() override;
    void updateContextDependentGeometry(int first, int second, int third) override;
    int getWhatMovesToRespondTo() const override;
    void saveUndoItemsForMotionGesture() override;

    static void constructionAidModeChangedCB(void* data, void* unused);

    int getCurrentPart() const { return currentPart; }

protected:
    ~JwTovraHookDragger() override;

    // The grip the pick path names: the first switch after this dragger,
    // else the surrogate part name.
    int whichPart();

private:
    static void dragStartCB(void* data, SoDragger* dragger);
    static void dragCB(void* data, SoDragger* dragger);
    static void dragFinishCB(void* data, SoDragger* dragger);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void otherEventCB(void* data, SoDragger* dragger);
    void dragStart();
    void drag();
    void dragFinish();
    void startPlacement();
    void endPlacement();
    void setSelectionPickable(int pickable);
    void rotatorStart();
    void calcDragTovraplane();
    void placerDrag();
    void carrierDrag();
    void moveAndOrient(const SbRotation& target, int whatMoves);
    void updateFeedback();
    void updateCircleFeedback();
    void showRotateFeedback();
    void showChild(const char* part, int which);

    int inValueChanged = FALSE;
    int currentPart = NO_PART;
    int restartPart = NO_PART;
    SbVec3f dragOrigin{0.0f, 0.0f, 0.0f};
    SbRotation startOrientation = SbRotation::identity();
    JwSnapSource* ownSnapSource = nullptr;
};
