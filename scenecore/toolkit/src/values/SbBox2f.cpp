/*
 * Keeps a 2D float box as its lowest and highest corner, with inverted corners standing for an
 * empty one. Growing and testing are passed to the SbBoxOps templates, with the dimension as
 * argument. setBounds stores corners as given without sorting them, so the caller must supply them
 * in order.
 */
#include <scenecore/SbBox2f.h>

#include <cfloat>
#include <cmath>

#include "SbBoxOps.h"

SbVec2f SbBox2f::getCenter() const {
    return SbVec2f((minPt[0] + maxPt[0]) / 2.0f, (minPt[1] + maxPt[1]) / 2.0f);
}

void SbBox2f::extendBy(const SbVec2f& pt) { SbBoxOps::extendBy<2>(minPt, maxPt, pt); }

void SbBox2f::extendBy(const SbBox2f& box) {
    // An empty box holds inverted corners; taking them would span everything.
    if (box.isEmpty()) return;
    // Two opposite corners are enough, because the sides run along the axes.
    extendBy(box.minPt);
    extendBy(box.maxPt);
}

SbBool SbBox2f::intersect(const SbVec2f& pt) const {
    return SbBoxOps::contains<2>(minPt, maxPt, pt);
}

SbBool SbBox2f::intersect(const SbBox2f& box) const {
    return SbBoxOps::overlaps<2>(minPt, maxPt, box.minPt, box.maxPt);
}

// Gives a point on the outline even when `pt` lies inside.
SbVec2f SbBox2f::getClosestPoint(const SbVec2f& pt) const {
    if (isEmpty()) return pt;
    SbVec2f center = getCenter();
    // The centre favours no side, so the middle of the right-hand one is chosen.
    if (pt == center) return SbVec2f(maxPt[0], center[1]);
    if (minPt[0] == maxPt[0]) return SbVec2f(minPt[0], pt[1]);
    if (minPt[1] == maxPt[1]) return SbVec2f(pt[0], minPt[1]);

    // Offsets are measured in half-sizes, which turns the box into a square from -1 to 1. For a
    // box from (0, 0) to (4, 2), the point (5, 1.5) scales to (1.5, 0.5) and ends at (4, 1.5).
    float half[2] = {(maxPt[0] - minPt[0]) / 2.0f, (maxPt[1] - minPt[1]) / 2.0f};
    SbVec2f v = pt - center;
    for (int i = 0; i < 2; i++)
        if (half[i] > 0.0f) v[i] /= half[i];

    auto sign = [](float f) { return f > 0.0f ? 1.0f : -1.0f; };
    float x, y;
    float ax = std::fabs(v[0]), ay = std::fabs(v[1]);
    if (ax > ay) {
        x = sign(v[0]);
        y = std::fmin(ay, 1.0f) * sign(v[1]);
    } else if (ax < ay) {
        y = sign(v[1]);
        x = std::fmin(ax, 1.0f) * sign(v[0]);
    } else {
        // Equal offsets lead to a corner.
        x = sign(v[0]);
        y = sign(v[1]);
    }
    return SbVec2f(center[0] + x * half[0], center[1] + y * half[1]);
}

void SbBox2f::setBounds(float xmin, float ymin, float xmax, float ymax) {
    minPt.setValue(xmin, ymin);
    maxPt.setValue(xmax, ymax);
}

void SbBox2f::setBounds(const SbVec2f& min, const SbVec2f& max) {
    minPt = min;
    maxPt = max;
}

void SbBox2f::getBounds(float& xmin, float& ymin, float& xmax, float& ymax) const {
    minPt.getValue(xmin, ymin);
    maxPt.getValue(xmax, ymax);
}

void SbBox2f::getBounds(SbVec2f& min, SbVec2f& max) const {
    min = minPt;
    max = maxPt;
}

void SbBox2f::getOrigin(float& x, float& y) const { minPt.getValue(x, y); }

void SbBox2f::getSize(float& x, float& y) const {
    x = maxPt[0] - minPt[0];
    y = maxPt[1] - minPt[1];
}

// The height must not be zero for a finite ratio.
float SbBox2f::getAspectRatio() const { return (maxPt[0] - minPt[0]) / (maxPt[1] - minPt[1]); }

// No finite coordinate lies above this minimum or below this maximum, so growth can start from any
// point.
void SbBox2f::makeEmpty() {
    minPt.setValue(FLT_MAX, FLT_MAX);
    maxPt.setValue(-FLT_MAX, -FLT_MAX);
}

SbBool SbBox2f::hasArea() const { return SbBoxOps::hasExtent<2>(minPt, maxPt); }

int operator==(const SbBox2f& a, const SbBox2f& b) {
    return a.minPt == b.minPt && a.maxPt == b.maxPt;
}
