#pragma once
// A move of the selection along the line from the eye through it, with its
// apparent size kept when asked; the receiving transform object evaluates
// the amount itself, so the local matrix is the identity.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/SbVec3f.h>

class KxTranslateLineOfSightGesture : public JwMotionGesture {
public:
    KxTranslateLineOfSightGesture(const SbMatrix& workingToWorld, const SbVec3f& viewPoint);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    SbMatrix getLocalGestureMatrix() const override { return SbMatrix::identity(); }

    float getMotionAmount() const { return motionAmount; }
    void setMotionAmount(float amount) { motionAmount = amount; }
    const SbVec3f& getViewPoint() const { return viewPoint; }
    void setViewPoint(const SbVec3f& point) { viewPoint = point; }
    bool getScaleCompensation() const { return scaleCompensation; }
    void setScaleCompensation(bool on) { scaleCompensation = on; }

private:
    static inline SoType classTypeId = SoType::badType();
    float motionAmount = 0.0f;
    SbVec3f viewPoint;
    bool scaleCompensation = false;
};
