/*
 * Turns pointer drags into a rotation about the local y axis. onPress chooses between disk and
 * cylinder tracking from the angle of view, stores the shape to track on and runs the first
 * onDrag. Each onDrag finds the tracked point, adds the turn since previous_ to angle_, and sends
 * the point and the rotation. onRelease can store the total as the offset for the next drag.
 */
#include <playercore/YpCylinderSensor.h>

#include "NodeFieldValues.h"

#include <playercore/YpNodeClass.h>
#include <playercore/YpPointerAction.h>

#include <cmath>
#include <numbers>

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

KqrVec3f unit(KqrVec3f v) {
    v.normalize();
    return v;
}
}  // namespace

const YpNodeClass& YpCylinderSensor::nodeClass() {
    static const YpNodeClass c("YpCylinderSensor", ypNodeClassGuid(0x52),
                               &YpPointingSensor::nodeClass(),
                               {
                                   {"autoOffset", kYpSFBool, kYpKindExposedField, "TRUE"},
                                   {"diskAngle", kYpSFFloat, kYpKindExposedField, "0.262"},
                                   {"maxAngle", kYpSFFloat, kYpKindExposedField, "-1"},
                                   {"minAngle", kYpSFFloat, kYpKindExposedField, "0"},
                                   {"offset", kYpSFFloat, kYpKindExposedField, "0"},
                                   {"rotation_changed", kYpSFRotation, kYpKindEventOut, "0 0 1 0"},
                                   {"trackPoint_changed", kYpSFVec3f, kYpKindEventOut, nullptr},
                               });
    return c;
}

YpNode* YpCylinderSensor::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpCylinderSensor>(block, type, scene);
}

YpNode* createYpCylinderSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpCylinderSensor::create(block, type, scene);
}

YpCylinderSensor::YpCylinderSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpPointingSensor(block, type, scene) {}

const YpGuid& YpCylinderSensor::getTypeGuid() const { return nodeClass().getGuid(); }

void YpCylinderSensor::onPress(YpPointerAction* action) {
    const KqrVec3f hit = localHitPoint(action);
    const KqrVec3f eye = localEye(action);
    cacheViewInverse(action);
    const KqrVec3f toEye = unit(eye - hit);
    const float c = std::cos(floatField(this, kDiskAngle));
    // toEye.y is the cosine of the angle between the y axis and the direction to the eye. The
    // default diskAngle of 0.262 makes c about 0.966, so a view within about 15 degrees of the
    // axis, from either end, tracks a disk.
    mode_ = toEye.y > c ? kDiskAbove : toEye.y < -c ? kDiskBelow : kCylinder;
    if (mode_ != kCylinder) {
        normal_.setValue(0, 1, 0);
        planeDistance_ = hit.y;
    } else {
        const KqrVec3f up(0, 1, 0);
        // The double cross product removes the y part of eye, leaving the level direction from the
        // axis towards the viewer.
        normal_ = unit(up.cross(eye).cross(up));
        radius_ = std::sqrt(hit.x * hit.x + hit.z * hit.z);
        // The plane cuts the cylinder at edge_ to either side of its middle, so surface and plane
        // meet there. For a hit at (3, 1, 4) the radius is 5, the edge 4.5 and the plane distance
        // sqrt(25 - 20.25), about 2.18.
        edge_ = 0.9f * radius_;
        planeDistance_ = std::sqrt(std::max(radius_ * radius_ - edge_ * edge_, 0.0f));
        center_ = normal_ * planeDistance_;
    }
    // Has to come last, as it reads the mode and the plane set above.
    onDrag(action, true);
}

// Works in units of the radius, where the surface is x * x + z * z = 1. A miss, a zero radius or a
// ray parallel to the axis returns false and leaves hit alone.
bool YpCylinderSensor::cylinderHit(const KqrVec3f& nearPoint, const KqrVec3f& farPoint,
                                   KqrVec3f& hit) const {
    if (radius_ <= 0) return false;
    const KqrVec3f a = nearPoint * (1 / radius_);
    const KqrVec3f u = unit(farPoint - nearPoint);
    const float qa = u.x * u.x + u.z * u.z;
    const float qb = 2 * (u.x * a.x + u.z * a.z);
    const float qc = a.x * a.x + a.z * a.z - 1;
    const float disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return false;
    const float root = std::sqrt(disc);
    // Adding root to the size of qb avoids subtracting nearly equal numbers and dividing by qa.
    // For radius 5 and a ray from z = 10 straight at the axis, qb = -4 and qc = 3 give root 2,
    // denominator 6 and t = 1: the near side, z = 5.
    const float denominator = qb > 0 ? qb + root : root - qb;
    if (denominator == 0) return false;
    const float t = qb > 0 ? -2 * qc / denominator : 2 * qc / denominator;
    hit = (a + u * t) * radius_;
    return true;
}

