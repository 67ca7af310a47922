/*
 * Keeps a rectangle as a minimum and a maximum corner, both inclusive of whatever the caller
 * passes: the constructors neither sort nor check them. A default box starts empty, so it can be
 * grown from nothing by points or other boxes.
 */
#pragma once
// An axis-aligned rectangle of floats: normalized screen areas and text bounds.

#include <scenecore/SbBasic.h>
#include <scenecore/SbVec2f.h>

class SbBox2f {
public:
    SbBox2f() { makeEmpty(); }
    SbBox2f(float xmin, float ymin, float xmax, float ymax)
        : minPt(xmin, ymin), maxPt(xmax, ymax) {}
    SbBox2f(const SbVec2f& min, const SbVec2f& max) : minPt(min), maxPt(max) {}

    const SbVec2f& getMin() const { return minPt; }
    const SbVec2f& getMax() const { return maxPt; }
    // Writing through these references changes the box directly, with no check that the minimum
    // stays below the maximum.
    SbVec2f& getMin() { return minPt; }
    SbVec2f& getMax() { return maxPt; }
    SbVec2f getCenter() const;

    void extendBy(const SbVec2f& pt);
    void extendBy(const SbBox2f& box);
    SbBool intersect(const SbVec2f& pt) const;
    SbBool intersect(const SbBox2f& box) const;
    SbVec2f getClosestPoint(const SbVec2f& pt) const;

    void setBounds(float xmin, float ymin, float xmax, float ymax);
    void setBounds(const SbVec2f& min, const SbVec2f& max);
    void getBounds(float& xmin, float& ymin, float& xmax, float& ymax) const;
    void getBounds(SbVec2f& min, SbVec2f& max) const;
    void getOrigin(float& x, float& y) const;
    void getSize(float& x, float& y) const;
    float getAspectRatio() const;

    void makeEmpty();
    // Only x decides: corners (0, 5) and (1, 2) do not count as empty although y is reversed,
    // while equal x values give a box that is not empty either.
    SbBool isEmpty() const { return maxPt[0] < minPt[0]; }
    SbBool hasArea() const;

    friend int operator==(const SbBox2f& a, const SbBox2f& b);
    friend int operator!=(const SbBox2f& a, const SbBox2f& b) { return !(a == b); }

private:
    SbVec2f minPt, maxPt;
};
