#pragma once
// A toolkit picked point seen from the view that picked it: measures
// distances on screen in pixels and chooses the snap candidate nearest to
// the pointer. The editor's snapping and the geometry's tangent frames use
// it; it is held by value and does not own the picked point.

#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>

class SoDetail;
class SoPickedPoint;

class ZvPickedPoint {
public:
    enum CompareBy : int { BY_SCREEN_DISTANCE = 0, BY_OBJECT_DISTANCE = 1 };

    ZvPickedPoint(SoPickedPoint* pickedPoint, const SbViewportRegion& region,
                  const SbViewVolume& volume);

    SoPickedPoint* getPickedPoint() const { return pickedPoint; }
    const SbViewportRegion& getViewportRegion() const { return viewportRegion; }
    const SbViewVolume& getViewVolume() const { return viewVolume; }
    const SbMatrix& getObjectToWorld() const { return objectToWorld; }
    const SbMatrix& getWorldToObject() const { return worldToObject; }
    // The detail of the path's tail node.
    const SoDetail* getDetail() const;
    SbVec3f getWorldPoint() const;
    SbVec3f getWorldNormal() const;
    SbVec3f getObjectPoint() const;
    SbVec3f getObjectNormal() const;

    // Pixels between two object-space points on screen.
    float screenDistPtToPt(const SbVec3f& a, const SbVec3f& b) const;
    // Pixels from p to the nearest point of segment a-b, which goes to `nearest`.
    float screenDistToPtOnSegment(const SbVec3f& p, const SbVec3f& a, const SbVec3f& b,
                                  SbVec3f& nearest) const;
    // The candidate nearest to p within `tolerance` pixels, or -1.
    int getClosestSnapPoint(const SbVec3f& p, const int count, const SbVec3f* points,
                            const CompareBy compare, int tolerance) const;
    // The segment nearest to p within `tolerance` pixels, or -1; its point
    // nearest to p goes to `snapped`.
    int getSnapPointOnClosestLine(const SbVec3f& p, const int count, const SbVec3f* starts,
                                  const SbVec3f* ends, const CompareBy compare, SbVec3f& snapped,
                                  int tolerance) const;

private:
    SbVec3f toWorld(const SbVec3f& p) const;

    SoPickedPoint* pickedPoint;
    SbViewportRegion viewportRegion;
    SbViewVolume viewVolume;
    SbMatrix objectToWorld;
    SbMatrix worldToObject;
};
