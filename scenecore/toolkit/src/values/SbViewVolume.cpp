/*
 * Describes the region a camera sees and converts between world space and normalised screen space.
 * The near rectangle is stored as three corner offsets from projPoint (llfO, lrfO, ulfO), and the
 * absolute corners are derived from them. Code that changes an offset or projPoint must end with
 * setAbsoluteCorners, or the two sets disagree. Projection goes through the matrix built by
 * getMatrices and picking through its inverse, while the containment tests use bounding planes
 * relative to projPoint.
 */
#include <scenecore/SbBox3f.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbViewVolume.h>

#include <cfloat>
#include <cmath>

namespace {

SbMatrix translation(const SbVec3f& t) {
    SbMatrix m;
    m.setTranslate(t);
    return m;
}

SbVec3f rotated(const SbRotation& r, const SbVec3f& v) {
    SbMatrix m;
    r.getValue(m);
    SbVec3f out;
    // Transforms as a direction, so just the rotation acts on the vector.
    m.multDirMatrix(v, out);
    return out;
}

}  // namespace

void SbViewVolume::setAbsoluteCorners() {
    // The offsets are the source and these corners their copies, so an edit made here alone is
    // lost at the next call.
    llf = llfO + projPoint;
    lrf = lrfO + projPoint;
    ulf = ulfO + projPoint;
}

void SbViewVolume::ortho(float left, float right, float bottom, float top, float nearD,
                         float farD) {
    type = ORTHOGRAPHIC;
    projPoint.setValue(0, 0, 0);
    projDir.setValue(0, 0, -1);
    // The near rectangle lies at z = -nearD because the view looks down -Z. projPoint stays at the
    // origin and serves as the reference for the offsets, not as an eye where rays meet.
    llfO.setValue(left, bottom, -nearD);
    lrfO.setValue(right, bottom, -nearD);
    ulfO.setValue(left, top, -nearD);
    nearDist = nearD;
    nearToFar = farD - nearD;
    setAbsoluteCorners();
}

void SbViewVolume::perspective(float fovy, float aspect, float nearD, float farD) {
    type = PERSPECTIVE;
    projPoint.setValue(0, 0, 0);
    projDir.setValue(0, 0, -1);
    // Half the height of the near rectangle, with fovy in radians: a 90 degree angle at near
    // distance 1 gives h = 1, and an aspect of 2 then gives w = 2.
    float h = nearD * std::tan(fovy / 2.0f);
    float w = h * aspect;
    llfO.setValue(-w, -h, -nearD);
    lrfO.setValue(w, -h, -nearD);
    ulfO.setValue(-w, h, -nearD);
    nearDist = nearD;
    nearToFar = farD - nearD;
    setAbsoluteCorners();
}

void SbViewVolume::getMatrices(SbMatrix& affine, SbMatrix& proj) const {
    SbVec3f x = lrfO - llfO, y = ulfO - llfO, z = -projDir;
    x.normalize();
    y.normalize();
    // The rows are the view's right, up and backward axes in world space, so this matrix leads
    // from view to world and its inverse leads back. A true inverse is needed because a
    // transformed volume may have sides that are not perpendicular.
    SbMatrix frame(x[0], x[1], x[2], 0, y[0], y[1], y[2], 0, z[0], z[1], z[2], 0, 0, 0, 0, 1);
    SbMatrix toView = frame.inverse();
    // projPoint must reach the origin before the axes are turned, so the translation comes first.
    affine = translation(-projPoint);
    affine.multRight(toView);

    SbVec3f ll, lr, ul;
    toView.multDirMatrix(llfO, ll);
    toView.multDirMatrix(lrfO, lr);
    toView.multDirMatrix(ulfO, ul);
    // Measuring the corners in view space gives the extents directly and also covers rectangles
    // that are off centre, such as those made by narrow.
    float l = ll[0], b = ll[1], r = lr[0], t = ul[1];
    float n = nearDist, f = nearDist + nearToFar;

    proj.makeIdentity();
    if (type == PERSPECTIVE) {
        proj[0][0] = 2.0f * n / (r - l);
        proj[1][1] = 2.0f * n / (t - b);
        proj[2][0] = (r + l) / (r - l);
        proj[2][1] = (t + b) / (t - b);
        proj[2][2] = -(f + n) / (f - n);
        // Puts -z into the fourth component, so the later division shrinks distant things. With
        // near 1 and far 3, z = -1 maps to depth -1 and z = -3 to depth 1.
        proj[2][3] = -1.0f;
        proj[3][2] = -2.0f * f * n / (f - n);
        proj[3][3] = 0.0f;
    } else {
        proj[0][0] = 2.0f / (r - l);
        proj[1][1] = 2.0f / (t - b);
        proj[2][2] = -2.0f / (f - n);
        proj[3][0] = -(r + l) / (r - l);
        proj[3][1] = -(t + b) / (t - b);
        proj[3][2] = -(f + n) / (f - n);
    }
}

