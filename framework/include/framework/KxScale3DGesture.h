#pragma once
// A scaling by three independent factors about a fixed point. The base's
// single amount stays 1; the factors are carried here.

#include <scenecore/JwScaleGesture.h>
#include <scenecore/SbVec3f.h>

class KxScale3DGesture : public JwScaleGesture {
public:
    explicit KxScale3DGesture(const SbMatrix& workingToWorld);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    // T(-center) * S(factors) * T(center), so the centre stays fixed.
    SbMatrix getLocalGestureMatrix() const override;

    const SbVec3f& getScaleAmount() const { return scaleAmount; }
    void setScaleAmount(const SbVec3f& factors) { scaleAmount = factors; }
    SbVec3f getCenter() const override { return center; }
    void setCenter(SbVec3f newCenter) override { center = newCenter; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbVec3f scaleAmount{1.0f, 1.0f, 1.0f};
    SbVec3f center{0.0f, 0.0f, 0.0f};
};
