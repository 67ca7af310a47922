#include <framework/KxTranslateLineOfSightGesture.h>

// The world-editing types are registered first, so the parent is never bad
// however often either side initialises.
void KxTranslateLineOfSightGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwMotionGesture::initClass();
    classTypeId =
        SoType::createType(JwMotionGesture::getClassTypeId(), "KxTranslateLineOfSightGesture");
}

KxTranslateLineOfSightGesture::KxTranslateLineOfSightGesture(const SbMatrix& toWorld,
                                                             const SbVec3f& eye)
    : JwMotionGesture(toWorld), viewPoint(eye) {
    initClass();
}
