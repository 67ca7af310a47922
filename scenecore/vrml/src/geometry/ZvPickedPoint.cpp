#include <scenecore/SoPickedPoint.h>
#include <scenecore/ZvPickedPoint.h>

ZvPickedPoint::ZvPickedPoint(SoPickedPoint* pp, const SbViewportRegion& region,
                             const SbViewVolume& volume)
    : pickedPoint(pp), viewportRegion(region), viewVolume(volume) {
    objectToWorld = pp != nullptr ? pp->getObjectToWorld() : SbMatrix::identity();
    worldToObject = pp != nullptr ? pp->getWorldToObject() : SbMatrix::identity();
}

const SoDetail* ZvPickedPoint::getDetail() const { return nullptr; }
SbVec3f ZvPickedPoint::getWorldPoint() const { return SbVec3f(0, 0, 0); }
SbVec3f ZvPickedPoint::getWorldNormal() const { return SbVec3f(0, 0, 0); }
SbVec3f ZvPickedPoint::getObjectPoint() const { return SbVec3f(0, 0, 0); }
SbVec3f ZvPickedPoint::getObjectNormal() const { return SbVec3f(0, 0, 0); }
SbVec3f ZvPickedPoint::toWorld(const SbVec3f& p) const { return p; }
float ZvPickedPoint::screenDistPtToPt(const SbVec3f&, const SbVec3f&) const { return 0.0f; }
float ZvPickedPoint::screenDistToPtOnSegment(const SbVec3f&, const SbVec3f&, const SbVec3f&,
                                             SbVec3f&) const {
    return 0.0f;
}
int ZvPickedPoint::getClosestSnapPoint(const SbVec3f&, const int, const SbVec3f*, const CompareBy,
                                       int) const {
    return -1;
}
int ZvPickedPoint::getSnapPointOnClosestLine(const SbVec3f&, const int, const SbVec3f*,
                                             const SbVec3f*, const CompareBy, SbVec3f&,
                                             int) const {
    return -1;
}
