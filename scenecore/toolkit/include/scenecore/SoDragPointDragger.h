#pragma once
// Moves a point freely in 3D with six simple translators: a line along each
// local axis and a plane across each pair, one line with the plane
// perpendicular to it shown at a time; Control cycles the shown set, even
// mid-drag. Feedback lines and a plane stay put in a limit box that jumps
// ahead when the point nears a face. `translation` follows the drags.

#include <scenecore/SbBox3f.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoHandleEventAction;
class SoSensor;

class SoDragPointDragger : public SoDragger {
    SO_KIT_HEADER(SoDragPointDragger)

public:
    SoSFNode noRotSep;
    SoSFNode xTranslatorSwitch;
    SoSFNode xTranslator;
    SoSFNode xyTranslatorSwitch;
    SoSFNode xyTranslator;
    SoSFNode rotXSep;
    SoSFNode rotX;
    SoSFNode xzTranslatorSwitch;
    SoSFNode xzTranslator;
    SoSFNode rotYSep;
    SoSFNode rotY;
    SoSFNode zTranslatorSwitch;
    SoSFNode zTranslator;
    SoSFNode yzTranslatorSwitch;
    SoSFNode yzTranslator;
    SoSFNode rotZSep;
    SoSFNode rotZ;
    SoSFNode yTranslatorSwitch;
    SoSFNode yTranslator;
    SoSFNode xFeedbackSwitch;
    SoSFNode xFeedbackSep;
    SoSFNode xFeedbackTranslation;
    SoSFNode xFeedback;
    SoSFNode yFeedbackSwitch;
    SoSFNode yFeedbackSep;
    SoSFNode yFeedbackTranslation;
    SoSFNode yFeedback;
    SoSFNode zFeedbackSwitch;
    SoSFNode zFeedbackSep;
    SoSFNode zFeedbackTranslation;
    SoSFNode zFeedback;
    SoSFNode planeFeedbackSep;
    SoSFNode planeFeedbackTranslation;
    SoSFNode planeFeedbackSwitch;
    SoSFNode yzFeedback;
    SoSFNode xzFeedback;
    SoSFNode xyFeedback;

    SoSFVec3f translation;

    SoDragPointDragger();
    static void initClass();

    // A fraction of the limit box's edge; no range check.
    void setJumpLimit(float limit) { jumpLimit = limit; }
    float getJumpLimit() const { return jumpLimit; }

    // Shows the next line and plane: y/xz, then z/xy, then x/yz.
    void showNextDraggerSet();

protected:
    ~SoDragPointDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;

    void dragStart();
    void drag();
    void dragFinish();

    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void finishCB(void* data, SoDragger* dragger);
    static void metaKeyChangeCB(void* data, SoDragger* dragger);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    SoDragger* translatorPart(const char* name);
    // Whether a Control press is meant for this dragger.
    bool isConcernedBy(SoHandleEventAction* action);
    // Moves a running drag to the matching translator of the set now shown.
    void handOverDrag(SoHandleEventAction* action);
    void setFeedbackGeometry();
    void updateLimitBoxAndFeedback();
    void checkBoxLimits();

    SoFieldSensor* fieldSensor = nullptr;
    SoDragger* currentDragger = nullptr;
    SbVec3f startLocalHitPt{0.0f, 0.0f, 0.0f};
    SbBool shftDown = FALSE;
    SbBox3f limitBox;
    float jumpLimit = 0.1f;
    SoNode* oldXAxisNode = nullptr;
    SoNode* oldYAxisNode = nullptr;
    SoNode* oldZAxisNode = nullptr;
};
