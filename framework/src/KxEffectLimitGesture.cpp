#include <framework/KxEffectLimitGesture.h>

// The world-editing types are registered first, so the parent is never bad
// however often either side initialises.
void KxEffectLimitGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwMotionGesture::initClass();
    classTypeId = SoType::createType(JwMotionGesture::getClassTypeId(), "KxEffectLimitGesture");
}

KxEffectLimitGesture::KxEffectLimitGesture(const SbMatrix& toWorld) : JwMotionGesture(toWorld) {
    initClass();
}
