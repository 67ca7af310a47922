#pragma once
// An exact test of a sphere against a box-shaped volume for the collision
// action's Sphere geometry: the sphere sits at the origin, the box is the
// unit cube mapped by the inverse of a matrix. Along one box axis,
// parameterised 0 on one end face to 1 on the other, clip finds the smallest
// and largest parameter at which the box touches the sphere, from the end
// faces, side faces, rims and edges.

#include <portmath/KqrMatrix.h>
#include <portmath/KqrVec3f.h>

// The set-up shared by collision volumes: the box's corners, face normals and
// slabs for a sphere of a radius.
class YpCollisionVolume {
public:
    // The unit box (-0.5..0.5) mapped by the inverse of matrix.
    void init(float radius, const KqrMatrix& matrix);

protected:
    int axisI = 0, axisJ = 1, axisK = 2;
    int hit = 0;
    float r = 0, r2 = 0;
    float tNear = 1, tFar = 0;
    KqrVec3f centre;
    float cubeMin[3] = {-0.5f, -0.5f, -0.5f};
    float cubeMax[3] = {0.5f, 0.5f, 0.5f};
    KqrMatrix matrix;
    KqrVec3f p0;
    KqrVec3f corner[3];  // the corners next to p0 along x, y and z
    KqrVec3f edge[3];
    KqrVec3f edgeD;
    KqrVec3f nearPoint, farPoint;
    KqrVec3f normal[3];
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    // The normal was turned round: its maximum face is the cube's minimum.
    bool flipped[3] = {false, false, false};
};

class YpClipSphere : public YpCollisionVolume {
public:
    // Contact along the axis; the hit flag. 0 at once when the last clip
    // found nothing or neither end is wanted.
    int clip(int axis, bool wantFar, bool wantNear);
    // The near (far) contact as a cube coordinate along the clipped axis.
    float getNearValue() const {
        return cubeMin[axisI] + (cubeMax[axisI] - cubeMin[axisI]) * tNear;
    }
    float getFarValue() const { return cubeMin[axisI] + (cubeMax[axisI] - cubeMin[axisI]) * tFar; }
    // The near (or far) contact point turned as a direction into the box's
    // frame.
    void getContactDirection(bool near, KqrVec3f& out) const;
    // The segment p0-p1 against the sphere; 1 on contact. tClosest receives
    // the parameter of the closest approach.
    int intersectWithLine(const KqrVec3f& a, const KqrVec3f& b, float& tClosest, bool recordNear,
                          bool recordFar);
    // Moves a point along a direction onto the face nₐ·x = lo (side 0) or
    // hi (side 1).
    void projectOntoPlane(int axis, int side, const KqrVec3f& point, const KqrVec3f& direction,
                          KqrVec3f& out) const;

private:
    void search(bool far, const int mark[3]);
    void sideFace(int a, int side, int b, bool far);
    void record(const KqrVec3f& c, bool far);
    // The offset from p0 to the face (axis a, side 0 lo or 1 hi).
    KqrVec3f faceOffset(int a, int side) const;
};
