#pragma once
// Pieces the nine simple draggers share: their default parts and switches,
// their built-in scenes, and the copy of one motion component into the
// dragger's own field.

#include <cstddef>
#include <cstdint>

#include <scenecore/SoDragger.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>

// The built-in scene of that file name (embedded at build time), or null.
const char* draggerGeometry(const char* fileName, size_t* size);

namespace simpledragger {

// Sets the main part, its active part and the two feedback parts to the
// default nodes "<prefix><Main>", "<prefix><Main>Active", "<prefix>Feedback",
// "<prefix>FeedbackActive", then shows the inactive children.
void setDefaultParts(SoInteractionKit* kit, const char* mainPart, const char* prefix);

// Shows child `which` of the main switch and of "feedbackSwitch".
void setSwitches(SoInteractionKit* kit, const char* mainPart, int which);

enum class Component { TRANSLATION, ROTATION, SCALE_FACTOR };

// The component of the motion matrix, written into the field only when it
// differs; the sensor is off meanwhile so the write does not come back, and
// stays off when connections were taken down.
void copyMotionToField(SoDragger* dragger, SoFieldSensor* sensor, SoSFVec3f& field,
                       Component component);
void copyMotionToField(SoDragger* dragger, SoFieldSensor* sensor, SoSFRotation& field);

// The side of its surface a sphere or cylinder projector answers: as the
// setting says, or with USE_PICK the side the starting point lies on.
template <typename Projector>
void setProjectorFront(Projector* projector, SoDragger::ProjectorFrontSetting setting,
                       const SbVec3f& startPoint) {
    if (setting == SoDragger::FRONT)
        projector->setFront(TRUE);
    else if (setting == SoDragger::BACK)
        projector->setFront(FALSE);
    else
        projector->setFront(projector->isPointInFront(startPoint));
}

// New to old signed length: 1 for lengths under 0.0001, never below the minimum scale.
float scaleRatio(float newLength, float oldLength);

// Key codes of left/right Shift and left/right Control.
enum ModifierKey : int32_t { LEFT_SHIFT = 0xFFE1, RIGHT_SHIFT, LEFT_CONTROL, RIGHT_CONTROL };
inline bool isShiftKey(int32_t key) { return key == LEFT_SHIFT || key == RIGHT_SHIFT; }
inline bool isControlKey(int32_t key) { return key == LEFT_CONTROL || key == RIGHT_CONTROL; }

// The key of a press or release that reaches the dragger while it grabs the
// events; 0 for any other event.
int32_t grabbedKeyChange(SoDragger* dragger);

// Finishes the drag under way and starts it again at `point`, so changed
// modifier keys apply without a jump. `resume` runs between the finish and the
// new start (the finish clears what the new start is to resume).
template <typename Resume>
void restartDrag(SoDragger* dragger, const SbVec3f& point, Resume resume) {
    SoHandleEventAction* action = dragger->getHandleEventAction();
    action->setGrabber(nullptr);
    resume();
    dragger->setStartingPoint(point);
    action->setGrabber(dragger);
    action->setHandled();
}
inline void restartDrag(SoDragger* dragger, const SbVec3f& point) {
    restartDrag(dragger, point, [] {});
}

}  // namespace simpledragger
