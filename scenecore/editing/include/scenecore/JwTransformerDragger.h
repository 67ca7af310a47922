/*
 * Maps a picked handle to a State and keeps that state through one drag, while separate switches
 * and feedback parts show what the drag is doing. The drag methods come in a start, step and
 * finish trio, with an init method for each of rotate, scale and translate. Geometry is worked out
 * in box space, and the matrix and point helpers carry it to world space and back. The private
 * fields from state onwards are shared by the picking, dragging and feedback methods, so a change
 * to one of them reaches all three.
 */
#pragma once
// The box the editor draws round the selection: six face translators, six
// rotator knobs, eight corner scale knobs (the knobs per viewport), the
// surround scales that fit the box to the object, feedback, and the
// construction-aid mode. Every drag becomes a motion command.

#include <scenecore/JwQuolmDragger.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFVec3f.h>

// Used here only through pointers and references, so declarations are enough and their headers
// stay out of this one.
class JwSnapSource;
class JwSurroundScale;
class SbViewVolume;
class SoCoordinate3;
class SoFieldSensor;
class SoMultipleCopy;
class SoSensor;

class JwTransformerDragger : public JwQuolmDragger {
    SO_KIT_HEADER(JwTransformerDragger);

public:
    // The values run without gaps: rotations are 1 to 6, scales 7 to 14, translations 15 to 20. A
    // range test can therefore tell the kind of handle, and inserting or reordering entries would
    // break such a test. The scale corners count in binary with N as 1, so SCALE_PNP is 7 + 2 = 9.
    enum State {
        INACTIVE = 0,
        ROTATE_POS_X,
        ROTATE_POS_Y,
        ROTATE_POS_Z,
        ROTATE_NEG_X,
        ROTATE_NEG_Y,
        ROTATE_NEG_Z,
        SCALE_PPP,
        SCALE_PPN,
        SCALE_PNP,
        SCALE_PNN,
        SCALE_NPP,
        SCALE_NPN,
        SCALE_NNP,
        SCALE_NNN,
        TRANSLATE_POS_X,
        TRANSLATE_POS_Y,
        TRANSLATE_POS_Z,
        TRANSLATE_NEG_X,
        TRANSLATE_NEG_Y,
        TRANSLATE_NEG_Z
    };

    static void initClass();
    JwTransformerDragger();

    SoSFVec3f center;
    SoSFBool translateParallelToViewInOrtho;

    // Parts, in catalog order.
    SoSFNode constructionAidStuntGeomSwitch, constructionAidStuntGeomSep,
        constructionAidStuntGeomSizer, constructionAidStuntGeom, constructionAidUnpickableSwitch,
        constructionAidUnpickable, constructionAidStyleOverrideSwitch,
        constructionAidStyleOverrideViewportSwitch, overallStyle, rotatorAllSwitch, rotatorAllSep,
        translateToCenter, rotatorSurroundScale, rotatorGeomViewportSwitch, axesInRotateSpaceSwitch,
        circleFeedbackSwitch, circleFeedbackAntiSquish, xCircleFeedbackSwitch, xCircleFeedback,
        yCircleFeedbackSwitch, yCircleFeedback, zCircleFeedbackSwitch, zCircleFeedback,
        surroundScale, translatorSep;
    // Each face translator has three parts of its own, so one can be switched or replaced without
    // touching the other five. The numbered triples repeat the same pattern and have to stay in
    // step with one another.
    SoSFNode translator1Switch, translator1LocateGroup, translator1;
    SoSFNode translator2Switch, translator2LocateGroup, translator2;
    SoSFNode translator3Switch, translator3LocateGroup, translator3;
    SoSFNode translator4Switch, translator4LocateGroup, translator4;
    SoSFNode translator5Switch, translator5LocateGroup, translator5;
    SoSFNode translator6Switch, translator6LocateGroup, translator6;
    SoSFNode scaleAllSwitch, scaleGeomViewportSwitch, allNonCircleFeedbackSwitch,
        axesInBoxSpaceSwitch, axisFeedbackSep, axisFeedbackLocation, axisFeedbackAntiSquishSwitch,
        axisFeedbackAntiSquish, axisFeedbackRotation;
    SoSFNode xAxisFeedbackSwitch, xAxisFeedbackActive, xAxisFeedbackSelect, xCrosshairFeedback;
    SoSFNode yAxisFeedbackSwitch, yAxisFeedbackActive, yAxisFeedbackSelect, yCrosshairFeedback;
    SoSFNode zAxisFeedbackSwitch, zAxisFeedbackActive, zAxisFeedbackSelect, zCrosshairFeedback;
    SoSFNode translateBoxFeedbackSep, translateBoxFeedbackSwitch, translateBoxFeedbackRotation,
        translateBoxFeedback, scaleBoxFeedbackSwitch, scaleBoxFeedback;
    SoSFNode posXWallFeedbackSwitch, posXWallFeedbackSep, posXWallFeedbackTranslate,
        posXWallFeedback;
    SoSFNode posYWallFeedbackSwitch, posYWallFeedbackSep, posYWallFeedbackTranslate,
        posYWallFeedback;
    SoSFNode posZWallFeedbackSwitch, posZWallFeedbackSep, posZWallFeedbackTranslate,
        posZWallFeedback;
    SoSFNode negXWallFeedbackSwitch, negXWallFeedbackSep, negXWallFeedbackTranslate,
        negXWallFeedback;
    SoSFNode negYWallFeedbackSwitch, negYWallFeedbackSep, negYWallFeedbackTranslate,
        negYWallFeedback;
    SoSFNode negZWallFeedbackSwitch, negZWallFeedbackSep, negZWallFeedbackTranslate,
        negZWallFeedback;
    SoSFNode radialFeedbackSwitch, radialFeedback;

