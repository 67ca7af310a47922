#include <framework/KxTranslatePixelsInPlaneGesture.h>

// The world-editing types are registered first, so the parent is never bad
// however often either side initialises.
void KxTranslatePixelsInPlaneGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwMotionGesture::initClass();
    classTypeId =
        SoType::createType(JwMotionGesture::getClassTypeId(), "KxTranslatePixelsInPlaneGesture");
}

KxTranslatePixelsInPlaneGesture::KxTranslatePixelsInPlaneGesture(const SbVec3f& origin,
                                                                 const SbVec3f& normal,
                                                                 const SbViewVolume& volume)
    : JwMotionGesture(SbMatrix::identity()),
      planeOrigin(origin),
      planeNormal(normal),
      viewVolume(volume) {
    initClass();
}
