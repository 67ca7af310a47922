/*
 * Turns a pointer drag into a rotation about the local origin, as if the user were turning a ball.
 * onPress fixes the ball's radius from the hit point and a plane that cuts the ball facing the
 * eye; both stay fixed for the drag. onDrag projects the pointer onto the ball, or onto the plane
 * outside the ball's usable cap, and multiplies the step since the last point into accumulated_.
 * onRelease can store the result as the offset from which the next drag starts.
 */
#include <playercore/YpSphereSensor.h>

#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpNodeClass.h>

#include <algorithm>
#include <cmath>

namespace {
const KqrRotation kIdentity(0, 0, 0.1f, 0);
}  // namespace

const YpNodeClass& YpSphereSensor::nodeClass() {
    static const YpNodeClass c("YpSphereSensor", ypNodeClassGuid(0x60),
                               &YpPointingSensor::nodeClass(),
                               {
                                   {"autoOffset", kYpSFBool, kYpKindExposedField, "TRUE"},
                                   {"offset", kYpSFRotation, kYpKindExposedField, "0 0 1 0"},
                                   {"rotation_changed", kYpSFRotation, kYpKindEventOut, "0 0 1 0"},
                                   {"trackPoint_changed", kYpSFVec3f, kYpKindEventOut, nullptr},
                               });
    return c;
}

YpNode* YpSphereSensor::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpSphereSensor>(block, type, scene);
}

YpNode* createYpSphereSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpSphereSensor::create(block, type, scene);
}

YpSphereSensor::YpSphereSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpPointingSensor(block, type, scene) {}

const YpGuid& YpSphereSensor::getTypeGuid() const { return nodeClass().getGuid(); }

void YpSphereSensor::onPress(YpPointerAction* action) {
    viewDirection_ = localEye(action);
    viewDirection_.normalize();
    radius_ = localHitPoint(action).length();
    sheetRadius_ = 0.9f * radius_;
    // By Pythagoras, the plane at this distance cuts the sphere in a circle of radius
    // sheetRadius_: radius 1 gives 0.9 and a distance of about 0.436. The max keeps the root's
    // argument from going below zero.
    planeDistance_ = std::sqrt(std::max(radius_ * radius_ - sheetRadius_ * sheetRadius_, 0.0f));
    planeCenter_ = viewDirection_ * planeDistance_;
    cacheViewInverse(action);
    // The first drag step needs the radius, plane and view direction set above, and it restarts
    // accumulated_ from no rotation.
    onDrag(action, true);
}

bool YpSphereSensor::onSphere(const KqrVec3f& v) const {
    // Drops v onto the plane along the view direction, so the test measures the sideways distance
    // from the plane's centre and not the depth.
    const KqrVec3f foot = v - viewDirection_ * (viewDirection_.dot(v) - planeDistance_);
    return (foot - planeCenter_).length() < 0.99f * sheetRadius_;
}

bool YpSphereSensor::hitSphere(const KqrVec3f& start, const KqrVec3f& end, KqrVec3f& hit) const {
    KqrVec3f u = end - start;
    if (u.normalize() == 0) return false;
    // u has unit length, so the quadratic's leading term is 1 and t is a distance from start. A
    // start inside the sphere makes the first root negative, and the second is taken.
    const float b = u.dot(start);
    const float c = start.dot(start) - radius_ * radius_;
    const float disc = b * b - c;
    if (disc < 0) return false;
    const float root = std::sqrt(disc);
    float t = -b - root;
    if (t < 0) t = -b + root;
    if (t < 0) return false;
    hit = start + u * t;
    return true;
}

KqrVec3f YpSphereSensor::project(YpPointerAction* action) const {
    KqrVec3f start, end;
    getLocalPointerRay(action, start, end);
    const KqrVec3f onPlane = intersectPlane(start, end, viewDirection_, planeDistance_);
    KqrVec3f s;
    if (hitSphere(start, end, s) && onSphere(s)) return s;
    return onPlane;
}

KqrRotation YpSphereSensor::rotationByRule(const KqrVec3f& a, const KqrVec3f& b,
                                           bool sphere) const {
    if (sphere) {
        if (a.length() == 0 || b.length() == 0) return kIdentity;
        return KqrRotation(a, b);
    }
    const KqrVec3f d = b - a;
    KqrVec3f axis = viewDirection_.cross(d);
    if (axis.normalize() == 0) return kIdentity;
    // Rolls the ball along the plane: a move of 1 with radius 2 turns it by 0.5 radians about an
    // axis square to the move and the view.
    return KqrRotation(axis, radius_ != 0 ? d.length() / radius_ : 0);
}

KqrRotation YpSphereSensor::rotationBetween(const KqrVec3f& a, const KqrVec3f& b) const {
    const bool aSphere = onSphere(a), bSphere = onSphere(b);
    if (aSphere == bSphere) return rotationByRule(a, b, aSphere);
    // From the sphere to the plane or back: through the point where the
    // line from the plane's centre toward the plane point meets the sphere.
    const KqrVec3f& planePoint = aSphere ? b : a;
    KqrVec3f middle;
    if (!hitSphere(planeCenter_, planePoint, middle)) {
        nodeWarning(0x80000555, "SphereSensor: could not intersect plane line with sphere");
        return kIdentity;
    }
    // The factors stand in the order of motion, as in onDrag. The middle point belongs to both
    // surfaces, so either rule can use it.
    return rotationByRule(a, middle, aSphere) * rotationByRule(middle, b, bSphere);
}

void YpSphereSensor::onDrag(YpPointerAction* action, bool first) {
    const KqrVec3f point = project(action);
    accumulated_ = first ? kIdentity : accumulated_ * rotationBetween(lastPoint_, point);
    lastPoint_ = point;
    sendVec3(kTrackPointChanged, point);
    const KqrRotation rotation = KqrRotation(floatsField(this, kOffset)) * accumulated_;
    float value[4];
    rotation.getValue(value);
    sendFloats(kRotationChanged, value, 4);
}

void YpSphereSensor::onRelease(YpPointerAction*) {
    if (!boolField(this, kAutoOffset)) return;
    // rotation_changed already includes the old offset, so it replaces the offset instead of being
    // added to it.
    sendFloats(kOffset, floatsField(this, kRotationChanged), 4);
}