SbMatrix SbViewVolume::getMatrix() const {
    SbMatrix affine, proj;
    getMatrices(affine, proj);
    return affine.multRight(proj);
}

SbMatrix SbViewVolume::getCameraSpaceMatrix() const {
    SbMatrix m = translation(-projPoint);
    SbMatrix turn;
    // Turns projDir onto -Z without looking at the corners, so unlike the affine matrix from
    // getMatrices it does not line up the view's right and up.
    turn.setRotate(SbRotation(projDir, SbVec3f(0, 0, -1)));
    return m.multRight(turn);
}

void SbViewVolume::projectPointToLine(const SbVec2f& pt, SbVec3f& line0, SbVec3f& line1) const {
    SbMatrix inv = getMatrix().inverse();
    // Screen coordinates run from 0 to 1 and the matrix works from -1 to 1, so 0.75 becomes 0.5.
    // Depths -1 and 1 then put line0 on the near plane and line1 on the far plane.
    float x = 2.0f * pt[0] - 1.0f, y = 2.0f * pt[1] - 1.0f;
    inv.multVecMatrix(SbVec3f(x, y, -1.0f), line0);
    inv.multVecMatrix(SbVec3f(x, y, 1.0f), line1);
}

void SbViewVolume::projectPointToLine(const SbVec2f& pt, SbLine& line) const {
    SbVec3f p0, p1;
    projectPointToLine(pt, p0, p1);
    line.setValue(p0, p1);
}

void SbViewVolume::projectToScreen(const SbVec3f& src, SbVec3f& dst) const {
    getMatrix().multVecMatrix(src, dst);
    // Maps -1..1 to 0..1, the depth included: 0 at the near plane and 1 at the far plane.
    for (int i = 0; i < 3; i++) dst[i] = (dst[i] + 1.0f) / 2.0f;
}

SbVec2f SbViewVolume::projectBox(const SbBox3f& box) const {
    const SbVec3f& min = box.getMin();
    const SbVec3f& max = box.getMax();
    float lo[2] = {FLT_MAX, FLT_MAX}, hi[2] = {-FLT_MAX, -FLT_MAX};
    for (int k = 0; k < 8; k++) {
        // The bits of k choose min or max per axis; k = 5 takes max x, min y and max z.
        SbVec3f corner((k & 1) ? max[0] : min[0], (k & 2) ? max[1] : min[1],
                       (k & 4) ? max[2] : min[2]);
        SbVec3f s;
        projectToScreen(corner, s);
        for (int i = 0; i < 2; i++) {
            lo[i] = std::fmin(lo[i], s[i]);
            hi[i] = std::fmax(hi[i], s[i]);
        }
    }
    // The size is not clipped to the screen, so a box reaching beyond it can give more than 1.
    return SbVec2f(hi[0] - lo[0], hi[1] - lo[1]);
}

SbPlane SbViewVolume::getPlane(float distFromEye) const {
    return SbPlane(-projDir, projPoint + projDir * distFromEye);
}

SbVec3f SbViewVolume::getSightPoint(float distFromEye) const {
    return projPoint + projDir * distFromEye;
}

SbBool SbViewVolume::pickOnPlane(const SbVec2f& s, const SbVec3f& p, const SbVec3f& n,
                                 SbVec3f& hit) const {
    SbLine line;
    projectPointToLine(s, line);
    return SbPlane(n, p).intersect(line, hit);
}

SbVec3f SbViewVolume::getPlanePoint(float distFromEye, const SbVec2f& normPoint) const {
    SbVec3f sight = getSightPoint(distFromEye);
    SbVec3f hit;
    // A pick line parallel to the plane meets it nowhere; the sight point stands in.
    if (!pickOnPlane(normPoint, sight, -projDir, hit)) return sight;
    return hit;
}

