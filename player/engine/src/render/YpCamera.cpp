/*
 * Turns a position, an orientation, clip distances and a field of view into view and projection
 * matrices and passes them to the renderer's view. The setters only mark what is stale, and
 * updateMatrices rebuilds it. It must run between a setter and getViewMatrix or getPickRay, since
 * these refresh only the product of the two matrices. changed_ follows position and orientation
 * alone and is cleared by takeChangedFlag.
 */
#include <playercore/YpCamera.h>

#include <playercore/YpRenderAction.h>

#include <renderutil/TeskView.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kQuarterPi = 0.785398f;
constexpr float kMaxFieldOfView = 3.1101768f;
}  // namespace

YpCamera::YpCamera() : halfAngleH_(kQuarterPi), halfAngleV_(kQuarterPi) {}

YpCamera::~YpCamera() = default;

void YpCamera::setPosition(const KqrVec3f& position) {
    if (position == position_) return;
    position_ = position;
    viewValid_ = false;
    changed_ = true;
}

void YpCamera::setOrientation(const KqrRotation& orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    float q[4];
    orientation_.getQuaternion(q);
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    // The direction (0, 0, -1) turned by the quaternion. No rotation, (0, 0, 0, 1), leaves it as
    // it is; a quarter turn about y, (0, 0.707, 0, 0.707), gives (-1, 0, 0).
    viewDirection_.setValue(-2 * (x * z + y * w), -2 * (y * z - x * w), -1 + 2 * (x * x + y * y));
    viewValid_ = false;
    changed_ = true;
}

void YpCamera::setNearDistance(float distance) {
    if (distance == near_) return;
    if (distance > 0) {
        near_ = distance;
        viewValid_ = false;
    }
    projectionValid_ = false;
}

void YpCamera::setFarDistance(float distance) {
    if (distance == far_) return;
    if (distance > 0) {
        far_ = distance;
        viewValid_ = false;
    }
    projectionValid_ = false;
}

// The angle applies to the shorter side of the window and the longer side is widened to suit. An
// angle of 1.5708 has a half angle of 0.7854 with tangent 1, so at aspect 2 the horizontal half
// angle becomes atan(2) = 1.107. An angle that is zero, negative or NaN becomes kQuarterPi.
void YpCamera::setFieldOfView(float fieldOfView, float aspect) {
    aspect_ = aspect > 0 ? aspect : 1.0f;
    if (!(fieldOfView > 0)) fieldOfView = kQuarterPi;
    if (fieldOfView > kMaxFieldOfView) fieldOfView = kMaxFieldOfView;
    const float half = fieldOfView / 2;
    const float other = aspect_ >= 1 ? std::fabs(std::atan(std::tan(half) * aspect_))
                                     : std::fabs(std::atan(std::tan(half) / aspect_));
    halfAngleH_ = aspect_ >= 1 ? other : half;
    halfAngleV_ = aspect_ >= 1 ? half : other;
    tanH_ = std::tan(halfAngleH_);
    tanV_ = std::tan(halfAngleV_);
    viewValid_ = false;
    projectionValid_ = false;
}

float YpCamera::getFieldOfView() const { return 2 * std::min(halfAngleH_, halfAngleV_); }

void YpCamera::updateMatrices() {
    // viewValid_ gates the projection as well: a new projection is picked up only if viewValid_
    // was cleared with it, as the setters do whenever they store a new value.
    if (viewValid_) return;
    if (!projectionValid_) updateProjection();
    KqrMatrix translate, rotate;
    translate.setTranslate(-position_);
    rotate.setRotate(orientation_.inverse());
    // Undoes the camera's position first and its orientation second, in row-vector order; swapped,
    // the camera would turn about the world's origin.
    view_ = translate * rotate;
    viewValid_ = true;
    combinedValid_ = false;
}

void YpCamera::updateProjection() {
    const float n = near_, f = far_;
    // Maps depth to -1 at the near distance and 1 at the far one. With n = 1 and f = 3, z = -1
    // gives -1 / 1 and z = -3 gives 3 / 3.
    projection_ = KqrMatrix(1 / tanH_, 0, 0, 0, 0, 1 / tanV_, 0, 0, 0, 0, (f + n) / (n - f), -1, 0,
                            0, 2 * f * n / (n - f), 0);
    projectionValid_ = true;
    combinedValid_ = false;
}

const KqrMatrix& YpCamera::getViewMatrix() {
    if (!combinedValid_) {
        combined_ = view_ * projection_;
        combinedValid_ = true;
    }
    return combined_;
}

void YpCamera::getPickRay(float x, float y, KqrVec3f& nearPoint, KqrVec3f& farPoint) {
    const KqrMatrix inverse = getViewMatrix().inverse();
    // x and y run from 0 to 1 from the window's top left corner, so (0, 0) becomes (-1, 1) and
    // (0.5, 0.5) becomes (0, 0). Depth -1 lies on the near plane and 1 on the far one.
    inverse.multVecMatrix(KqrVec3f(2 * x - 1, 1 - 2 * y, -1), nearPoint);
    inverse.multVecMatrix(KqrVec3f(2 * x - 1, 1 - 2 * y, 1), farPoint);
}

bool YpCamera::takeChangedFlag() {
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

void YpCamera::applyToView(YpRenderAction* action) {
    updateMatrices();
    TeskView* view = action ? action->getView() : nullptr;
    if (!view) return;
    view->setNearDistance(near_);
    view->setFarDistance(far_);
    view->setFieldOfViewByHeight(2 * tanV_);
    view->setCameraMatrix(view_.getValue());
}
