/*
 * The 2D box in short integers, as for pixel areas, built on the same SbBoxOps templates as the
 * float boxes. Its corners are stored as given, and an inverted pair marks it empty.
 */
#include <scenecore/SbBox2s.h>

#include "SbBoxOps.h"

void SbBox2s::extendBy(const SbVec2s& pt) { SbBoxOps::extendBy<2>(minPt, maxPt, pt); }

void SbBox2s::extendBy(const SbBox2s& box) {
    // An empty box holds inverted corners; taking them would span everything.
    if (box.maxPt[0] < box.minPt[0]) return;
    extendBy(box.minPt);
    extendBy(box.maxPt);
}

SbBool SbBox2s::intersect(const SbVec2s& pt) const {
    return SbBoxOps::contains<2>(minPt, maxPt, pt);
}

// Both boxes must be of this integer type; the corners go to the shared overlap test as they are.
SbBool SbBox2s::intersect(const SbBox2s& box) const {
    return SbBoxOps::overlaps<2>(minPt, maxPt, box.minPt, box.maxPt);
}

void SbBox2s::setBounds(short xmin, short ymin, short xmax, short ymax) {
    minPt.setValue(xmin, ymin);
    maxPt.setValue(xmax, ymax);
}

void SbBox2s::setBounds(const SbVec2s& min, const SbVec2s& max) {
    minPt = min;
    maxPt = max;
}

void SbBox2s::getBounds(short& xmin, short& ymin, short& xmax, short& ymax) const {
    minPt.getValue(xmin, ymin);
    maxPt.getValue(xmax, ymax);
}

void SbBox2s::getBounds(SbVec2s& min, SbVec2s& max) const {
    min = minPt;
    max = maxPt;
}

void SbBox2s::getOrigin(short& x, short& y) const { minPt.getValue(x, y); }

void SbBox2s::getSize(short& x, short& y) const {
    // The difference is formed in int and cut back to short, so a side must be at most 32767 to
    // come out unchanged.
    x = static_cast<short>(maxPt[0] - minPt[0]);
    y = static_cast<short>(maxPt[1] - minPt[1]);
}

float SbBox2s::getAspectRatio() const {
    // Divides as float, so a box 3 by 2 gives 1.5, not 1. The height must not be zero.
    return static_cast<float>(maxPt[0] - minPt[0]) / static_cast<float>(maxPt[1] - minPt[1]);
}

void SbBox2s::makeEmpty() {
    // The limits of short, inverted, so that any point lies within reach of both corners.
    minPt.setValue(32767, 32767);
    maxPt.setValue(-32768, -32768);
}

int operator==(const SbBox2s& a, const SbBox2s& b) {
    return a.minPt == b.minPt && a.maxPt == b.maxPt;
}
