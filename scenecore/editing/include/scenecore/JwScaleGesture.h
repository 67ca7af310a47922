#pragma once
// A scaling of the working space by one factor about a centre; the 1D, 2D
// and uniform scale gestures say which directions the factor stretches.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/SbLine.h>

class JwScaleGesture : public JwMotionGesture {
public:
    explicit JwScaleGesture(const SbMatrix& workingToWorld);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }

    virtual SbVec3f getCenter() const = 0;
    virtual void setCenter(SbVec3f center) = 0;
    float getMotionAmount() const { return motionAmount; }
    void setMotionAmount(float amount) { motionAmount = amount; }

protected:
    // The scale by `factors` (x, y, z) in a frame whose x axis lies along
    // `direction`, about `center`. The exact unit axes need no frame turn.
    static SbMatrix scaleAlong(const SbVec3f& direction, const SbVec3f& factors,
                               const SbVec3f& center);

private:
    static inline SoType classTypeId = SoType::badType();
    float motionAmount = 1.0f;
};
