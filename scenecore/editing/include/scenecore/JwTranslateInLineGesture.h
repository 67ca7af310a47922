#pragma once
// A move along one line of the working space by a signed distance;
// the translate draggers and the arrow-key nudges make it.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/SbLine.h>

class JwTranslateInLineGesture : public JwMotionGesture {
public:
    JwTranslateInLineGesture(const SbMatrix& workingToWorld, const SbLine& line);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    SbMatrix getLocalGestureMatrix() const override;

    const SbLine& getLine() const { return line; }
    void setLine(const SbLine& newLine) { line = newLine; }
    float getMotionAmount() const { return motionAmount; }
    void setMotionAmount(float amount) { motionAmount = amount; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbLine line;
    float motionAmount = 0.0f;
};
