#pragma once
// A wireframe box that moves, scales and turns what it manipulates by
// itself, with no child draggers: six face translators, six rotator balls
// on sticks and eight corner scale knobs, all locate-highlighted, plus axis,
// box, wall, radial and circle feedback. The box spans -1 to +1 in the space
// below `surroundScale`. `translation`, `scaleFactor` and `rotation` follow
// the motion matrix both ways; the transformer manip edits a transform
// through them.

#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>

class SbCylinderPlaneProjector;
class SbLineProjector;
class SbPlaneProjector;
class SbSphereSectionProjector;
class SoFieldSensor;
class SoSensor;

class SoTransformerDragger : public SoDragger {
    SO_KIT_HEADER(SoTransformerDragger)

public:
    // Families are told apart by range: 1-6 rotate, 7-14 scale, 15-20 translate.
    enum State {
        INACTIVE,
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

    SoSFNode surroundScale;
    SoSFNode overallStyle;
    SoSFNode translatorSep;
    SoSFNode translator1Switch, translator1LocateGroup, translator1, translator1Active;
    SoSFNode translator2Switch, translator2LocateGroup, translator2, translator2Active;
    SoSFNode translator3Switch, translator3LocateGroup, translator3, translator3Active;
    SoSFNode translator4Switch, translator4LocateGroup, translator4, translator4Active;
    SoSFNode translator5Switch, translator5LocateGroup, translator5, translator5Active;
    SoSFNode translator6Switch, translator6LocateGroup, translator6, translator6Active;
    SoSFNode rotatorSep;
    SoSFNode rotator1Switch, rotator1LocateGroup, rotator1, rotator1Active;
    SoSFNode rotator2Switch, rotator2LocateGroup, rotator2, rotator2Active;
    SoSFNode rotator3Switch, rotator3LocateGroup, rotator3, rotator3Active;
    SoSFNode rotator4Switch, rotator4LocateGroup, rotator4, rotator4Active;
    SoSFNode rotator5Switch, rotator5LocateGroup, rotator5, rotator5Active;
    SoSFNode rotator6Switch, rotator6LocateGroup, rotator6, rotator6Active;
    SoSFNode scaleSep;
    SoSFNode scale1Switch, scale1LocateGroup, scale1, scale1Active;
    SoSFNode scale2Switch, scale2LocateGroup, scale2, scale2Active;
    SoSFNode scale3Switch, scale3LocateGroup, scale3, scale3Active;
    SoSFNode scale4Switch, scale4LocateGroup, scale4, scale4Active;
    SoSFNode scale5Switch, scale5LocateGroup, scale5, scale5Active;
    SoSFNode scale6Switch, scale6LocateGroup, scale6, scale6Active;
    SoSFNode scale7Switch, scale7LocateGroup, scale7, scale7Active;
    SoSFNode scale8Switch, scale8LocateGroup, scale8, scale8Active;
    SoSFNode axisFeedbackSep, axisFeedbackLocation;
    SoSFNode xAxisFeedbackSwitch, xAxisFeedbackActive, xAxisFeedbackSelect, xCrosshairFeedback;
    SoSFNode yAxisFeedbackSwitch, yAxisFeedbackActive, yAxisFeedbackSelect, yCrosshairFeedback;
    SoSFNode zAxisFeedbackSwitch, zAxisFeedbackActive, zAxisFeedbackSelect, zCrosshairFeedback;
    SoSFNode translateBoxFeedbackSep, translateBoxFeedbackSwitch, translateBoxFeedbackRotation,
        translateBoxFeedback;
    SoSFNode scaleBoxFeedbackSwitch, scaleBoxFeedback;
    SoSFNode posXWallFeedbackSwitch, posXWallFeedback, posXRoundWallFeedback;
    SoSFNode posYWallFeedbackSwitch, posYWallFeedback, posYRoundWallFeedback;
    SoSFNode posZWallFeedbackSwitch, posZWallFeedback, posZRoundWallFeedback;
    SoSFNode negXWallFeedbackSwitch, negXWallFeedback, negXRoundWallFeedback;
    SoSFNode negYWallFeedbackSwitch, negYWallFeedback, negYRoundWallFeedback;
    SoSFNode negZWallFeedbackSwitch, negZWallFeedback, negZRoundWallFeedback;
    SoSFNode radialFeedbackSwitch, radialFeedback;
    SoSFNode circleFeedbackSep, circleFeedbackTransformSwitch, circleFeedbackAntiSquish,
        circleFeedbackTransform;
    SoSFNode xCircleFeedbackSwitch, xCircleFeedback;
    SoSFNode yCircleFeedbackSwitch, yCircleFeedback;
    SoSFNode zCircleFeedbackSwitch, zCircleFeedback;

    SoSFVec3f translation;
    SoSFVec3f scaleFactor;
    SoSFRotation rotation;
    SoSFFloat minDiscRotDot;

    SoTransformerDragger();
    static void initClass();

