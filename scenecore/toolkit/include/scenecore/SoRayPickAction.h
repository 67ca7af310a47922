#pragma once
// Action that picks along a ray: through a point of the viewport (the
// camera in the graph turns it into a thin pick volume with the pick
// radius) or given in world space. Shapes ask it to bring the ray into
// their object space, test their triangles, segments and points against
// it, and record hits, which it keeps nearest first (or only the nearest).

#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoPickedPointList.h>

class SbBox3f;
class SoPickedPoint;

class SoRayPickAction : public SoPickAction {
    SO_ACTION_HEADER(SoRayPickAction)
    static void initClass();

    explicit SoRayPickAction(const SbViewportRegion& region);
    ~SoRayPickAction() override;

    // Pick through a window pixel, or a point given as fractions of the viewport.
    void setPoint(const SbVec2s& pixel);
    void setNormalizedPoint(const SbVec2f& normPoint);
    // Half the side of the pick square, in pixels.
    void setRadius(float radiusInPixels);
    float getRadius() const { return radius; }
    // A ray in world space; a negative distance clips nothing on that side.
    void setRay(const SbVec3f& start, const SbVec3f& direction, float nearDistance = -1.0f,
                float farDistance = -1.0f);
    void setPickAll(SbBool flag) { pickAll = flag; }
    SbBool isPickAll() const { return pickAll; }

    // The hits of the last apply, nearest first.
    const SoPickedPointList& getPickedPointList() const { return pickedPoints; }
    // Null when there are not that many hits.
    SoPickedPoint* getPickedPoint(int index = 0) const { return pickedPoints[index]; }

    // For cameras, once the view volume is set.
    void computeWorldSpaceRay();

    // For shapes.
    SbBool hasWorldSpaceRay() const;
    // Expresses the ray in the current object space, or in the space that
    // `extraMatrix` maps into object space.
    void setObjectSpace();
    void setObjectSpace(const SbMatrix& extraMatrix);
    // Object-space tests; distances are checked in world space.
    SbBool intersect(const SbVec3f& v0, const SbVec3f& v1, const SbVec3f& v2, SbVec3f& intersection,
                     SbVec3f& barycentric, SbBool& front) const;
    SbBool intersect(const SbVec3f& v0, const SbVec3f& v1, SbVec3f& intersection) const;
    SbBool intersect(const SbVec3f& point) const;
    SbBool intersect(const SbBox3f& box, SbBool useFullViewVolume = TRUE);
    // Whether the object point lies between the near and far distances and
    // inside every active clip plane.
    SbBool isBetweenPlanes(const SbVec3f& objectPoint) const;
    // Records a hit at the object point; null when a nearer one is kept.
    SoPickedPoint* addIntersection(const SbVec3f& objectPoint);
    const SbLine& getLine() const { return objLine; }
    const SbViewVolume& getViewVolume() const { return objVol; }

protected:
    // Drops the last hits; a world ray is set into the state before traversal.
    void beginTraversal(SoNode* node) override;

private:
    // Takes the model matrix and its inverse when it changed.
    void refreshMatrices();
    // The pick volume and line in the current object space.
    void computeObjectSpaceData();
    // Distance of a world point along the pick direction.
    float distanceAlongRay(const SbVec3f& worldPoint) const;

    SbBool worldRaySet = FALSE;
    SbBool rayComputed = FALSE;
    SbBool pickAll = FALSE;
    SbVec2s pixelPoint{short(0), short(0)};
    SbVec2f normPoint{0.0f, 0.0f};
    SbBool normPointSet = FALSE;
    float radius = 5.0f;
    SbMatrix objToWorld = SbMatrix::identity();
    SbMatrix worldToObj = SbMatrix::identity();
    SoPickedPointList pickedPoints;
    SbViewVolume worldVol;
    // Two points of the pick line in world space.
    SbVec3f worldLine0{0.0f, 0.0f, 0.0f};
    SbVec3f worldLine1{0.0f, 0.0f, -1.0f};
    SbBool clipToNear = TRUE;
    SbBool clipToFar = TRUE;
    SbLine objLine;
    SbViewVolume objVol;
    SbBool extraMatrixSet = FALSE;
    SbMatrix extraMatrix = SbMatrix::identity();
    SbMatrix extraMatrixInverse = SbMatrix::identity();
};
