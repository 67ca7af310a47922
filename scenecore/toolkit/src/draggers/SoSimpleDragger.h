#pragma once
// Pieces the nine simple draggers share: their default parts and switches,
// their built-in scenes, and the copy of one motion component into the
// dragger's own field.

#include <cstddef>

#include <scenecore/SoDragger.h>
#include <scenecore/SoFieldSensor.h>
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

}  // namespace simpledragger
