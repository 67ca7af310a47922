#pragma once
// A move in a plane by a displacement on the screen (normalized view
// coordinates); the receiver projects it through the view volume, so the
// local matrix is the identity.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewVolume.h>

class KxTranslatePixelsInPlaneGesture : public JwMotionGesture {
public:
    KxTranslatePixelsInPlaneGesture(const SbVec3f& planeOrigin, const SbVec3f& planeNormal,
                                    const SbViewVolume& viewVolume);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    SbMatrix getLocalGestureMatrix() const override { return SbMatrix::identity(); }

    const SbVec2f& getMotionAmount() const { return motionAmount; }
    void setMotionAmount(const SbVec2f& amount) { motionAmount = amount; }
    const SbVec3f& getPlaneOrigin() const { return planeOrigin; }
    void setPlaneOrigin(const SbVec3f& origin) { planeOrigin = origin; }
    const SbVec3f& getPlaneNormal() const { return planeNormal; }
    void setPlaneNormal(const SbVec3f& normal) { planeNormal = normal; }
    const SbViewVolume& getViewVolume() const { return viewVolume; }
    void setViewVolume(const SbViewVolume& volume) { viewVolume = volume; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbVec2f motionAmount{0.0f, 0.0f};
    SbVec3f planeOrigin;
    SbVec3f planeNormal;
    SbViewVolume viewVolume;
};