// With the default corners up cross right is -Z, so the negated normal points back toward the
// viewer.
SbVec3f SbViewVolume::zVector() const { return -SbPlane(llfO, ulfO, lrfO).getNormal(); }

SbViewVolume SbViewVolume::narrow(float left, float bottom, float right, float top) const {
    SbViewVolume v = *this;
    SbVec3f w = lrfO - llfO, h = ulfO - llfO;
    // The arguments are fractions of the present rectangle: 0.25 to 0.75 keeps the middle half.
    // The eye does not move, so a perspective volume may become lopsided. The new corners are
    // computed from this object's corners, not from the copy being changed.
    v.llfO = llfO + w * left + h * bottom;
    v.lrfO = llfO + w * right + h * bottom;
    v.ulfO = llfO + w * left + h * top;
    v.setAbsoluteCorners();
    return v;
}

SbViewVolume SbViewVolume::narrow(const SbBox3f& box) const {
    const SbVec3f& min = box.getMin();
    const SbVec3f& max = box.getMax();
    // In the box's z, 1 is the near plane and 0 the far one, so the maximum goes in as the near
    // value.
    return narrow(min[0], min[1], max[0], max[1]).zNarrow(max[2], min[2]);
}

SbViewVolume SbViewVolume::zNarrow(float nearVal, float farVal) const {
    if (nearVal > 1.0f) nearVal = 1.0f;
    if (farVal < 0.0f) farVal = 0.0f;
    SbViewVolume v = *this;
    // 1 stands for the present near plane and 0 for the far plane. With nearDist 1 and nearToFar
    // 10, the values 0.8 and 0.3 give a depth of 5 starting at distance 3.
    v.nearToFar = (nearVal - farVal) * nearToFar;
    v.nearDist = nearDist + (1.0f - nearVal) * nearToFar;

    SbPlane nearPlane(zVector(), llfO);
    // The normal faces the viewer, so the negative offset moves the plane deeper into the volume.
    nearPlane.offset((nearVal - 1.0f) * nearToFar);
    SbVec3f* corners[3] = {&v.llfO, &v.lrfO, &v.ulfO};
    for (SbVec3f* c : corners) {
        // Corners slide along rays from the eye in perspective, which enlarges the rectangle with
        // distance, and along projDir otherwise. The eye is the origin here because the corners
        // are offsets from projPoint.
        SbLine l = (type == PERSPECTIVE) ? SbLine(SbVec3f(0, 0, 0), *c) : SbLine(*c, *c + projDir);
        nearPlane.intersect(l, *c);
    }
    v.setAbsoluteCorners();
    return v;
}

void SbViewVolume::scale(float factor) {
    // The share of the size taken off at either side: factor 0.5 gives e = 0.25, and factor 2
    // gives -0.5, which moves the sides outward. The sign of the factor is ignored.
    float e = (1.0f - std::fabs(factor)) / 2.0f;
    SbVec3f w = (lrfO - llfO) * e, h = (ulfO - llfO) * e;
    llfO += w + h;
    lrfO += h - w;
    ulfO += w - h;
    setAbsoluteCorners();
}

void SbViewVolume::scaleWidth(float ratio) {
    SbVec3f w = (lrfO - llfO) * ((1.0f - std::fabs(ratio)) / 2.0f);
    // The lower-left and upper-left corners move together, keeping the rectangle's shape and its
    // centre.
    llfO += w;
    ulfO += w;
    lrfO -= w;
    setAbsoluteCorners();
}

void SbViewVolume::scaleHeight(float ratio) {
    SbVec3f h = (ulfO - llfO) * ((1.0f - std::fabs(ratio)) / 2.0f);
    llfO += h;
    lrfO += h;
    ulfO -= h;
    setAbsoluteCorners();
}

void SbViewVolume::translateCamera(const SbVec3f& v) {
    // The offsets are relative to projPoint, so the whole volume follows.
    projPoint += v;
    setAbsoluteCorners();
}

void SbViewVolume::rotateCamera(const SbRotation& r) {
    projDir = rotated(r, projDir);
    // Turning the offsets turns the volume about projPoint, which itself stays put.
    llfO = rotated(r, llfO);
    lrfO = rotated(r, lrfO);
    ulfO = rotated(r, ulfO);
    setAbsoluteCorners();
}

