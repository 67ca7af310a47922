#pragma once
// A drag of one limit marker of an effect's tri-skewer; the effect reads the
// axis and amounts, and the local matrix is whatever its creator stored.

#include <scenecore/JwMotionGesture.h>

class KxEffectLimitGesture : public JwMotionGesture {
public:
    explicit KxEffectLimitGesture(const SbMatrix& workingToWorld);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    SbMatrix getLocalGestureMatrix() const override { return localGestureMatrix; }

    // The dragger's pick part of the dragged limit; -1 for none.
    virtual void setLimitAxis(int32_t axis) { limitAxis = axis; }
    virtual int32_t getLimitAxis() const { return limitAxis; }
    virtual void setLimitAmount(float amount) { limitAmount = amount; }
    virtual float getLimitAmount() const { return limitAmount; }
    virtual void setStartLimitAmount(float amount) { startLimitAmount = amount; }
    virtual float getStartLimitAmount() const { return startLimitAmount; }
    virtual void setRelative(bool on) { relative = on; }
    virtual bool getRelative() const { return relative; }
    virtual void setLocalGestureMatrix(const SbMatrix& matrix) { localGestureMatrix = matrix; }

private:
    static inline SoType classTypeId = SoType::badType();
    int32_t limitAxis = -1;
    float limitAmount = 0.0f;
    float startLimitAmount = 0.0f;
    bool relative = false;
    SbMatrix localGestureMatrix = SbMatrix::identity();
};
