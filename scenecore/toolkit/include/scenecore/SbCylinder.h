#pragma once
// An infinite cylinder about an axis line, for the cylinder projectors.

#include <scenecore/SbBasic.h>
#include <scenecore/SbLine.h>

class SbCylinder {
public:
    // The +Y axis, radius 1.
    SbCylinder();
    SbCylinder(const SbLine& a, float r) { setValue(a, r); }

    void setValue(const SbLine& a, float r) {
        axis = a;
        radius = r;
    }
    void setAxis(const SbLine& a) { axis = a; }
    void setRadius(float r) { radius = r; }
    const SbLine& getAxis() const { return axis; }
    float getRadius() const { return radius; }

    // FALSE when the line misses, runs parallel to the axis, or the radius is 0.
    SbBool intersect(const SbLine& line, SbVec3f& enter) const;
    SbBool intersect(const SbLine& line, SbVec3f& enter, SbVec3f& exit) const;

private:
    static SbBool unitCylinderIntersect(const SbLine& l, SbVec3f& in, SbVec3f& out);

    SbLine axis;
    float radius;
};
