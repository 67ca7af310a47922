#include <framework/KxTranslateCenterGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>

// The world-editing types are registered first, so the parent is never bad
// however often either side initialises.
void KxTranslateCenterGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwTranslateInPlaneGesture::initClass();
    classTypeId =
        SoType::createType(JwTranslateInPlaneGesture::getClassTypeId(), "KxTranslateCenterGesture");
}

KxTranslateCenterGesture::KxTranslateCenterGesture(const SbMatrix& toWorld,
                                                   const SbPlane& movePlane)
    : JwTranslateInPlaneGesture(toWorld, movePlane) {
    initClass();
}
