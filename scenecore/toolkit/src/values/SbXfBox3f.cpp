/*
 * Holds a box in its own local space, with a matrix to world space and that matrix's inverse.
 * World points go through the inverse to extend or test the box, while box tests and spans use its
 * axis-aligned world projection. A matrix without a usable inverse is flagged by a marker stored
 * in xformInv, so code that needs the inverse checks isSingular() first.
 */
#include <scenecore/SbXfBox3f.h>

#include <cfloat>
#include <cmath>

namespace {

SbMatrix singularMarker() {
    SbMatrix m(FLT_MAX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    return m;
}

// box transformed by m, as an axis-aligned box.
SbBox3f transformed(const SbBox3f& box, const SbMatrix& m) {
    SbBox3f r = box;
    r.transform(m);
    return r;
}

}  // namespace

SbXfBox3f::SbXfBox3f() {
    xform.makeIdentity();
    xformInv.makeIdentity();
}

SbXfBox3f::SbXfBox3f(const SbVec3f& min, const SbVec3f& max) : SbBox3f(min, max) {
    xform.makeIdentity();
    xformInv.makeIdentity();
}

SbXfBox3f::SbXfBox3f(const SbBox3f& box) : SbBox3f(box) {
    xform.makeIdentity();
    xformInv.makeIdentity();
}

bool SbXfBox3f::isSingular() const { return xformInv[0][0] == FLT_MAX; }

void SbXfBox3f::setTransform(const SbMatrix& m) {
    xform = m;
    float det = m.det4();
    // A uniform scale of 1e-5 has determinant 1e-15 and counts as singular; a scale of 0.001 gives
    // 1e-9 and is inverted.
    if (det > -1e-13f && det < 1e-13f)
        xformInv = singularMarker();
    else
        xformInv = m.inverse();
}

SbVec3f SbXfBox3f::getCenter() const {
    SbVec3f c;
    xform.multVecMatrix(SbBox3f::getCenter(), c);
    return c;
}

SbBox3f SbXfBox3f::project() const { return transformed(localBox(), xform); }

void SbXfBox3f::extendBy(const SbVec3f& pt) {
    if (isSingular()) {
        // Without an inverse the point can't reach local space, so the world box becomes the local
        // one. project() must run before xform is reset.
        SbBox3f world = project();
        localBox() = world;
        xform.makeIdentity();
        xformInv.makeIdentity();
    }
    SbVec3f local;
    xformInv.multVecMatrix(pt, local);
    SbBox3f::extendBy(local);
}

void SbXfBox3f::extendBy(const SbBox3f& box) { extendBy(SbXfBox3f(box)); }

void SbXfBox3f::extendBy(const SbXfBox3f& bb) {
    if (bb.isEmpty()) return;
    if (isEmpty()) {
        *this = bb;
        return;
    }

    bool aSingular = isSingular(), bSingular = bb.isSingular();
    if (!aSingular && !bSingular) {
        // Try both spaces and keep the one giving the smaller box. Volumes are
        // compared by magnitude: a mirroring matrix gives a negative signed
        // volume, which must not make the larger box win.
        SbBox3f bInA = transformed(bb.localBox(), bb.xform * xformInv);
        SbBox3f aInB = transformed(localBox(), xform * bb.xformInv);

        SbXfBox3f candA = *this;
        candA.SbBox3f::extendBy(bInA);
        SbXfBox3f candB = bb;
        candB.SbBox3f::extendBy(aInB);

        // getVolume() includes det3() of each candidate's matrix, so both are compared in world
        // units. A tie keeps this box's space.
        if (std::fabs(candB.getVolume()) < std::fabs(candA.getVolume()))
            *this = candB;
        else
            *this = candA;
    } else if (!aSingular) {
        // Needs only the forward matrix of bb, so its missing inverse doesn't matter.
        SbBox3f::extendBy(transformed(bb.localBox(), bb.xform * xformInv));
    } else if (bSingular) {
        SbBox3f world = project();
        world.extendBy(bb.project());
        localBox() = world;
        xform.makeIdentity();
        xformInv.makeIdentity();
    } else {
        // Must be computed before the assignment replaces this box and its matrix.
        SbBox3f aInB = transformed(localBox(), xform * bb.xformInv);
        *this = bb;
        SbBox3f::extendBy(aInB);
    }
}

SbBool SbXfBox3f::intersect(const SbVec3f& pt) const {
    if (isSingular()) return project().intersect(pt);
    SbVec3f local;
    xformInv.multVecMatrix(pt, local);
    return SbBox3f::intersect(local);
}

// The projection can exceed a rotated box: a unit square turned by 45 degrees spans about 1.41, so
// a hit may be reported beside it.
SbBool SbXfBox3f::intersect(const SbBox3f& box) const { return project().intersect(box); }

float SbXfBox3f::getVolume() const {
    if (isEmpty()) return 0.0f;
    return SbBox3f::getVolume() * xform.det3();
}

void SbXfBox3f::getSpan(const SbVec3f& direction, float& dmin, float& dmax) const {
    project().getSpan(direction, dmin, dmax);
}

void SbXfBox3f::transform(const SbMatrix& m) { setTransform(xform * m); }

// Compares world projections, so a 0..2 box under identity equals a 0..1 box scaled by 2.
int operator==(const SbXfBox3f& a, const SbXfBox3f& b) { return a.project() == b.project(); }
