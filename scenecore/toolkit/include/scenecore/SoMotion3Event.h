/*
 * Carries one translation and one rotation as plain values, which stand for no motion until they
 * are set.
 */
#pragma once
// A 3D input device moved: a translation and a rotation.

#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoEvent.h>

class SoMotion3Event : public SoEvent {
    SO_EVENT_HEADER(SoMotion3Event, SoEvent, "Motion3Event")

    void setTranslation(const SbVec3f& t) { translation = t; }
    const SbVec3f& getTranslation() const { return translation; }
    void setRotation(const SbRotation& r) { rotation = r; }
    const SbRotation& getRotation() const { return rotation; }

private:
    SbVec3f translation{0.0f, 0.0f, 0.0f};
    // An angle of 0 about any axis is the identity; x merely supplies a valid axis.
    SbRotation rotation{SbVec3f(1.0f, 0.0f, 0.0f), 0.0f};
};
