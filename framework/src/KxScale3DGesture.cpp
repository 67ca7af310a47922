#include <framework/KxScale3DGesture.h>
#include <scenecore/JwScaleGesture.h>

// The world-editing types are registered first, so the parent is never bad
// however often either side initialises.
void KxScale3DGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwScaleGesture::initClass();
    classTypeId = SoType::createType(JwScaleGesture::getClassTypeId(), "KxScale3DGesture");
}

KxScale3DGesture::KxScale3DGesture(const SbMatrix& toWorld) : JwScaleGesture(toWorld) {
    initClass();
}

SbMatrix KxScale3DGesture::getLocalGestureMatrix() const {
    SbMatrix scale;
    scale.setScale(scaleAmount);
    return aboutPoint(scale, center);
}
