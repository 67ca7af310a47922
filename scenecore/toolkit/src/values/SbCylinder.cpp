/*
 * Intersects a line with an infinitely long cylinder given by an axis and a radius. The public
 * test moves the line into a space where the cylinder has radius 1 about the Y axis, solves a
 * quadratic there, and carries the two points back. The whole line counts, so points behind its
 * position are reported too.
 */
#include <scenecore/SbCylinder.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>

#include <cmath>
#include <utility>

SbCylinder::SbCylinder() : axis(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)), radius(1.0f) {}

SbBool SbCylinder::intersect(const SbLine& line, SbVec3f& enter) const {
    SbVec3f exit;
    return intersect(line, enter, exit);
}

SbBool SbCylinder::intersect(const SbLine& line, SbVec3f& enter, SbVec3f& exit) const {
    // A zero radius has no finite scale to the unit cylinder.
    if (radius == 0.0f) return FALSE;
    // Into the unit cylinder's space: the axis turned onto +Y, then scaled by 1/radius.
    SbMatrix toUnit, scale;
    toUnit.setRotate(SbRotation(axis.getDirection(), SbVec3f(0, 1, 0)));
    scale.setScale(1.0f / radius);
    // The turn comes first and the scale second. Scaling along the axis as well does no harm, as
    // the cylinder has no ends.
    toUnit.multRight(scale);

    const SbVec3f& origin = axis.getPosition();
    SbLine moved(line.getPosition() - origin, line.getPosition() - origin + line.getDirection());
    SbLine unitLine;
    toUnit.multLineMatrix(moved, unitLine);
    if (!unitCylinderIntersect(unitLine, enter, exit)) return FALSE;

    // Points are carried back rather than the parameters, because the moved line's direction is
    // normalized again and its distances are in unit space.
    SbMatrix back = toUnit.inverse();
    back.multVecMatrix(enter, enter);
    back.multVecMatrix(exit, exit);
    enter += origin;
    exit += origin;
    return TRUE;
}

SbBool SbCylinder::unitCylinderIntersect(const SbLine& l, SbVec3f& in, SbVec3f& out) {
    const SbVec3f& p = l.getPosition();
    const SbVec3f& d = l.getDirection();
    float a = d[0] * d[0] + d[2] * d[2];
    // A line parallel to the axis meets the surface nowhere or everywhere.
    if (a == 0.0f) return FALSE;
    float b = 2.0f * (d[0] * p[0] + d[2] * p[2]);
    float c = p[0] * p[0] + p[2] * p[2] - 1.0f;
    float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return FALSE;
    float sq = std::sqrt(disc);
    // Adding numbers of like sign avoids cancellation; the other root follows from the product c /
    // a. From (0, 0, 5) along -Z: a = 1, b = -10, c = 24, sq = 2, q = 6, so the roots are 6 and 4,
    // swapped to enter at z = 1 and leave at z = -1.
    float q = (b > 0.0f) ? -(b + sq) / 2.0f : (sq - b) / 2.0f;
    float t0, t1;
    if (q == 0.0f) {
        // Grazing through the surface point itself: one double root at 0.
        t0 = t1 = 0.0f;
    } else {
        t0 = q / a;
        t1 = c / q;
        if (t1 < t0) std::swap(t0, t1);
    }
    in = p + d * t0;
    out = p + d * t1;
    return TRUE;
}
