/*
 * Maps screen points to points on a line in working space, and pairs of them to movement vectors.
 * project snaps the pick to the line's image on the screen, then finds where the new pick line
 * passes closest to the line itself. It does not store its result; the getVector methods do so in
 * lastPoint, which is also what project falls back on.
 */
#include <scenecore/SbLineProjector.h>

#include "SbProjectorMath.h"

using namespace SbProjectorMath;

SbLineProjector::SbLineProjector() : line(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)), lastPoint(0, 0, 0) {}

SbProjector* SbLineProjector::copy() const { return new SbLineProjector(*this); }

SbVec3f SbLineProjector::project(const SbVec2f& point) {
    SbLine worldLine;
    workingToWorld.multLineMatrix(line, worldLine);
    SbVec3f p1 = worldLine.getPosition();
    SbVec3f s1, s2;
    viewVol.projectToScreen(p1, s1);
    viewVol.projectToScreen(p1 + worldLine.getDirection(), s2);

    // 2D work in screen units scaled by the near rectangle, so that the
    // aspect ratio does not distort distances.
    float w = screenScale(viewVol.getWidth()), h = screenScale(viewVol.getHeight());
    SbVec2f a(s1[0] * w, s1[1] * h), b(s2[0] * w, s2[1] * h);
    SbVec2f c(point[0] * w, point[1] * h);
    SbVec2f u = b - a;
    // A line seen end-on shrinks to one screen point and has no direction to snap to, so the pick
    // stays as it was.
    if (finite(a) && finite(b) && u.normalize() > 0.0f) {
        c = closestOnLine(a, u, c);

        // In perspective the line's far end converges on its vanishing point;
        // beyond it the pick line would meet the line behind the eye.
        if (viewVol.getProjectionType() == SbViewVolume::PERSPECTIVE) {
            SbMatrix affine, proj;
            viewVol.getMatrices(affine, proj);
            SbVec3f viewDir;
            affine.multDirMatrix(worldLine.getDirection(), viewDir);
            // A line parallel to the image plane has no vanishing point.
            if (viewDir[2] != 0.0f) {
                SbVec3f vp;
                proj.multVecMatrix(viewDir, vp);
                // Brings the projected direction from the range -1 to 1 into 0 to 1, then into the
                // same scaled units as a and c.
                SbVec2f v((vp[0] + 1.0f) / 2.0f * w, (vp[1] + 1.0f) / 2.0f * h);
                SbVec2f toV = v - a;
                if (finite(v) && toV.normalize() > 0.0f) {
                    // Stops slightly short of the vanishing point, where the pick line would be
                    // parallel to the line; with w = 4 and h = 2 the gap is 0.03.
                    SbVec2f limit = v - toV * ((w + h) * 0.005f);
                    if ((c - a).dot(toV) > (limit - a).dot(toV)) c = limit;
                }
            }
        }
    }

    SbVec3f onLine, onPick;
    // The scaling is undone here, since pick lines are built from normalized screen coordinates.
    if (!line.getClosestPoints(getWorkingLine(SbVec2f(c[0] / w, c[1] / h)), onLine, onPick) ||
        !finite(onLine))
        return lastPoint;
    return onLine;
}

SbVec3f SbLineProjector::getVector(const SbVec2f& point) {
    SbVec3f p = project(point);
    // Measures from the point stored by the last getVector call, so successive calls give the
    // steps of a drag.
    SbVec3f v = p - lastPoint;
    lastPoint = p;
    return v;
}

SbVec3f SbLineProjector::getVector(const SbVec2f& point1, const SbVec2f& point2) {
    SbVec3f p1 = project(point1);
    // Storing the second point lets a later one-point call continue from it.
    lastPoint = project(point2);
    return lastPoint - p1;
}
