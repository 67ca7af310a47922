#include <scenecore/JwRotateAndTranslateGesture.h>

void JwRotateAndTranslateGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwMotionGesture::initClass();
    classTypeId =
        SoType::createType(JwMotionGesture::getClassTypeId(), "JwRotateAndTranslateGesture");
}

JwRotateAndTranslateGesture::JwRotateAndTranslateGesture(const SbMatrix& toWorld,
                                                         const SbVec3f& turnCenter)
    : JwMotionGesture(toWorld), center(turnCenter) {
    initClass();
}

SbMatrix JwRotateAndTranslateGesture::getLocalGestureMatrix() const {
    SbMatrix result = SbMatrix::identity();
    if (rotationAmount != SbRotation::identity()) {
        SbMatrix turn;
        turn.setRotate(rotationAmount);
        result = aboutPoint(turn, center);
    }
    if (translationAmount != SbVec3f(0.0f, 0.0f, 0.0f)) {
        SbMatrix move;
        move.setTranslate(translationAmount);
        result = result * move;
    }
    return result;
}
