#pragma once
// A box in its own local space with the matrix that places it in the world.
// Bounding-box traversal accumulates these so that rotated parts keep tight
// bounds; project() gives the axis-aligned world box.

#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>

class SbXfBox3f : private SbBox3f {
public:
    SbXfBox3f();
    SbXfBox3f(const SbVec3f& min, const SbVec3f& max);
    SbXfBox3f(const SbBox3f& box);

    // A matrix with |det| below 1e-13 is singular; its inverse is then a marker
    // and operations fall back to the projected world box.
    void setTransform(const SbMatrix& m);
    const SbMatrix& getTransform() const { return xform; }
    const SbMatrix& getInverse() const { return xformInv; }
    SbVec3f getCenter() const;

    void extendBy(const SbVec3f& pt);
    void extendBy(const SbBox3f& box);
    void extendBy(const SbXfBox3f& box);
    SbBool intersect(const SbVec3f& pt) const;
    SbBool intersect(const SbBox3f& box) const;

    using SbBox3f::getBounds;
    using SbBox3f::getOrigin;
    using SbBox3f::getSize;
    using SbBox3f::hasVolume;
    using SbBox3f::isEmpty;
    using SbBox3f::makeEmpty;
    using SbBox3f::setBounds;

    // The local volume times the signed determinant of the transformation.
    float getVolume() const;
    void getSpan(const SbVec3f& direction, float& dmin, float& dmax) const;
    // Multiplies the transformation on the right by m.
    void transform(const SbMatrix& m);
    SbBox3f project() const;

    friend int operator==(const SbXfBox3f& a, const SbXfBox3f& b);
    friend int operator!=(const SbXfBox3f& a, const SbXfBox3f& b) { return !(a == b); }

private:
    bool isSingular() const;
    const SbBox3f& localBox() const { return *this; }
    SbBox3f& localBox() { return *this; }

    SbMatrix xform;
    SbMatrix xformInv;
};
