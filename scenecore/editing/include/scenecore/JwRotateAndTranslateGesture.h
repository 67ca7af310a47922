#pragma once
// A turn about a centre followed by a move, in one step; placement
// draggers that both orient and carry the selection make it.

#include <scenecore/JwMotionGesture.h>

class JwRotateAndTranslateGesture : public JwMotionGesture {
public:
    JwRotateAndTranslateGesture(const SbMatrix& workingToWorld, const SbVec3f& center);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    SbMatrix getLocalGestureMatrix() const override;

    const SbVec3f& getCenter() const { return center; }
    void setCenter(const SbVec3f& newCenter) { center = newCenter; }
    const SbRotation& getRotationAmount() const { return rotationAmount; }
    void setRotationAmount(const SbRotation& amount) { rotationAmount = amount; }
    const SbVec3f& getTranslationAmount() const { return translationAmount; }
    void setTranslationAmount(const SbVec3f& amount) { translationAmount = amount; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbVec3f center;
    SbRotation rotationAmount = SbRotation::identity();
    SbVec3f translationAmount{0.0f, 0.0f, 0.0f};
};
