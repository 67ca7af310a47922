/*
 * Projects screen points onto the part of a sphere in front of a cutting plane, and onto that
 * plane outside the cap. The plane is derived lazily: changing the tolerance raises needSetup, and
 * project or isWithinTolerance rebuilds it before use. Points on the cap turn the sphere about its
 * centre, while two points on the plane turn it about the view axis.
 */
#include <scenecore/SbSphereSectionProjector.h>

#include <algorithm>
#include <cmath>

#include "SbProjectorMath.h"

SbSphereSectionProjector::SbSphereSectionProjector(float edgeTol, SbBool orient)
    : SbSphereSectionProjector(SbSphere(SbVec3f(0, 0, 0), 1.0f), edgeTol, orient) {}

SbSphereSectionProjector::SbSphereSectionProjector(const SbSphere& sph, float edgeTol,
                                                   SbBool orient)
    : SbSphereProjector(sph, orient),
      tolerance(edgeTol),
      tolDist(0),
      radialFactor(0),
      planePoint(0, 0, 0),
      planeDir(0, 0, 1),
      planeDist(0),
      tolPlane(SbVec3f(0, 0, 1), 0.0f) {}

SbProjector* SbSphereSectionProjector::copy() const { return new SbSphereSectionProjector(*this); }

void SbSphereSectionProjector::setTolerance(float edgeTol) {
    tolerance = edgeTol;
    needSetup = TRUE;
}

void SbSphereSectionProjector::setupTolerance() {
    planeDir = getEyeDirection();
    // When the far side of the sphere is the one being hit, the cap and its plane must lie on that
    // side too.
    if (!intersectFront) planeDir.negate();
    float r = sphere.getRadius();
    tolDist = r * tolerance;
    // Pythagoras places the plane so that it cuts the sphere in a circle of radius tolDist: radius
    // 10 and tolerance 0.8 give tolDist 8 and planeDist 6. A tolerance above 1 would make the
    // root's argument negative, so it is held at 0 and the plane passes through the centre.
    planeDist = std::sqrt(std::max(0.0f, r * r - tolDist * tolDist));
    planePoint = sphere.getCenter() + planeDir * planeDist;
    tolPlane = SbPlane(planeDir, planePoint);
    needSetup = FALSE;
}

SbVec3f SbSphereSectionProjector::project(const SbVec2f& point) {
    if (needSetup) setupTolerance();

    SbLine line = getWorkingLine(point);
    SbVec3f onSphere;
    bool hit = intersectSphere(line, onSphere);
    // From a sphere hit the search goes on parallel to planeDir, so q is the foot of that hit on
    // the plane. On a miss q is where the view line itself meets the plane.
    if (hit) line = SbLine(onSphere, onSphere + planeDir);

    SbVec3f q;
    // No usable plane point, for instance from a line parallel to the plane: the previous answer
    // stands.
    if (!tolPlane.intersect(line, q) || !SbProjectorMath::finite(q)) return lastPoint;
    lastPoint = (!hit || (q - planePoint).length() >= tolDist) ? q : onSphere;
    return lastPoint;
}

SbBool SbSphereSectionProjector::isWithinTolerance(const SbVec3f& point) {
    if (needSetup) setupTolerance();
    SbVec3f q;
    if (!tolPlane.intersect(SbLine(point, point + planeDir), q)) return FALSE;
    // The small margin makes points on the rim count as outside despite rounding. It is an
    // absolute length and does not scale with the radius.
    return (q - planePoint).length() < tolDist - 0.001f;
}

SbVec3f SbSphereSectionProjector::sphereExit(const SbVec3f& point) const {
    SbVec3f out;
    // Needs planePoint to be current; getRotation ensures that by calling isWithinTolerance first.
    if (!sphere.intersect(SbLine(planePoint, point), out)) return point;
    return out;
}

SbRotation SbSphereSectionProjector::getRotation(const SbVec3f& point1, const SbVec3f& point2) {
    bool tol1 = isWithinTolerance(point1), tol2 = isWithinTolerance(point2);
    const SbVec3f& c = sphere.getCenter();
    if (tol1 || tol2) {
        // An outside point is first brought back onto the sphere.
        SbVec3f p1 = tol1 ? point1 : sphereExit(point1);
        SbVec3f p2 = tol2 ? point2 : sphereExit(point2);
        return SbRotation(p1 - c, p2 - c);
    }

    // Both on the plane: turn about the view axis through the plane point...
    SbVec3f d1 = point1 - planePoint, d2 = point2 - planePoint;
    SbVec3f axis;
    float angle;
    SbRotation(d1, d2).getValue(axis, angle);
    // Both offsets lie in the plane, so their axis is planeDir or its opposite; snapping to it
    // removes rounding drift.
    SbRotation turn(axis.dot(planeDir) > 0.0f ? planeDir : -planeDir, angle);

    // ...plus, with a radial factor, a roll for moving toward or away from the cap.
    float r = sphere.getRadius();
    float d = (d2.length() - d1.length()) / r;
    // The test is negated so that a NaN from a zero radius also ends here. Radial changes longer
    // than the radius add no roll either.
    if (!(std::fabs(d) >= 1e-6f && std::fabs(d) <= 1.0f)) return turn;
    SbVec3f outward = d1;
    outward.normalize();
    return turn * SbRotation(planeDir.cross(outward), radialFactor * d);
}
