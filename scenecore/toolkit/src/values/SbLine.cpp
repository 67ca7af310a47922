/*
 * Answers distance and hit questions for a line kept as a position and a unit direction. setValue
 * builds that form, and the other methods rely on the unit length to read dot products as
 * distances. The picking tests take one angle argument with two meanings: zero or more is a cone
 * widening with distance, negative is a fixed distance. Box tests rest on the triangle test, run
 * over the box's twelve triangles.
 */
#include <scenecore/SbBox3f.h>
#include <scenecore/SbLine.h>

#include <cmath>

void SbLine::setValue(const SbVec3f& p0, const SbVec3f& p1) {
    pos = p0;
    dir = p1 - p0;
    dir.normalize();
}

SbVec3f SbLine::getClosestPoint(const SbVec3f& point) const {
    // The dot product is the signed distance along the line, so the result may lie behind pos.
    return pos + dir * (point - pos).dot(dir);
}

SbBool SbLine::getClosestPoints(const SbLine& line2, SbVec3f& ptOnThis, SbVec3f& ptOnLine2) const {
    const SbVec3f& p1 = pos;
    const SbVec3f& d1 = dir;
    const SbVec3f& p2 = line2.pos;
    const SbVec3f& d2 = line2.dir;
    float a = d1.dot(d2), b = d1.dot(d1), c = d2.dot(d2);
    // With unit directions this is minus the squared sine of the angle between the lines, so zero
    // means parallel, where no single closest pair exists.
    float r = a * a - c * b;
    if (r == 0.0f) return FALSE;
    SbVec3f p12 = p1 - p2;
    float f = d1.dot(p12), g = d2.dot(p12);
    // Example: the X axis against a line along Y through (3, 4, 0) has a = 0, r = -1, f = -3 and g
    // = -4, giving steps of 3 and -4, and both points are (3, 0, 0).
    ptOnThis = p1 + d1 * ((c * f - a * g) / r);
    ptOnLine2 = p2 + d2 * ((a * f - b * g) / r);
    return TRUE;
}

SbBool SbLine::intersect(float angle, const SbVec3f& point) const {
    SbVec3f v = point - pos;
    float s = v.dot(dir);
    // Points level with the start or behind it are refused, which also keeps s from being a zero
    // divisor.
    if (s <= 0.0f) return FALSE;
    float e2 = v.dot(v) - s * s;
    float e = e2 > 0.0f ? std::sqrt(e2) : 0.0f;
    // A point 10 ahead and 0.5 aside has the ratio 0.05: angle 0.1 accepts it, while -0.1 refuses
    // it because 0.5 exceeds 0.1.
    return angle >= 0.0f ? (e / s < angle) : (e < -angle);
}

SbBool SbLine::intersect(float angle, const SbVec3f& v0, const SbVec3f& v1, SbVec3f& pt) const {
    SbLine segment(v0, v1);
    SbVec3f onThis;
    if (!getClosestPoints(segment, onThis, pt)) return FALSE;
    // pt was found on the endless line through v0 and v1; past either end it is moved back to that
    // end. It is written even if the distance test then fails.
    if ((pt - v0).dot(v1 - v0) < 0.0f)
        pt = v0;
    else if ((pt - v1).dot(v0 - v1) < 0.0f)
        pt = v1;
    float f = (onThis - pt).length();
    return angle >= 0.0f ? (f / (onThis - pos).length() < angle) : (f < -angle);
}

