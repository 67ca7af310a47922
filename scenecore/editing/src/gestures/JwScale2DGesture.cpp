#include <scenecore/JwScale2DGesture.h>

void JwScale2DGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwScaleGesture::initClass();
    classTypeId = SoType::createType(JwScaleGesture::getClassTypeId(), "JwScale2DGesture");
}

JwScale2DGesture::JwScale2DGesture(const SbMatrix& toWorld, const SbLine& scaleAxis)
    : JwScaleGesture(toWorld), axis(scaleAxis) {
    initClass();
}

void JwScale2DGesture::setCenter(SbVec3f center) {
    axis = SbLine(center, center + axis.getDirection());
}

SbMatrix JwScale2DGesture::getLocalGestureMatrix() const {
    const float a = getMotionAmount();
    if (a == 1.0f) return SbMatrix::identity();
    return scaleAlong(axis.getDirection(), SbVec3f(1.0f, a, a), axis.getPosition());
}
