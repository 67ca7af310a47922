/*
 * Builds a sphere around a box and intersects spheres with lines, both intersect() forms taking
 * their distances from roots().
 */
#include <scenecore/SbBox3f.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbSphere.h>

#include <cmath>

void SbSphere::circumscribe(const SbBox3f& box) {
    center = box.getCenter();
    radius = (box.getMax() - center).length();
}

namespace {

// Roots t of |position + t·direction - centre| = radius; FALSE when the line misses.
bool roots(const SbLine& l, const SbVec3f& center, float radius, float& t0, float& t1) {
    SbVec3f v = l.getPosition() - center;
    float b = 2.0f * l.getDirection().dot(v);
    float c = v.dot(v) - radius * radius;
    // The t² coefficient is taken as 1, so the direction must have unit length. From (0, 0, 5)
    // along (0, 0, -1) with radius 1 at the origin, b = -10, c = 24 and d = 4, giving t = 4 and 6.
    float d = b * b - 4.0f * c;
    if (d < 0.0f) return false;
    float sq = std::sqrt(d);
    t0 = (-b - sq) / 2.0f;
    t1 = (-b + sq) / 2.0f;
    return true;
}

}  // namespace

SbBool SbSphere::intersect(const SbLine& l, SbVec3f& intersection) const {
    float t0, t1;
    if (!roots(l, center, radius, t0, t1)) return FALSE;
    // A start inside the sphere makes t0 negative, so the exit point is used; if t1 is negative
    // too, the sphere lies behind.
    float t = t0 < 0.0f ? t1 : t0;
    if (t < 0.0f) return FALSE;
    intersection = l.getPosition() + l.getDirection() * t;
    return TRUE;
}

SbBool SbSphere::intersect(const SbLine& l, SbVec3f& enter, SbVec3f& exit) const {
    float t0, t1;
    if (!roots(l, center, radius, t0, t1)) return FALSE;
    enter = l.getPosition() + l.getDirection() * t0;
    exit = l.getPosition() + l.getDirection() * t1;
    return TRUE;
}
