#pragma once
// A turn about one axis line of the working space by an angle in radians;
// the disc and cylinder rotate draggers make it.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/SbLine.h>

class JwRotate1DGesture : public JwMotionGesture {
public:
    JwRotate1DGesture(const SbMatrix& workingToWorld, const SbLine& axis);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    SbMatrix getLocalGestureMatrix() const override;

    const SbLine& getAxis() const { return axis; }
    void setAxis(const SbLine& newAxis) { axis = newAxis; }
    float getMotionAmount() const { return motionAmount; }
    void setMotionAmount(float amount) { motionAmount = amount; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbLine axis;
    float motionAmount = 0.0f;
};
