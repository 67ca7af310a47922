#pragma once
// Helpers shared by the value-type tests: pi, finiteness of a result, the
// view volumes the projectors are tried through, rays, transforms, box
// bounds, and a comparison of rotations that ignores the quaternion's sign.

#include <scenecore/SbBox3f.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewVolume.h>

#include <gtest/gtest.h>

#include <cmath>

inline constexpr float kPi = 3.14159265f;

inline bool finite(const SbVec3f& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Orthographic, x and y from -1 to 1, near 1 and far 10.
inline SbViewVolume standardOrtho() {
    SbViewVolume v;
    v.ortho(-1, 1, -1, 1, 1, 10);
    return v;
}

// Perspective with a right angle of view, near 1 and far 100.
inline SbViewVolume widePerspective() {
    SbViewVolume v;
    v.perspective(kPi / 2, 1, 1, 100);
    return v;
}

inline SbLine ray(const SbVec3f& from, const SbVec3f& dir) { return SbLine(from, from + dir); }

inline SbMatrix rotZ(float angle) {
    SbMatrix m;
    m.setRotate(SbRotation(SbVec3f(0, 0, 1), angle));
    return m;
}

inline SbMatrix translate(float x, float y, float z) {
    SbMatrix m;
    m.setTranslate(SbVec3f(x, y, z));
    return m;
}

inline SbVec3f apply(const SbMatrix& m, const SbVec3f& p) {
    SbVec3f r;
    m.multVecMatrix(p, r);
    return r;
}

inline SbVec3f apply(const SbRotation& q, const SbVec3f& p) {
    SbVec3f r;
    q.multVec(p, r);
    return r;
}

// The same rotation, whichever of the two quaternion signs it carries.
inline bool sameRotation(const SbRotation& a, const SbRotation& b, float tol = 1e-10f) {
    return a.equals(b, tol) || a.equals(SbRotation(-b.getValue()[0], -b.getValue()[1],
                                                   -b.getValue()[2], -b.getValue()[3]),
                                        tol);
}

// Expects the box's bounds within tol (squared distance), printing the actual ones.
inline void expectBox(const SbBox3f& b, const SbVec3f& min, const SbVec3f& max, float tol = 1e-8f) {
    EXPECT_TRUE(b.getMin().equals(min, tol))
        << b.getMin()[0] << " " << b.getMin()[1] << " " << b.getMin()[2];
    EXPECT_TRUE(b.getMax().equals(max, tol))
        << b.getMax()[0] << " " << b.getMax()[1] << " " << b.getMax()[2];
}

// The cylinder and sphere projectors' camera: orthographic at z = 5 looking
// down -Z; the screen spans x and y from -2 to 2, so the normalized x of a
// world x is (x + 2) / 4.
inline SbViewVolume rotationCamera() {
    SbViewVolume v;
    v.ortho(-2, 2, -2, 2, 1, 10);
    v.translateCamera(SbVec3f(0, 0, 5));
    return v;
}

// The normalized screen point over world (x, y) for that camera.
inline SbVec2f at(float x, float y) { return SbVec2f((x + 2) / 4, (y + 2) / 4); }

template <class P>
P onCamera(P p) {
    p.setViewVolume(rotationCamera());
    return p;
}

// z of the unit sphere's and cylinder's tolerance ring (radius 0.9).
inline const float kTolZ = std::sqrt(1.0f - 0.81f);

// Rotations that turn vectors alike, within 1e-5 per matrix element.
inline bool sameTurn(const SbRotation& a, const SbRotation& b) {
    SbMatrix ma, mb;
    a.getValue(ma);
    b.getValue(mb);
    return ma.equals(mb, 1e-5f);
}
