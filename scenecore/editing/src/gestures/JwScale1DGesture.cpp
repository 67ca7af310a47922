#include <scenecore/JwScale1DGesture.h>

void JwScale1DGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwScaleGesture::initClass();
    classTypeId = SoType::createType(JwScaleGesture::getClassTypeId(), "JwScale1DGesture");
}

JwScale1DGesture::JwScale1DGesture(const SbMatrix& toWorld, const SbLine& scaleAxis)
    : JwScaleGesture(toWorld), axis(scaleAxis) {
    initClass();
}

void JwScale1DGesture::setCenter(SbVec3f center) {
    axis = SbLine(center, center + axis.getDirection());
}

SbMatrix JwScale1DGesture::getLocalGestureMatrix() const {
    const float a = getMotionAmount();
    if (a == 1.0f) return SbMatrix::identity();
    return scaleAlong(axis.getDirection(), SbVec3f(a, 1.0f, 1.0f), axis.getPosition());
}
