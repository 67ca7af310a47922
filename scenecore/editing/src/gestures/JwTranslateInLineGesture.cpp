#include <scenecore/JwTranslateInLineGesture.h>

void JwTranslateInLineGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwMotionGesture::initClass();
    classTypeId = SoType::createType(JwMotionGesture::getClassTypeId(), "JwTranslateInLineGesture");
}

JwTranslateInLineGesture::JwTranslateInLineGesture(const SbMatrix& toWorld, const SbLine& moveLine)
    : JwMotionGesture(toWorld), line(moveLine) {
    initClass();
}

SbMatrix JwTranslateInLineGesture::getLocalGestureMatrix() const {
    SbMatrix result = SbMatrix::identity();
    if (motionAmount != 0.0f) result.setTranslate(line.getDirection() * motionAmount);
    return result;
}