    State getCurrentState() const { return currentState; }
    // The pivot of rotation and scaling, in box space; the box centre until
    // the first rotation or scaling.
    SbVec3f getInteractiveCenterInBoxSpace() const { return interactiveCenter; }

    int isLocateHighlighting() const { return locateHighlighting; }
    // TRUE (1) lights the knobs under the pointer; any other value stops it.
    void setLocateHighlighting(int onOff);
    // Recomputes the knobs' anti-squish nodes under one notification.
    void unsquishKnobs();

    // Between box space and world space, through the dragger's matrices.
    SbVec3f getBoxPointInWorldSpace(const SbVec3f& pointOnUnitBox);
    SbVec3f getBoxDirInWorldSpace(const SbVec3f& dirOnUnitBox);
    SbVec3f getWorldPointInBoxSpace(const SbVec3f& pointInWorldSpace);
    // Viewport pixels, without the viewport's origin.
    SbVec2f getWorldPointInPixelSpace(const SbVec3f& thePoint);

    // Pixels within which two projected box axes count as colinear.
    static int getColinearThreshold() { return colinearThreshold; }
    static void setColinearThreshold(int newVal) { colinearThreshold = newVal; }

protected:
    ~SoTransformerDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;

    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void finishCB(void* data, SoDragger* dragger);
    static void metaKeyChangeCB(void* data, SoDragger* dragger);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

    void dragStart();
    void drag();
    void dragFinish();

    // Each value: 0 normal look, 1 active look, -1 hidden.
    void setAllPartSwitches(int scaleWhich, int rotateWhich, int translateWhich);
    void updateAntiSquishList();

    // Gesture direction: the allowed box axis (0, 1, 2) the locater has
    // moved along most, or -1.
    int getMouseGestureDirection(SbBool xAllowed, SbBool yAllowed, SbBool zAllowed);
    static int getIgnoreAxis(SbVec2f axis[3][2], SbBool xAllowed, SbBool yAllowed, SbBool zAllowed);
    static void makeMinorAxisPerpendicularIfColinear(SbVec2f origin, SbVec2f axisEnds[3][2],
                                                     int indexA, int indexB);
    static SbBool isColinear(SbVec2f a[2], SbVec2f b[2], int pixels);

private:
    void makeCatalog();
    void makeTranslaterCatalogParts();
    void makeRotaterCatalogParts();
    void makeScalerCatalogParts();
    void makeAxisFeedbackCatalogParts();
    void makeBoxFeedbackCatalogParts();
    void makeWallFeedbackCatalogParts();
    void makeRadialFeedbackCatalogParts();
    void makeCircleFeedbackCatalogParts();

    void setAllDefaultParts();

    State getStateFromPick();
    SbBool translateInit();
    SbBool scaleInit();
    SbBool rotateInit();
    void initSphereProjector();
    void initDiscProjector();
    void initCylinderProjector();
    SbBool translateDrag();
    SbBool scaleDrag();
    SbBool rotateDrag();
    SbBool rotateConstrainedDrag();
    SbBool rotateConstrainedDiscDrag();
    SbBool rotateConstrainedCylindricalDrag();
    SbBool getShouldRotateAsDisc();
    int getConstrainedRotationAxis();

    void setHighlights();
    void setFeedback();
    void setFeedbackForTranslate();
    void setFeedbackForScale();
    void setFeedbackForRotate();

    State currentState = INACTIVE;
    // The state a restart after a Shift or Ctrl change resumes; INACTIVE = none.
    State resumeState = INACTIVE;
    // Box axis of a constrained drag: -1 not chosen yet, 0 X, 1 Y, 2 Z.
    int constrainedAxis = -1;
    SbBool rotatesAsDisc = FALSE;
    SbPlaneProjector* planeProjector = nullptr;
    SbLineProjector* lineProjector = nullptr;
    SbSphereSectionProjector* sphereProjector = nullptr;
    SbCylinderPlaneProjector* cylinderProjector = nullptr;
    // World space.
    SbVec3f lastHitPoint{0.0f, 0.0f, 0.0f};
    SbMatrix rotationBaseMatrix = SbMatrix::identity();
    // World space.
    SbVec3f lastRotationPoint{0.0f, 0.0f, 0.0f};
    // Box space.
    SbVec3f interactiveCenter{0.0f, 0.0f, 0.0f};
    SbVec2f startLocaterNormalized{0.0f, 0.0f};
    SbBool altAtStart = FALSE;
    SbBool ctrlAtStart = FALSE;
    SbBool shiftAtStart = FALSE;
    SbBool constrained = FALSE;
    int locateHighlighting = TRUE;
    // The anti-squish nodes of the rotator and scale knob parts.
    SoNodeList knobAntiSquishList;
    SoFieldSensor* translationSensor = nullptr;
    SoFieldSensor* scaleFactorSensor = nullptr;
    SoFieldSensor* rotationSensor = nullptr;

    static int colinearThreshold;
};
