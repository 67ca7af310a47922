/*
 * Turns pointer positions into the step-by-step rotations of a trackball drag. A position is
 * projected onto a sphere near the centre or onto a curved sheet further out, and two successive
 * points give the rotation. start must run first: it sets the plane, the centre and the last
 * point, which getRotation compares with and then replaces.
 */
#include <playercore/YpSphereProjector.h>

#include <cmath>

namespace {
constexpr float kRadius = 0.7f;
constexpr float kInvSqrt2 = 0.70710677f;
}  // namespace

YpSphereProjector::YpSphereProjector() : radius_(kRadius) {}

void YpSphereProjector::start(float x, float y) {
    planeDistance_ = 0;
    radius_ = kRadius;
    planeNormal_.setValue(0, 0, 1);
    center_.setValue(0, 0, 0);
    lastPoint_ = project(x, y);
}

YpSphereProjector::Rotation YpSphereProjector::getRotation(float x, float y) {
    const KqrVec3f point = project(x, y);
    const Rotation r = rotationBetween(lastPoint_, point);
    lastPoint_ = point;
    return r;
}

KqrVec3f YpSphereProjector::project(float x, float y) const {
    // The line from (x, y, 10) down to (x, y, -10) meets the plane at h.
    const KqrVec3f top(x, y, 10), bottom(x, y, -10);
    const KqrVec3f along = bottom - top;
    const float across = along.dot(planeNormal_);
    const KqrVec3f h = across != 0
                           ? top + along * ((planeDistance_ - top.dot(planeNormal_)) / across)
                           : top + planeNormal_ * (planeDistance_ - top.dot(planeNormal_));
    const float d = (h - center_).length();
    // The sheet joins the sphere without a jump: for radius 0.7 the limit is d = 0.495, where both
    // heights are 0.495.
    if (d >= radius_ * kInvSqrt2) return h + KqrVec3f(0, 0, radius_ * radius_ * 0.5f / d);
    // The first point of the sphere seen from above.
    const KqrVec3f direction(0, 0, -1);
    const float b = 2 * direction.dot(top);
    const float c = top.dot(top) - radius_ * radius_;
    const float disc = b * b - 4 * c;
    if (disc < 0) return h;
    float t = (-b - std::sqrt(disc)) / 2;
    if (t < 0) t = (std::sqrt(disc) - b) / 2;
    return top + direction * t;
}

YpSphereProjector::Rotation YpSphereProjector::rotationBetween(const KqrVec3f& a,
                                                               const KqrVec3f& b) const {
    // Half the chord over the radius is the sine of half the angle: a chord of 0.7 gives 0.5, a
    // turn of 60 degrees. Sheet points can lie further apart than the diameter, where asin has no
    // value.
    const float x = (b - a).length() / (2 * radius_);
    if (x < 0.000001f || x > 1) return Rotation{};
    KqrVec3f axis = (a - center_).cross(b - center_);
    axis.normalize();
    return Rotation{axis, -2 * std::asin(x)};
}
