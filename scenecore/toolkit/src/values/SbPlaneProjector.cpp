/*
 * Turns 2D points into points on a plane held in working space, and pairs of them into motion
 * vectors. Changing the plane or the orientation only sets needSetup; the next project() then
 * rebuilds the plane through setupPlane(). In a perspective view, project() moves points at or
 * beyond the plane's horizon back to the visible side before it intersects. getVector() keeps its
 * latest result in lastPoint, which is also the answer when an intersection fails.
 */
#include <scenecore/SbPlaneProjector.h>

#include <algorithm>

#include "SbProjectorMath.h"

using namespace SbProjectorMath;

SbPlaneProjector::SbPlaneProjector(SbBool orient)
    : SbPlaneProjector(SbPlane(SbVec3f(0, 0, 1), 0.0f), orient) {}

SbPlaneProjector::SbPlaneProjector(const SbPlane& p, SbBool orient)
    : plane(p), orientToEye(orient), needSetup(TRUE), nonOrientPlane(p), lastPoint(0, 0, 0) {}

SbProjector* SbPlaneProjector::copy() const { return new SbPlaneProjector(*this); }

void SbPlaneProjector::setPlane(const SbPlane& p) {
    // nonOrientPlane keeps the plane as given, so that switching orientation off can restore it
    // after setupPlane() has turned plane.
    nonOrientPlane = p;
    plane = p;
    needSetup = TRUE;
}

void SbPlaneProjector::setOrientToEye(SbBool orient) {
    if (orientToEye == orient) return;
    orientToEye = orient;
    needSetup = TRUE;
}

void SbPlaneProjector::setupPlane() {
    if (!orientToEye) {
        plane = nonOrientPlane;
    } else {
        // Normal times distance is the point of the plane nearest the origin; the turned plane
        // passes through it.
        SbVec3f anchor = plane.getNormal() * plane.getDistanceFromOrigin();
        SbVec3f normal = (viewVol.getProjectionType() == SbViewVolume::PERSPECTIVE)
                             ? getWorkingEye() - anchor
                             : getWorkingZVector();
        normal.normalize();
        plane = SbPlane(normal, anchor);
    }
    needSetup = FALSE;
}

SbVec3f SbPlaneProjector::project(const SbVec2f& point) {
    if (needSetup) setupPlane();

    const SbVec3f& workingNormal = plane.getNormal();
    SbVec3f anchor = workingNormal * plane.getDistanceFromOrigin();

    // The plane in view space: anchor a and unit normal n.
    SbMatrix affine, proj;
    viewVol.getMatrices(affine, proj);
    SbVec3f worldAnchor, worldNormal, a, n;
    workingToWorld.multVecMatrix(anchor, worldAnchor);
    // A normal needs the inverse transpose of the matrix used for points. worldToWorking is
    // already the inverse of workingToWorld, so only the transpose remains.
    worldToWorking.transpose().multDirMatrix(workingNormal, worldNormal);
    affine.multVecMatrix(worldAnchor, a);
    affine.inverse().transpose().multDirMatrix(worldNormal, n);
    n.normalize();

    const SbVec3f ahead(0, 0, -1);
    const bool perspective = viewVol.getProjectionType() == SbViewVolume::PERSPECTIVE;
    float facing = n.dot(ahead);
    // An edge-on plane offers no single hit point in a parallel view, nor in perspective when it
    // contains the eye, the origin of view space.
    if (facing == 0.0f && (!perspective || n.dot(a) == 0.0f)) return anchor;

    SbVec2f s = point;
    if (std::fabs(facing) != 1.0f) {
        if (a[2] >= 0.0f) {
            // Slide the anchor within the plane to the front of the eye. An anchor
            // exactly on the eye plane goes to the near plane, as it has no depth to scale.
            SbVec3f g = n.cross(ahead).cross(n);
            // An anchor at a[2] = 5 moves to depth -0.5. g is ahead projected into the plane, so a
            // stays on it, and g[2] is nonzero because the plane is not parallel to the screen.
            float target = -0.1f * a[2];
            if (target == 0.0f)
                target = -(viewVol.getNearDist() > 0.0f ? viewVol.getNearDist() : 1.0f);
            a += g * ((target - a[2]) / g[2]);
        }

        if (perspective) {
            float w = screenScale(viewVol.getWidth()), h = screenScale(viewVol.getHeight());
            auto toScreen = [&](const SbVec3f& v) {
                SbVec3f c;
                proj.multVecMatrix(v, c);
                return SbVec2f((c[0] + 1.0f) / 2.0f * w, (c[1] + 1.0f) / 2.0f * h);
            };
            // The horizon: the line through the vanishing points of two directions in the plane.
            SbVec3f bDir = ahead.cross(n);
            // bDir runs parallel to the screen and has no finite vanishing point, so it is blended
            // with cDir to give a second point on the horizon.
            SbVec3f cDir = bDir.cross(n);
            SbVec3f dDir = (bDir + cDir) / 2.0f;
            dDir.normalize();
            SbVec2f hc = toScreen(cDir), hd = toScreen(dDir);
            SbVec2f horizon = hd - hc;
            SbVec2f anchorScreen = toScreen(a);
            if (finite(hc) && finite(hd) && finite(anchorScreen) && horizon.normalize() > 0.0f) {
                // A reference point where the plane meets the near plane.
                float zNear = -viewVol.getNearDist();
                float rhs = n.dot(a) - n[2] * zNear;
                SbVec3f g = (std::fabs(n[1]) >= std::fabs(n[0])) ? SbVec3f(0, rhs / n[1], zNear)
                                                                 : SbVec3f(rhs / n[0], 0, zNear);
                SbVec2f r = toScreen(g);
                float dist = (r - closestOnLine(hc, horizon, r)).length();
                // The margin is 1% of dist, capped at 1% of the mean screen size: with w = h = 2,
                // dist 0.5 gives 0.005 and dist 10 gives 0.02.
                float margin = 0.01f * std::min(dist, (w + h) / 2.0f);

                SbVec2f p(s[0] * w, s[1] * h);
                SbVec2f onHorizon = closestOnLine(hc, horizon, p);
                SbVec2f visibleSide = anchorScreen - closestOnLine(hc, horizon, anchorScreen);
                SbVec2f off = p - onHorizon;
                // A negative dot product means the point is past the horizon, where its line would
                // meet the plane behind the eye.
                if (std::isfinite(margin) &&
                    (off.dot(visibleSide) < 0.0f || off.length() < margin)) {
                    visibleSide.normalize();
                    p = onHorizon + visibleSide * margin;
                    s.setValue(p[0] / w, p[1] / h);
                }
            }
        }
    }

    SbVec3f hit;
    if (!plane.intersect(getWorkingLine(s), hit) || !finite(hit)) return lastPoint;
    return hit;
}

SbVec3f SbPlaneProjector::getVector(const SbVec2f& point) {
    SbVec3f p = project(point);
    SbVec3f v = p - lastPoint;
    lastPoint = p;
    return v;
}

SbVec3f SbPlaneProjector::getVector(const SbVec2f& point1, const SbVec2f& point2) {
    SbVec3f p1 = project(point1);
    lastPoint = project(point2);
    return lastPoint - p1;
}
