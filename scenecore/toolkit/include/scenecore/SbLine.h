#pragma once
// An infinite directed line: every pick ray is one. Picking, projectors and
// snapping intersect it with points, segments, triangles and boxes.

#include <scenecore/SbBasic.h>
#include <scenecore/SbVec3f.h>

class SbBox3f;

class SbLine {
public:
    SbLine() {}
    SbLine(const SbVec3f& p0, const SbVec3f& p1) { setValue(p0, p1); }

    // Position p0, direction p1 - p0 normalized (zero when the points coincide).
    void setValue(const SbVec3f& p0, const SbVec3f& p1);
    const SbVec3f& getPosition() const { return pos; }
    const SbVec3f& getDirection() const { return dir; }

    SbVec3f getClosestPoint(const SbVec3f& point) const;
    // FALSE for parallel lines.
    SbBool getClosestPoints(const SbLine& line2, SbVec3f& ptOnThis, SbVec3f& ptOnLine2) const;

    // Entry (front-facing hit) and exit points of the box's twelve triangles.
    SbBool intersect(const SbBox3f& box, SbVec3f& enter, SbVec3f& exit) const;
    // angle >= 0: tangent of a pick cone's half angle; angle < 0: minus an absolute distance.
    SbBool intersect(float angle, const SbBox3f& box) const;
    SbBool intersect(float angle, const SbVec3f& point) const;
    SbBool intersect(float angle, const SbVec3f& v0, const SbVec3f& v1, SbVec3f& pt) const;
    // The whole line against a triangle; barycentric weights of v0, v1, v2;
    // front when the line meets the side the winding faces.
    SbBool intersect(const SbVec3f& v0, const SbVec3f& v1, const SbVec3f& v2, SbVec3f& pt,
                     SbVec3f& barycentric, SbBool& front) const;

private:
    SbVec3f pos;
    SbVec3f dir;
};
