#pragma once
// A box from -1 to +1 with handles: six faces move it (in the face's plane,
// along its normal with Control, along one axis with Shift), six extruders
// scale one axis and eight corners scale uniformly (about the centre, or
// with Control about the opposite face or corner). `translation` and
// `scaleFactor` follow the motion matrix; the handle-box manip edits a
// transform through them.

#include <scenecore/SbVec3f.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFVec3f.h>

class SbLineProjector;
class SbPlaneProjector;
class SoFieldSensor;
class SoSensor;

class SoHandleBoxDragger : public SoDragger {
    SO_KIT_HEADER(SoHandleBoxDragger)

public:
    SoSFNode surroundScale;
    SoSFNode drawStyle;
    SoSFNode translator1Switch, translator1, translator1Active;
    SoSFNode translator2Switch, translator2, translator2Active;
    SoSFNode translator3Switch, translator3, translator3Active;
    SoSFNode translator4Switch, translator4, translator4Active;
    SoSFNode translator5Switch, translator5, translator5Active;
    SoSFNode translator6Switch, translator6, translator6Active;
    SoSFNode extruder1Switch, extruder1, extruder1Active;
    SoSFNode extruder2Switch, extruder2, extruder2Active;
    SoSFNode extruder3Switch, extruder3, extruder3Active;
    SoSFNode extruder4Switch, extruder4, extruder4Active;
    SoSFNode extruder5Switch, extruder5, extruder5Active;
    SoSFNode extruder6Switch, extruder6, extruder6Active;
    SoSFNode uniform1Switch, uniform1, uniform1Active;
    SoSFNode uniform2Switch, uniform2, uniform2Active;
    SoSFNode uniform3Switch, uniform3, uniform3Active;
    SoSFNode uniform4Switch, uniform4, uniform4Active;
    SoSFNode uniform5Switch, uniform5, uniform5Active;
    SoSFNode uniform6Switch, uniform6, uniform6Active;
    SoSFNode uniform7Switch, uniform7, uniform7Active;
    SoSFNode uniform8Switch, uniform8, uniform8Active;
    SoSFNode arrowTranslation;
    SoSFNode arrow1Switch, arrow1;
    SoSFNode arrow2Switch, arrow2;
    SoSFNode arrow3Switch, arrow3;
    SoSFNode arrow4Switch, arrow4;
    SoSFNode arrow5Switch, arrow5;
    SoSFNode arrow6Switch, arrow6;

    SoSFVec3f translation;
    SoSFVec3f scaleFactor;

    SoHandleBoxDragger();
    static void initClass();

protected:
    ~SoHandleBoxDragger() override;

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

    // Each handle switch shows its active form when onOff is TRUE, else its inactive one.
    void setAllPartsActive(SbBool onOff);

private:
    // Three contiguous groups: face scales, corner scales, face moves.
    enum DragState {
        DRAG_NONE,
        SCALE_FACE_PX,
        SCALE_FACE_PY,
        SCALE_FACE_PZ,
        SCALE_FACE_NX,
        SCALE_FACE_NY,
        SCALE_FACE_NZ,
        SCALE_CORNER_PPP,
        SCALE_CORNER_PPN,
        SCALE_CORNER_PNP,
        SCALE_CORNER_PNN,
        SCALE_CORNER_NPP,
        SCALE_CORNER_NPN,
        SCALE_CORNER_NNP,
        SCALE_CORNER_NNN,
        MOVE_FACE_PX,
        MOVE_FACE_PY,
        MOVE_FACE_PZ,
        MOVE_FACE_NX,
        MOVE_FACE_NY,
        MOVE_FACE_NZ
    };
    enum WhichAxis { AXIS_PX, AXIS_PY, AXIS_PZ, AXIS_NX, AXIS_NY, AXIS_NZ };

    // The space of "surroundScale", where the box spans -1 to +1.
    struct WorkSpace;
    WorkSpace workSpace();

    SbBool translateInit();
    SbBool faceScaleInit();
    SbBool uniformScaleInit();
    SbBool translateDrag();
    SbBool scaleDrag();
    void setHighlights();
    void setFeedbackArrows();
    void highlightAxisForScale(WhichAxis axis);
    SbVec3f scaleFixedPoint(const SbVec3f& start) const;

    SoFieldSensor* translationSensor;
    SoFieldSensor* scaleFactorSensor;
    DragState dragState = DRAG_NONE;
    int constrainedAxis = -1;
    SbPlaneProjector* planeProjector;
    SbLineProjector* lineProjector;
    DragState resumeState = DRAG_NONE;
    SbVec3f restartWorldPoint{0.0f, 0.0f, 0.0f};
    SbBool ctrlWasDown = FALSE;
    SbBool shiftWasDown = FALSE;
};