void SbViewVolume::transform(const SbMatrix& m) {
    SbVec3f newPoint, newDir;
    m.multVecMatrix(projPoint, newPoint);
    m.multDirMatrix(projDir, newDir);
    newDir.normalize();

    SbVec3f* corners[3] = {&llfO, &lrfO, &ulfO};
    for (SbVec3f* c : corners) {
        SbVec3f p;
        // Corners are transformed as world points and made relative to the new projection point
        // afterwards. This needs the old projPoint, which is why the members are replaced further
        // down.
        m.multVecMatrix(*c + projPoint, p);
        *c = p - newPoint;
    }

    SbVec3f nearPt, farPt;
    // Distances are measured again between transformed points, since the matrix may scale: a
    // uniform scale of 2 turns near 1 and depth 9 into 2 and 18.
    m.multVecMatrix(projPoint + projDir * nearDist, nearPt);
    m.multVecMatrix(projPoint + projDir * (nearDist + nearToFar), farPt);
    float newNear = (nearPt - newPoint).length();
    // A length has no sign, so a near plane behind the projection point gets its minus back here.
    if (nearDist < 0.0f) newNear = -newNear;
    nearToFar = (farPt - newPoint).length() - newNear;
    nearDist = newNear;
    projPoint = newPoint;
    projDir = newDir;

    // A mirroring matrix flips the rectangle; swap it back so the width
    // vector points right in the new space.
    SbVec3f height = ulfO - llfO;
    // In an unmirrored view height cross width points along projDir, as Y cross X gives -Z.
    if (height.cross(lrfO - llfO).dot(projDir) <= 0.0f) {
        SbVec3f t = llfO;
        llfO = lrfO;
        lrfO = t;
        ulfO = llfO + height;
    }
    setAbsoluteCorners();
}

// The six bounding planes relative to the projection point, normals inward.
void SbViewVolume::boundingPlanes(SbPlane planes[6]) const {
    const SbVec3f &ll = llfO, &lr = lrfO, &ul = ulfO;
    SbVec3f ur = lr + (ul - ll);
    // Shifts near points onto the far plane. In perspective they are not the far corners, but
    // three points in the plane are enough to define it.
    SbVec3f f = projDir * nearToFar;
    SbVec3f o(0, 0, 0);
    planes[2] = SbPlane(lr, ll, ul);
    planes[3] = SbPlane(ul + f, ll + f, lr + f);
    if (type == PERSPECTIVE) {
        // Perspective sides pass through the eye, which is the origin in these coordinates;
        // orthographic sides run along projDir instead. The slots are left, right, near, far,
        // bottom and top, and the order of the points decides which way a normal faces.
        planes[0] = SbPlane(o, ll, ul);
        planes[1] = SbPlane(o, ur, lr);
        planes[4] = SbPlane(o, lr, ll);
        planes[5] = SbPlane(o, ul, ur);
    } else {
        const SbVec3f& d = projDir;
        planes[0] = SbPlane(ll, ll + d, ul);
        planes[1] = SbPlane(ur + d, lr, ur);
        planes[4] = SbPlane(lr, lr + d, ll);
        planes[5] = SbPlane(ur, ul, ul + d);
    }
}

SbBool SbViewVolume::intersect(const SbVec3f& point) const {
    SbPlane planes[6];
    boundingPlanes(planes);
    // The planes are relative to the projection point, so the point must be shifted the same way.
    SbVec3f p = point - projPoint;
    for (const SbPlane& pl : planes)
        if (!pl.isInHalfSpace(p)) return FALSE;
    return TRUE;
}

SbBool SbViewVolume::outsideTest(const SbPlane& p, const SbVec3f& min, const SbVec3f& max) const {
    const SbVec3f& n = p.getNormal();
    SbVec3f far;
    // Picks the box corner farthest along the inward normal. If even that one lies behind the
    // plane, the whole box does; for normal (1, 0, 0) max x decides.
    for (int i = 0; i < 3; i++) far[i] = n[i] > 0.0f ? max[i] : min[i];
    return n.dot(far) - p.getDistanceFromOrigin() < 0.0f;
}

