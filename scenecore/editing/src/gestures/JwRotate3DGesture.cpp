#include <scenecore/JwRotate3DGesture.h>

void JwRotate3DGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwMotionGesture::initClass();
    classTypeId = SoType::createType(JwMotionGesture::getClassTypeId(), "JwRotate3DGesture");
}

JwRotate3DGesture::JwRotate3DGesture(const SbMatrix& toWorld, const SbVec3f& turnCenter)
    : JwMotionGesture(toWorld), center(turnCenter) {
    initClass();
}

SbMatrix JwRotate3DGesture::getLocalGestureMatrix() const {
    if (motionAmount == SbRotation::identity()) return SbMatrix::identity();
    SbMatrix turn;
    turn.setRotate(motionAmount);
    return aboutPoint(turn, center);
}
