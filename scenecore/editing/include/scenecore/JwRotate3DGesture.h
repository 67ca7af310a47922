#pragma once
// A free turn about a centre of the working space; the spherical rotate
// draggers make it.

#include <scenecore/JwMotionGesture.h>

class JwRotate3DGesture : public JwMotionGesture {
public:
    JwRotate3DGesture(const SbMatrix& workingToWorld, const SbVec3f& center);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    SbMatrix getLocalGestureMatrix() const override;

    const SbVec3f& getCenter() const { return center; }
    void setCenter(const SbVec3f& newCenter) { center = newCenter; }
    const SbRotation& getMotionAmount() const { return motionAmount; }
    void setMotionAmount(const SbRotation& amount) { motionAmount = amount; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbVec3f center;
    SbRotation motionAmount = SbRotation::identity();
};
