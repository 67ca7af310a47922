#include <scenecore/JwScaleUniformGesture.h>

void JwScaleUniformGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwScaleGesture::initClass();
    classTypeId = SoType::createType(JwScaleGesture::getClassTypeId(), "JwScaleUniformGesture");
}

JwScaleUniformGesture::JwScaleUniformGesture(const SbMatrix& toWorld, const SbVec3f& scaleCenter)
    : JwScaleGesture(toWorld), center(scaleCenter) {
    initClass();
}

SbMatrix JwScaleUniformGesture::getLocalGestureMatrix() const {
    const float a = getMotionAmount();
    if (a == 1.0f) return SbMatrix::identity();
    SbMatrix scale;
    scale.setScale(a);
    return aboutPoint(scale, center);
}