bool YpCylinderSensor::inFront(const KqrVec3f& v) const {
    return (v - lineFoot(v)).length() < 0.99f * edge_;
}

// Signed turn from p to q, positive from +z towards +x. The flags are passed in, not worked out
// here, because an edge point has to count as front for one part of a split and as outside for the
// other.
float YpCylinderSensor::rotationBetween(const KqrVec3f& p, bool pIn, const KqrVec3f& q,
                                        bool qIn) const {
    if (pIn && qIn) {
        KqrVec3f u(p.x, 0, p.z), v(q.x, 0, q.z);
        if (u.normalize() == 0 || v.normalize() == 0) return 0;
        const float cosine = u.dot(v);
        // Rounding can push the cosine just past 1, where acos would give NaN.
        if (cosine < -1 || cosine > 1) return 0;
        return u.cross(v).y >= 0 ? std::acos(cosine) : -std::acos(cosine);
    }
    if (pIn != qIn) {
        // Through the point where the outside one's line meets the edge.
        const KqrVec3f& outside = pIn ? q : p;
        const KqrVec3f foot = lineFoot(outside);
        const KqrVec3f middle = foot + unit(outside - foot) * edge_;
        return rotationBetween(p, pIn, middle, pIn) + rotationBetween(middle, qIn, q, qIn);
    }
    const KqrVec3f lp(p.x, 0, p.z), lq(q.x, 0, q.z);
    const KqrVec3f l = lp - lineFoot(lp), r = lq - lineFoot(lq);
    if (l.dot(r) < 0) {
        // On opposite sides of the line: across the front.
        const KqrVec3f m1 = lineFoot(lp) + unit(l) * edge_;
        const KqrVec3f m2 = lineFoot(lq) + unit(r) * edge_;
        return rotationBetween(p, false, m1, false) + rotationBetween(m1, true, m2, true) +
               rotationBetween(m2, false, q, false);
    }
    // Moving one radius along the plane counts as one radian: with radius 2, going from 3 to 4
    // units off the line gives 0.5. Outward movement turns one way on one side of the line and the
    // other way on the other.
    const float s = radius_ != 0 ? (r - l).length() / radius_ : 0;
    const float signedS = l.dot(l) < r.dot(r) ? s : -s;
    return normal_.cross(l).y >= 0 ? signedS : -signedS;
}

void YpCylinderSensor::onDrag(YpPointerAction* action, bool first) {
    KqrVec3f start, end;
    getLocalPointerRay(action, start, end);
    KqrVec3f point;
    if (mode_ != kCylinder) {
        point = intersectPlane(start, end, normal_, planeDistance_);
    } else if (!cylinderHit(start, end, point) || !inFront(point)) {
        point = intersectPlane(start, end, normal_, planeDistance_);
    }
    if (first) {
        angle_ = 0;
    } else if (mode_ != kCylinder) {
        float delta = std::atan2(point.x, point.z) - std::atan2(previous_.x, previous_.z);
        // atan2 jumps by a full turn at -z: from 3.0 to -3.0 the difference is -6, corrected here
        // to about 0.28.
        if (delta > kPi) delta -= 2 * kPi;
        if (delta < -kPi) delta += 2 * kPi;
        angle_ += delta;
    } else {
        angle_ += rotationBetween(previous_, inFront(previous_), point, inFront(point));
    }
    const float offset = floatField(this, kOffset);
    const float minAngle = floatField(this, kMinAngle), maxAngle = floatField(this, kMaxAngle);
    // The defaults 0 and -1 switch the limits off. angle_ itself is cut, so dragging back acts at
    // once instead of first undoing the overshoot: offset 0.5, angle 0.8 and maxAngle 1 leave
    // angle_ at 0.5.
    if (minAngle <= maxAngle) {
        const float total = offset + angle_;
        if (total < minAngle) angle_ = minAngle - offset;
        if (total > maxAngle) angle_ = maxAngle - offset;
    }
    previous_ = point;
    sendVec3(kTrackPointChanged, point);
    const float rotation[4] = {0, 1, 0, offset + angle_};
    sendFloats(kRotationChanged, rotation, 4);
}

void YpCylinderSensor::onRelease(YpPointerAction*) {
    if (!boolField(this, kAutoOffset)) return;
    // An angle about -y is the negated angle about +y, the axis onDrag adds the offset on.
    const float* rotation = floatsField(this, kRotationChanged);
    sendFloat(kOffset, rotation[1] < 0 ? -rotation[3] : rotation[3]);
}
