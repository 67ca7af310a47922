/*
 * Keeps a pixel rectangle as two corners of shorts, stored just as the caller gives them. A
 * default box starts empty, and bounds can then be set outright or grown from points and other
 * boxes.
 */
#pragma once
// An axis-aligned rectangle of pixels.

#include <scenecore/SbBasic.h>
#include <scenecore/SbVec2s.h>

class SbBox2s {
public:
    SbBox2s() { makeEmpty(); }
    // Larger integers are narrowed to short on the way in: with 16-bit shorts, 40000 arrives as
    // -25536 and so ends up below a minimum of 0.
    SbBox2s(short xmin, short ymin, short xmax, short ymax)
        : minPt(xmin, ymin), maxPt(xmax, ymax) {}
    SbBox2s(const SbVec2s& min, const SbVec2s& max) : minPt(min), maxPt(max) {}

    const SbVec2s& getMin() const { return minPt; }
    const SbVec2s& getMax() const { return maxPt; }
    // Writing through these references changes the corners directly, and nothing reorders them.
    SbVec2s& getMin() { return minPt; }
    SbVec2s& getMax() { return maxPt; }

    void extendBy(const SbVec2s& pt);
    void extendBy(const SbBox2s& box);
    SbBool intersect(const SbVec2s& pt) const;
    SbBool intersect(const SbBox2s& box) const;

    void setBounds(short xmin, short ymin, short xmax, short ymax);
    void setBounds(const SbVec2s& min, const SbVec2s& max);
    void getBounds(short& xmin, short& ymin, short& xmax, short& ymax) const;
    void getBounds(SbVec2s& min, SbVec2s& max) const;
    void getOrigin(short& x, short& y) const;
    void getSize(short& x, short& y) const;
    // Width over height; a zero height gives an infinite or undefined ratio.
    float getAspectRatio() const;
    void makeEmpty();

    friend int operator==(const SbBox2s& a, const SbBox2s& b);
    friend int operator!=(const SbBox2s& a, const SbBox2s& b) { return !(a == b); }

private:
    SbVec2s minPt, maxPt;
};