SbBool SbLine::intersect(const SbVec3f& v0, const SbVec3f& v1, const SbVec3f& v2, SbVec3f& pt,
                         SbVec3f& barycentric, SbBool& front) const {
    // This order of factors makes the normal the reverse of the right-hand rule for v0, v1, v2, so
    // front means the vertices run clockwise as seen from where the line comes. The box triangles
    // below depend on this.
    SbVec3f n = (v2 - v1).cross(v1 - v0);
    float n2 = n.dot(n);
    if (n2 < 1e-20f) return FALSE;
    float h = dir.dot(n);
    // As dir has unit length, this refuses lines that lie practically in the triangle's plane and
    // would divide by a vanishing h.
    if (n2 * 1e-20f > h * h) return FALSE;

    float t = n.dot(v0 - pos) / h;
    SbVec3f hit = pos + dir * t;

    // Work in the two coordinates where the triangle is largest.
    int u, v;
    float nx = std::fabs(n[0]), ny = std::fabs(n[1]), nz = std::fabs(n[2]);
    // The axis with the largest normal component is dropped, which keeps the divisor for beta well
    // away from zero.
    if (ny < nx && nz < nx) {
        u = 1;
        v = 2;
    } else if (ny > nz) {
        u = 2;
        v = 0;
    } else {
        u = 0;
        v = 1;
    }
    SbVec3f p = hit - v0, e1 = v1 - v0, e2 = v2 - v0;
    float beta = (e1[u] * p[v] - e1[v] * p[u]) / (e2[v] * e1[u] - e2[u] * e1[v]);
    if (beta < 0.0f || beta > 1.0f) return FALSE;
    // Either coordinate gives alpha; the second is used when the edge has next to no length in the
    // first.
    float alpha =
        (std::fabs(e1[v]) > 1e-10f) ? (p[v] - beta * e2[v]) / e1[v] : (p[u] - beta * e2[u]) / e1[u];
    if (alpha < 0.0f || alpha + beta > 1.0f) return FALSE;

    // The weights belong to v0, v1 and v2 in turn: alpha = beta = 0.25 gives (0.5, 0.25, 0.25).
    barycentric.setValue(1.0f - alpha - beta, alpha, beta);
    front = h < 0.0f;
    pt = hit;
    return TRUE;
}

SbBool SbLine::intersect(const SbBox3f& box, SbVec3f& enter, SbVec3f& exit) const {
    if (box.isEmpty()) return FALSE;
    const SbVec3f& min = box.getMin();
    const SbVec3f& max = box.getMax();
    SbVec3f center = box.getCenter();
    SbVec3f toLine = getClosestPoint(center) - center;
    SbVec3f diag = max - min;
    // A line passing farther from the centre than half the diagonal misses the enclosing sphere
    // and so the box.
    if (toLine.dot(toLine) > 0.25f * diag.dot(diag)) return FALSE;

    SbVec3f corner[8];
    for (int k = 0; k < 8; k++)
        corner[k].setValue((k & 1) ? min[0] : max[0], (k & 2) ? min[1] : max[1],
                           (k & 4) ? min[2] : max[2]);
    // Wound so that every triangle's normal points out of the box.
    static const int tris[12][3] = {{2, 1, 0}, {2, 3, 1}, {4, 5, 6}, {6, 5, 7},
                                    {0, 6, 2}, {0, 4, 6}, {1, 3, 7}, {1, 7, 5},
                                    {1, 4, 0}, {1, 5, 4}, {2, 7, 3}, {2, 6, 7}};
    SbBool hit = FALSE;
    for (const auto& t : tris) {
        SbVec3f pt, bary;
        SbBool front;
        if (intersect(corner[t[0]], corner[t[1]], corner[t[2]], pt, bary, front)) {
            (front ? enter : exit) = pt;
            hit = TRUE;
        }
    }
    return hit;
}

SbBool SbLine::intersect(float angle, const SbBox3f& box) const {
    if (box.isEmpty()) return FALSE;
    const SbVec3f& min = box.getMin();
    const SbVec3f& max = box.getMax();
    float margin;
    if (angle < 0.0f) {
        margin = -angle;
    } else {
        float t = std::tan(angle);
        margin = 0.0f;
        for (int k = 0; k < 8; k++) {
            SbVec3f c((k & 1) ? min[0] : max[0], (k & 2) ? min[1] : max[1],
                      (k & 4) ? min[2] : max[2]);
            // The farthest corner sets the margin for the whole box: 10 units away at angle 0.1 it
            // is about 1.003.
            margin = std::fmax(margin, (c - pos).length() * t);
        }
    }
    SbVec3f grow(margin, margin, margin);
    SbBox3f bigger(min - grow, max + grow);
    SbVec3f enter, exit;
    return intersect(bigger, enter, exit);
}