    State getCurrentState() const { return state; }
    // dragCenter is not declared in this class but inherited. The result is a copy, so a caller
    // that keeps it does not see later changes.
    SbVec3f getInteractiveCenterInBoxSpace() const { return dragCenter; }
    int getNumViewports() const { return numViewports; }
    int getConstrainedDir() const { return constrainedDir; }
    // The index is not checked: knob must be 0 to 7, or the read runs past the array.
    int getScaleKnobDirs(int knob) const { return scaleKnobDirs[knob]; }
    // Hands out the stored pointer itself, which is null until the node has been set, and adds no
    // reference for the caller.
    SoCoordinate3* getRadialCoords() const { return radialCoords; }
    int isTranslatingInViewPlane() const { return translatingInViewPlane; }

    // Handles.
    int setRotateHandlesEnabled(int flag) override;
    int setScaleHandlesEnabled(int flag) override;
    int setTranslateHandlesEnabled(int flag) override;
    int getRotateHandlesEnabled() const override;
    int getScaleHandlesEnabled() const override;
    int getTranslateHandlesEnabled() const override;
    void setSurroundScaleBehavior(int onOff) override;
    void updateContextDependentGeometry(int a, int b, int c) override;

    // Box space: below `surroundScale`, where the object's box is the unit cube.
    void recalcTranslateToCenter();
    // Box space lies below the surround scale, so a matrix fetched before the box is refitted no
    // longer matches the box afterwards. Fetch it again instead of keeping it.
    SbMatrix getBoxToWorldMatrix();
    SbMatrix getWorldToBoxMatrix();
    SbVec3f getBoxPointInWorldSpace(const SbVec3f& p);
    // Directions need their own conversion because they must ignore translation. With a matrix
    // that doubles and then moves by 5 along X, the point (1,0,0) lands at (7,0,0), while a
    // direction must not pick up the 5.
    SbVec3f getBoxDirInWorldSpace(const SbVec3f& d);
    SbVec3f getWorldPointInBoxSpace(const SbVec3f& p);
    SbVec3f getCenterInBoxSpace();

    static void surroundScaleChangeCB(void* data, JwSurroundScale* scale);
    static void constructionAidModeChanged(void* data, void* unused);

    // Drags.
    State getStateFromPick();
    // The same directions can come from two sources: here from the face that a State names, below
    // from the view volume.
    void setTovraplaneDirsFromGivenFace(const State& face);
    void setTovraplaneDirsFromViewPlane(const SbViewVolume& volume);
    void loadRot1DDescription(JwSnapSource* source);

    // Highlights and feedback.
    void setHighlights();
    void setAllPartSwitches(int scaleValue, int rotateValue, int translateValue);
    void calcScaleKnobDirsEnabled();
    // Scaling about a centre compares distances from it. A knob lying on the centre would start at
    // distance zero and leave no usable ratio.
    void turnOffScaleKnobsTooCloseToCenter();
    void setFeedback();
    void updateRadialFeedback(const SbVec3f& centerInBox);
    void updateAntiSquishList();
    void updateMinSizeMaxSizeList();

    // A default argument is taken from the static type of the call, not from the override that
    // runs, so FALSE here has to agree with the base class.
    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;

protected:
    ~JwTransformerDragger() override;
    void saveStartParameters() override;

private:
    void setAllDefaultParts();
    SoNode* buildRadialFeedback();
    void enterConstructionAidMode();
    void leaveConstructionAidMode();
    void setObjectPickable(int pickable);
    float surroundMultiplier() const;

    void dragStart();
    void drag();
    void dragFinish();
    void rotateInit();
    void scaleInit();
    void translateInit();
    int isRotate1DDragReady(const SbMatrix& M);
    int getConstrainedRotationAxis(const SbMatrix& M);
    int chooseScale1DDirection(const SbMatrix& M);
    void calcInteractiveCenterForMultiScale();
    void scaleDrag();
    void translateDrag();
    void centerOfRotationDrag();
    void updateConstrainedDirFromTranslation();
    void setFeedbackForTranslate();
    void setFeedbackForScale();
    void setFeedbackForRotate();
    void positionFeedbackArrowsForRotate();

    // These have no this pointer, so the dragger to work on has to arrive through data. Start
    // comes once, motion for each movement and finish at the end.
    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void finishCB(void* data, SoDragger* dragger);
    static void metaKeyChangeCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

    SoFieldSensor* fieldSensor = nullptr;
    // Holds nodes, not parts: when a part is replaced the list does not follow by itself, which is
    // why updateAntiSquishList exists.
    SoNodeList antiSquishList;
    SoNodeList minSizeMaxSizeList;
    int numViewports = 4;
    State state = INACTIVE;
    // getConstrainedDir passes the initial -1 on unchanged, so callers must test for it before
    // using the value as an index.
    int constrainedDir = -1;
    State restartState = INACTIVE;
    int constrainedDrag = FALSE;
    int snapFeedbackShown = FALSE;
    int translatingInViewPlane = FALSE;
    int noDragStart = FALSE;
    // One entry for each corner knob, in an array of fixed size that getScaleKnobDirs reads
    // directly.
    int scaleKnobDirs[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    SoCoordinate3* radialCoords = nullptr;
    SoMultipleCopy* radialKnobCopies = nullptr;
    // One slot for each face translator, all null at first. A plain pointer holds no reference, so
    // a node kept only here needs one taken for it or it may be freed.
    SoNode* savedTranslators[6] = {};
};
