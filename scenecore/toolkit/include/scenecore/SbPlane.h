#pragma once
// A plane: the points p with normal·p = distance, the normal of unit length.

#include <scenecore/SbBasic.h>
#include <scenecore/SbVec3f.h>

class SbLine;
class SbMatrix;

class SbPlane {
public:
    SbPlane() {}
    SbPlane(const SbVec3f& p0, const SbVec3f& p1, const SbVec3f& p2);
    SbPlane(const SbVec3f& normal, float distance);
    SbPlane(const SbVec3f& normal, const SbVec3f& point);

    void offset(float d) { distance += d; }
    // FALSE when the line is parallel; the point may lie behind the line's position.
    SbBool intersect(const SbLine& l, SbVec3f& intersection) const;
    void transform(const SbMatrix& matrix);
    SbBool isInHalfSpace(const SbVec3f& point) const;

    const SbVec3f& getNormal() const { return normalVec; }
    float getDistanceFromOrigin() const { return distance; }

    friend int operator==(const SbPlane& a, const SbPlane& b);
    friend int operator!=(const SbPlane& a, const SbPlane& b) { return !(a == b); }

private:
    SbVec3f normalVec;
    float distance;
};
