#include <scenecore/JwRotate1DGesture.h>

void JwRotate1DGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwMotionGesture::initClass();
    classTypeId = SoType::createType(JwMotionGesture::getClassTypeId(), "JwRotate1DGesture");
}

JwRotate1DGesture::JwRotate1DGesture(const SbMatrix& toWorld, const SbLine& turnAxis)
    : JwMotionGesture(toWorld), axis(turnAxis) {
    initClass();
}

SbMatrix JwRotate1DGesture::getLocalGestureMatrix() const {
    if (motionAmount == 0.0f) return SbMatrix::identity();
    SbMatrix turn;
    turn.setRotate(SbRotation(axis.getDirection(), motionAmount));
    return aboutPoint(turn, axis.getPosition());
}
