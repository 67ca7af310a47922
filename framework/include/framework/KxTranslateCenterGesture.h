#pragma once
// A move of the centre of the move/rotate/scale dragger within a plane; the
// in-plane translation of its base carries the motion.

#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbVec3f.h>

class KxTranslateCenterGesture : public JwTranslateInPlaneGesture {
public:
    KxTranslateCenterGesture(const SbMatrix& workingToWorld, const SbPlane& plane);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    SbVec3f getCenter() const { return center; }
    void setCenter(const SbVec3f& newCenter) { center = newCenter; }
    SbVec3f getOldCenter() const { return oldCenter; }
    void setOldCenter(const SbVec3f& old) { oldCenter = old; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbVec3f center{0.0f, 0.0f, 0.0f};
    SbVec3f oldCenter{0.0f, 0.0f, 0.0f};
};
