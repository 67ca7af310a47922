#include <playercore/YpNavController.h>

#include "render/RotationPart.h"

#include <playercore/YpBindStacks.h>
#include <playercore/YpCamera.h>
#include <playercore/YpCameraLocus.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNavigationInfo.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpViewpoint.h>

#include <portmath/KqrRotation.h>

#include <cmath>

namespace {
// The avatar radius without an avatarSize.
constexpr float kDefaultAvatarRadius = 0.25f;

template <class F>
F* fieldOf(YpNode* node, int k) {
    return static_cast<F*>(node->currentClassField(k));
}

// Sets a camera locus field of n floats and sends its event.
void setLocusField(YpNode* locus, int k, const float* value, int n) {
    YpField* field = locus->classField(k);
    if (!field) return;
    float* to =
        n == 1 ? &static_cast<YpSFFloat*>(field)->value : static_cast<YpSFFloats*>(field)->value;
    for (int i = 0; i < n; ++i) to[i] = value[i];
    YpNodeFields::sendEventOut(locus->getFieldBlock(), locus->classFieldIndex(k));
}
}  // namespace

void YpNavController::updateCurrentViewpoint(YpViewpoint* viewpoint, int reason) {
    if (viewpoint != current_) {
        current_ = viewpoint;
        // Its place in the world comes with the next pre-pass.
        transform_ = KqrMatrix();
        scale_ = 1;
    }
    placementPending_ = true;
    manager_->requestRedraw(0);
}

void YpNavController::updateViewpointBinding(YpViewpoint*, int) {}

void YpNavController::updateCurrentViewpointTransform(YpViewpoint* viewpoint,
                                                      const KqrMatrix& matrix) {
    if (viewpoint != current_) return;
    transform_ = matrix;
    const float rows =
        KqrVec3f(matrix[0]).length() + KqrVec3f(matrix[1]).length() + KqrVec3f(matrix[2]).length();
    scale_ = rows * 0.33333334f;
    updateClipDistances();
    placementPending_ = true;
    manager_->requestRedraw(0);
}

void YpNavController::navigationInfoBound(YpNavigationInfo*) { updateClipDistances(); }

// Near: half the avatar radius; far: the visibility limit (0: from the
// scene); both in the bound Viewpoint's scale.
void YpNavController::updateClipDistances() {
    YpBindStacks* stacks = manager_->getBindStacks();
    auto* info =
        stacks ? dynamic_cast<YpNavigationInfo*>(stacks->getTop(YpBindStacks::kNavigationInfo))
               : nullptr;
    if (!info) return;
    auto* avatar = fieldOf<YpMFFloat>(info, YpNavigationInfo::kAvatarSize);
    const float radius = avatar->getCount() >= 1 ? avatar->getValues()[0] : kDefaultAvatarRadius;
    const float limit = fieldOf<YpSFFloat>(info, YpNavigationInfo::kVisibilityLimit)->value;
    manager_->setClipDistances(radius * scale_ * 0.5f, limit * scale_);
}

void YpNavController::navigate(YpNode*) {
    YpBindStacks* stacks = manager_->getBindStacks();
    auto* top =
        stacks ? dynamic_cast<YpViewpoint*>(stacks->getTop(YpBindStacks::kViewpoint)) : nullptr;
    if (!top) return;
    if (top != current_) updateCurrentViewpoint(top, 0);
    if (!placementPending_) return;
    placementPending_ = false;
    placeCamera();
}

// The camera at the Viewpoint's fields carried into the world.
void YpNavController::placeCamera() {
    const float* p = fieldOf<YpSFVec3f>(current_, YpViewpoint::kPosition)->value;
    const float* r = fieldOf<YpSFRotation>(current_, YpViewpoint::kOrientation)->value;
    const float fieldOfView = fieldOf<YpSFFloat>(current_, YpViewpoint::kFieldOfView)->value;
    KqrVec3f position;
    transform_.multVecMatrix(KqrVec3f(p), position);
    const KqrRotation orientation =
        KqrRotation(r) * KqrRotation().setValue(ypRotationPart(transform_));
    float rotation[4];
    orientation.getValue(rotation);
    YpBindStacks* stacks = manager_->getBindStacks();
    auto* locus = stacks ? dynamic_cast<YpCameraLocus*>(stacks->getBoundCameraLocus()) : nullptr;
    if (locus) {
        setLocusField(locus, YpCameraLocus::kPosition, position.getValue(), 3);
        setLocusField(locus, YpCameraLocus::kOrientation, rotation, 4);
        setLocusField(locus, YpCameraLocus::kFieldOfView, &fieldOfView, 1);
        locus->applyPosition();
        locus->applyOrientation();
        locus->applyFieldOfView();
        return;
    }
    if (YpCamera* camera = manager_->getCamera()) {
        camera->setPosition(position);
        camera->setOrientation(orientation);
        camera->setFieldOfView(fieldOfView, camera->getAspect());
    }
}

void YpNavController::resetScene() {
    current_ = nullptr;
    transform_ = KqrMatrix();
    scale_ = 1;
    placementPending_ = false;
}
