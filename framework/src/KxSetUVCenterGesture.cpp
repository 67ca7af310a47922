#include <framework/KxSetUVCenterGesture.h>

// The world-editing types are registered first, so the parent is never bad
// however often either side initialises.
void KxSetUVCenterGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwMotionGesture::initClass();
    classTypeId = SoType::createType(JwMotionGesture::getClassTypeId(), "KxSetUVCenterGesture");
}

KxSetUVCenterGesture::KxSetUVCenterGesture(const SbMatrix& toWorld) : JwMotionGesture(toWorld) {
    initClass();
}