SbBool SbViewVolume::intersect(const SbBox3f& box) const {
    if (box.isEmpty()) return FALSE;
    SbVec3f min = box.getMin() - projPoint, max = box.getMax() - projPoint;
    SbPlane planes[6];
    boundingPlanes(planes);
    for (const SbPlane& pl : planes)
        if (outsideTest(pl, min, max)) return FALSE;
    // TRUE means that no single plane has the whole box outside, so a box just beyond an edge of
    // the volume can still pass.
    return TRUE;
}

SbBool SbViewVolume::intersect(const SbVec3f& p0, const SbVec3f& p1, SbVec3f& closestPoint) const {
    SbVec3f centre = llf + (lrf - llf) / 2.0f + (ulf - llf) / 2.0f;
    // An orthographic view has no eye to start from, so the axis begins one depth behind the near
    // rectangle's centre; the two points just fix its direction.
    SbVec3f start = (type == PERSPECTIVE) ? projPoint : centre - projDir * nearToFar;
    SbLine axis(start, centre);
    SbLine segment(p0, p1);
    SbVec3f onAxis;
    if (!segment.getClosestPoints(axis, closestPoint, onAxis)) return FALSE;
    SbVec3f seg = p1 - p0;
    // t is scaled by the segment's squared length, so 0 is p0 and seg.dot(seg) is p1. Comparing
    // against that avoids a division, which would fail for a segment of length zero.
    float t = (closestPoint - p0).dot(seg);
    if (t < 0.0f || t > seg.dot(seg)) return FALSE;
    return intersect(closestPoint);
}

float SbViewVolume::getWorldToScreenScale(const SbVec3f& worldCenter, float normRadius) const {
    SbVec3f screen;
    projectToScreen(worldCenter, screen);
    SbVec2f s(screen[0], screen[1]);
    bool clamped = false;
    for (int i = 0; i < 2; i++) {
        if (s[i] < 0.0f || s[i] > 1.0f) {
            // A centre off the screen is measured from the nearest screen edge instead.
            s[i] = std::fmin(std::fmax(s[i], 0.0f), 1.0f);
            clamped = true;
        }
    }
    SbVec2f s2 = s;
    if (getHeight() < getWidth())
        s2[1] += (s[1] >= 0.5f) ? -normRadius : normRadius;
    else
        s2[0] += (s[0] >= 0.5f) ? -normRadius : normRadius;

    SbLine pick;
    projectPointToLine(s, pick);
    const SbVec3f& normal = pick.getDirection();
    SbVec3f first = worldCenter, second;
    // An unclamped point already projects from worldCenter; a clamped one needs its own position
    // on the plane through worldCenter. 1 is the fallback scale when a pick finds no plane point.
    if (clamped && !pickOnPlane(s, worldCenter, normal, first)) return 1.0f;
    if (!pickOnPlane(s2, worldCenter, normal, second)) return 1.0f;
    return (second - first).length();
}

SbRotation SbViewVolume::getAlignRotation(SbBool rightAnglesOnly) const {
    SbVec3f up = ulfO - llfO, right = lrfO - llfO;
    up.normalize();
    right.normalize();
    const SbVec3f yAxis(0, 1, 0), xAxis(1, 0, 0);

    if (!rightAnglesOnly) {
        // The first turn brings Y onto the view's up; b is where X lands, and the second turn
        // deals with what separates it from the view's right.
        SbRotation r1(yAxis, up);
        SbVec3f b = rotated(r1, xAxis);
        SbRotation r2 =
            (b.dot(right) >= -0.99999f) ? SbRotation(b, right) : SbRotation(yAxis, 3.14159f);
        return r1 * r2;
    }

    // Each candidate keeps Y on up's nearest axis and turns X by a right angle
    // about it; the one carrying X closest to the view's right wins.
    SbRotation r0(yAxis, up.getClosestAxis());
    SbRotation best = r0;
    float bestDot = -237.4f;
    for (int i = 0; i < 4; i++) {
        // The angles are -90, 0, 90 and 180 degrees. The turn about Y is applied before r0, so Y
        // itself still ends on up's nearest axis.
        SbRotation candidate = SbRotation(yAxis, (i - 1) * static_cast<float>(M_PI) / 2.0f) * r0;
        float d = rotated(candidate, xAxis).dot(right);
        // A dot product of two unit vectors cannot fall to the starting value, so the first
        // candidate is accepted and later ones must beat it; on a tie the earlier one stays.
        if (d > bestDot) {
            bestDot = d;
            best = candidate;
        }
    }
    return best;
}
