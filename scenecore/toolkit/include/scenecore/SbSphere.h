#pragma once
// A sphere for picking, bounding and the sphere projectors.

#include <scenecore/SbBasic.h>
#include <scenecore/SbVec3f.h>

class SbBox3f;
class SbLine;

class SbSphere {
public:
    SbSphere() {}
    SbSphere(const SbVec3f& c, float r) { setValue(c, r); }

    void setValue(const SbVec3f& c, float r) {
        center = c;
        radius = r;
    }
    void setCenter(const SbVec3f& c) { center = c; }
    void setRadius(float r) { radius = r; }
    const SbVec3f& getCenter() const { return center; }
    float getRadius() const { return radius; }

    void circumscribe(const SbBox3f& box);
    // The first intersection at or ahead of the line's position.
    SbBool intersect(const SbLine& l, SbVec3f& intersection) const;
    // Both intersections of the whole line, entry first.
    SbBool intersect(const SbLine& l, SbVec3f& enter, SbVec3f& exit) const;

private:
    SbVec3f center;
    float radius;
};
