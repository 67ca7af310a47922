#include <framework/KxTranslateInLineGesture.h>

// The world-editing types are registered first, so the parent is never bad
// however often either side initialises.
void KxTranslateInLineGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwMotionGesture::initClass();
    classTypeId = SoType::createType(JwMotionGesture::getClassTypeId(), "KxTranslateInLineGesture");
}

KxTranslateInLineGesture::KxTranslateInLineGesture(const SbMatrix& toWorld, const SbLine& moveLine)
    : JwMotionGesture(toWorld), line(moveLine) {
    initClass();
}

SbMatrix KxTranslateInLineGesture::getLocalGestureMatrix() const {
    if (motionAmount == 0.0f) return SbMatrix::identity();
    SbMatrix move;
    move.setTranslate(line.getDirection() * motionAmount);
    return move;
}
