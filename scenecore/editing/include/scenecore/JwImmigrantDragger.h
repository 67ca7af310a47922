/*
 * Declares a dragger kit that shows incoming geometry and reports where it ends up. The caller
 * hands a node to setGeometry; press, drag and release then reach the private methods through
 * static callbacks, while handleEvent takes the raw events. These share the scaling flags, box
 * measures and feedback state kept in the private fields. getTransformParams gives the result as
 * the same four values that JwImmigrantCommand keeps as arguments.
 */
#pragma once
// Places geometry brought into the world: it follows the cursor over the
// surfaces and stands on them, a click places it, and a press-and-drag can
// scale it first (uniformly, or along one axis with Shift).

#include <scenecore/JwQuolmDragger.h>
#include <scenecore/SbTime.h>

class JwSnapSource;

class JwImmigrantDragger : public JwQuolmDragger {
    SO_KIT_HEADER(JwImmigrantDragger);

public:
    static void initClass();
    JwImmigrantDragger();

    // In a node kit a part's field and its catalog entry share one name, so renaming one of these
    // fields also means changing the catalog and every string that names the part, such as those
    // given to showChild. The field references its node.
    SoSFNode styleSwitch;
    SoSFNode regularStyle;
    SoSFNode brightStyle;
    SoSFNode moveBottomToOrigin;
    SoSFNode startingUniformScale;
    SoSFNode geomRotNode;
    SoSFNode allGeomSwitch;
    SoSFNode bboxGeomSwitch;
    SoSFNode bboxGeomSep;
    SoSFNode bboxGeomXf;
    SoSFNode bboxGeom;
    SoSFNode scaleKnobSep;
    SoSFNode scaleKnobLoc;
    SoSFNode scaleKnobSwitch;
    SoSFNode scaleKnob;
    SoSFNode axisFeedbackSep;
    SoSFNode axisFeedbackXf;
    SoSFNode axisFeedbackAntiSquish;
    SoSFNode xAxisFeedbackSwitch;
    SoSFNode xAxisFeedbackActive;
    SoSFNode xAxisFeedbackSelect;
    SoSFNode yAxisFeedbackSwitch;
    SoSFNode yAxisFeedbackActive;
    SoSFNode yAxisFeedbackSelect;
    SoSFNode zAxisFeedbackSwitch;
    SoSFNode zAxisFeedbackActive;
    SoSFNode zAxisFeedbackSelect;
    SoSFNode drawLinesOverride;
    SoSFNode baseColorOverride;
    SoSFNode unrotatedUserGeom;
    SoSFNode geomRotInverseNode;
    SoSFNode userGeom;

    void setGeometry(SoNode* node);
    // Fills all four arguments. The factors act along axes turned by scaleOrientation: with an
    // identity orientation, (1, 2, 1) doubles the height along y only.
    void getTransformParams(SbVec3f& translation, SbRotation& rotation, SbVec3f& scaleFactor,
                            SbRotation& scaleOrientation);
    int enableCalculateStartScale(int flag);
    int enableInteractiveScaling(int flag);
    int enableBBoxDisplay(int flag);
    int enableCursorUnderGeomBottom(int flag);
    int enableAlignNormalToEdges(int flag);
    // 0 hidden, 1 hovering, 2 pressed, 3 scaling.
    void setFeedbackState(int state);

    void handleEvent(SoHandleEventAction* action) override;
    int getWhatMovesToRespondTo() const override;

    static void constructionAidModeChangedCB(void* data, void* unused);

    float getStartScale() const { return startScale; }
    int isScalingStarted() const { return scalingStarted; }
    int getFeedbackState() const { return feedbackState; }

protected:
    // Nodes are reference counted, so release a dragger with unref, not delete.
    ~JwImmigrantDragger() override;

    void calculateStartScale();
    void placeOnTovraplane();

private:
    // Static because SoDragger calls plain functions; the instance has to arrive through the
    // arguments.
    static void dragStartCB(void* data, SoDragger* dragger);
    static void dragCB(void* data, SoDragger* dragger);
    static void dragFinishCB(void* data, SoDragger* dragger);
    static void otherEventCB(void* data, SoDragger* dragger);
    void dragStart();
    void drag();
    void dragFinish();
    void hover();
    void updateBottomOffset();
    int isAdequateScalingMotion();
    int chooseScaleAxis();
    void calcScaleCenter();
    void placeScaleKnob();
    SbMatrix geomToWorld();
    void showChild(const char* part, int which);
    void startScaleSnapping();
    void endScaleSnapping();

    int slowScaleMotionPixels = 10;
    int fastScaleMotionPixels = 85;
    // SbTime counts in seconds, so this is a third of a second.
    SbTime scaleDelay{0.3333};
    SbTime pressTime;
    SbTime eventTime;
    int scalingStarted = FALSE;
    int multiScaleStarted = FALSE;
    SbVec3f bboxSize{1.0f, 1.0f, 1.0f};
    SbVec3f bboxCenter{0.0f, 0.0f, 0.0f};
    SbRotation geomRotation = SbRotation::identity();
    int overOpenSpace = FALSE;
    float startScale = 1.0f;
    // Tells the initial startScale of 1 from a computed 1.
    int startScaleComputed = FALSE;
    SbVec3f savedCameraPosition{0.0f, 0.0f, 0.0f};
    long savedViewportIndex = 0;
    // The options from here to alignNormalToEdges start on, except that last one, which a caller
    // must enable.
    int calculateStartScaleOn = TRUE;
    int interactiveScaling = TRUE;
    int bboxDisplay = TRUE;
    int cursorUnderGeomBottom = TRUE;
    int alignNormalToEdges = FALSE;
    int feedbackState = 0;
    // The snap source before a scaling drag installed its own, and whether
    // it did: only then is the earlier one put back.
    JwSnapSource* savedSnapSource = nullptr;
    // Needed beside the pointer, since a null savedSnapSource can also mean that no source was set
    // before.
    int ownSnapSourceInstalled = FALSE;
};
