#pragma once
// An axis-aligned 3D box: bounding boxes, culling tests, snapping spans.
// An empty box has min above max; only the x axis decides emptiness.

#include <scenecore/SbBasic.h>
#include <scenecore/SbVec3f.h>

class SbMatrix;

class SbBox3f {
public:
    SbBox3f() { makeEmpty(); }
    SbBox3f(float xmin, float ymin, float zmin, float xmax, float ymax, float zmax)
        : minPt(xmin, ymin, zmin), maxPt(xmax, ymax, zmax) {}
    SbBox3f(const SbVec3f& min, const SbVec3f& max) : minPt(min), maxPt(max) {}

    const SbVec3f& getMin() const { return minPt; }
    const SbVec3f& getMax() const { return maxPt; }
    SbVec3f& getMin() { return minPt; }
    SbVec3f& getMax() { return maxPt; }
    SbVec3f getCenter() const;

    void extendBy(const SbVec3f& pt);
    void extendBy(const SbBox3f& box);
    SbBool intersect(const SbVec3f& pt) const;
    SbBool intersect(const SbBox3f& box) const;

    void setBounds(float xmin, float ymin, float zmin, float xmax, float ymax, float zmax);
    void setBounds(const SbVec3f& min, const SbVec3f& max);
    void getBounds(float& xmin, float& ymin, float& zmin, float& xmax, float& ymax,
                   float& zmax) const;
    void getBounds(SbVec3f& min, SbVec3f& max) const;
    void getOrigin(float& x, float& y, float& z) const;
    void getSize(float& x, float& y, float& z) const;

    // The point of the surface nearest to pt in the box's normalized frame.
    SbVec3f getClosestPoint(const SbVec3f& pt) const;
    void makeEmpty();
    SbBool isEmpty() const { return maxPt[0] < minPt[0]; }
    SbBool hasVolume() const;
    float getVolume() const;
    // Smallest and largest projection of the corners onto a direction.
    void getSpan(const SbVec3f& direction, float& dmin, float& dmax) const;
    void transform(const SbMatrix& m);
    // Clip-space culling: TRUE when entirely outside; clears a bit of cullBits
    // (x, y, z plane pairs) when the box lies entirely between that pair.
    SbBool outside(const SbMatrix& MVP, int& cullBits) const;

    friend int operator==(const SbBox3f& a, const SbBox3f& b);
    friend int operator!=(const SbBox3f& a, const SbBox3f& b) { return !(a == b); }

private:
    SbVec3f minPt, maxPt;
};
