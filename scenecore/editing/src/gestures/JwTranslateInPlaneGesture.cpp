#include <scenecore/JwTranslateInPlaneGesture.h>

void JwTranslateInPlaneGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwMotionGesture::initClass();
    classTypeId =
        SoType::createType(JwMotionGesture::getClassTypeId(), "JwTranslateInPlaneGesture");
}

JwTranslateInPlaneGesture::JwTranslateInPlaneGesture(const SbMatrix& toWorld,
                                                     const SbPlane& movePlane)
    : JwMotionGesture(toWorld), plane(movePlane) {
    initClass();
}

SbMatrix JwTranslateInPlaneGesture::getLocalGestureMatrix() const {
    SbMatrix result = SbMatrix::identity();
    if (motionAmount != SbVec3f(0.0f, 0.0f, 0.0f)) result.setTranslate(motionAmount);
    return result;
}
