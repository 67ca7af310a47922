#pragma once
// A move within one plane of the working space by a translation vector;
// the plane translate draggers make it.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/SbPlane.h>

class JwTranslateInPlaneGesture : public JwMotionGesture {
public:
    JwTranslateInPlaneGesture(const SbMatrix& workingToWorld, const SbPlane& plane);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    SbMatrix getLocalGestureMatrix() const override;

    const SbPlane& getPlane() const { return plane; }
    void setPlane(const SbPlane& newPlane) { plane = newPlane; }
    const SbVec3f& getMotionAmount() const { return motionAmount; }
    void setMotionAmount(const SbVec3f& amount) { motionAmount = amount; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbPlane plane;
    SbVec3f motionAmount{0.0f, 0.0f, 0.0f};
};
