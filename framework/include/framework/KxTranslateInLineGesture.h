#pragma once
// A move along a line with the apparent size optionally kept; unlike the
// world-editing line move it is no kind of that gesture, so receivers that
// test for the latter leave it alone.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbVec3f.h>

class KxTranslateInLineGesture : public JwMotionGesture {
public:
    KxTranslateInLineGesture(const SbMatrix& workingToWorld, const SbLine& line);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    // T(amount * direction); exactly the identity for amount 0.
    SbMatrix getLocalGestureMatrix() const override;

    const SbLine& getLine() const { return line; }
    void setLine(const SbLine& newLine) { line = newLine; }
    float getMotionAmount() const { return motionAmount; }
    void setMotionAmount(float amount) { motionAmount = amount; }
    const SbVec3f& getViewPoint() const { return viewPoint; }
    void setViewPoint(const SbVec3f& point) { viewPoint = point; }
    bool getScaleCompensation() const { return scaleCompensation; }
    void setScaleCompensation(bool on) { scaleCompensation = on; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbLine line;
    float motionAmount = 0.0f;
    SbVec3f viewPoint{0.0f, 0.0f, 0.0f};
    bool scaleCompensation = false;
};
