#pragma once
// A square in the local xy plane (-1 to 1) that moves within its plane when
// dragged, with scale tabs on its rim: edge tabs scale one axis about the
// opposite edge, corner tabs both axes about the opposite corner, and a
// corner tab taken with Shift all three axes. The tabs keep 8 pixels on the
// screen: they are rebuilt at the render after `adjustScaleTabSize`.
// `translation` and `scaleFactor` follow the motion both ways.

#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFVec3f.h>

class SbLineProjector;
class SbMatrix;
class SbPlaneProjector;
class SoFieldSensor;
class SoGLRenderAction;
class SoSensor;

class SoTabPlaneDragger : public SoDragger {
    SO_KIT_HEADER(SoTabPlaneDragger)

public:
    SoSFNode planeSwitch;
    SoSFNode translator;
    SoSFNode scaleTabs;
    SoSFNode scaleTabMaterial;
    SoSFNode scaleTabHints;
    SoSFNode scaleTabMaterialBinding;
    SoSFNode scaleTabNormalBinding;
    SoSFNode scaleTabNormal;
    SoSFNode edgeScaleCoords;
    SoSFNode edgeScaleTab0, edgeScaleTab1, edgeScaleTab2, edgeScaleTab3;
    SoSFNode cornerScaleCoords;
    SoSFNode cornerScaleTab0, cornerScaleTab1, cornerScaleTab2, cornerScaleTab3;

    SoSFVec3f translation;
    SoSFVec3f scaleFactor;

    SoTabPlaneDragger();
    static void initClass();

    // The tabs are rebuilt at the next render.
    void adjustScaleTabSize();

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~SoTabPlaneDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;

    void dragStart();
    void drag();
    void dragFinish();

    void translateStart();
    void translateDrag();
    void edgeScaleStart();
    void edgeScaleDrag();
    void cornerScaleStart();
    void cornerScaleDrag();
    void scaleUniformStart();
    void scaleUniformDrag();

    void reallyAdjustScaleTabSize(SoGLRenderAction* action);
    // Pixels covered by the local spans -1..1 on x and on y, through the
    // local-to-device matrix `matrix` into a window of `windowSize`.
    void getXYScreenLengths(SbVec2f& lengths, const SbMatrix& matrix, const SbVec2s& windowSize);

    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void finishCB(void* data, SoDragger* dragger);
    static void metaKeyChangeCB(void* data, SoDragger* dragger);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    enum DragMode {
        MODE_IDLE = 0,
        MODE_TRANSLATE = 1,
        MODE_EDGE_SCALE = 2,
        MODE_CORNER_SCALE = 3,
        MODE_UNIFORM_SCALE = 4,
    };

    // Projects the pointer, remembers the hit in world space; local answer.
    SbVec3f projectStep(SbLineProjector* projector);
    SbVec3f projectStep(SbPlaneProjector* projector);
    // Both tab groups' points: inner edges at a and b, edge tabs hx and hy
    // to each side of the axis.
    void setTabPoints(float a, float b, float hx, float hy);

    SbLineProjector* lineProjector;
    SbPlaneProjector* planeProjector;
    SoFieldSensor* translationSensor;
    SoFieldSensor* scaleFactorSensor;
    SbVec3f lastWorldHitPoint{0.0f, 0.0f, 0.0f};
    int pickedTab = 0;
    SbBool shiftAtStart = FALSE;
    DragMode dragMode = MODE_IDLE;
    DragMode resumeMode = MODE_IDLE;
    int lockedAxis = -1;
    SbVec3f fixedPoint{0.0f, 0.0f, 0.0f};
    SbBool tabsStale = FALSE;
};
