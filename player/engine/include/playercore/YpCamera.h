#pragma once
// The player's perspective camera: eye position, orientation, field of view
// with aspect, near and far distances, and the matrices and pick rays built
// from them. The render action owns one; the camera locus node and the
// navigation set it, and nodes that depend on the viewer read it.

#include <portmath/KqrMatrix.h>
#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

class YpRenderAction;

class YpCamera {
public:
    YpCamera();
    virtual ~YpCamera();

    // Each setter ignores a value equal to the current one.
    void setPosition(const KqrVec3f& position);
    void setOrientation(const KqrRotation& orientation);
    // Values that are not positive leave the distance as it is.
    void setNearDistance(float distance);
    void setFarDistance(float distance);
    // The angle spans the smaller window dimension; an angle that is not
    // positive is pi/4, one above 0.99 pi is 0.99 pi; an aspect that is not
    // positive is 1.
    void setFieldOfView(float fieldOfView, float aspect);

    const KqrVec3f& getPosition() const { return position_; }
    const KqrRotation& getOrientation() const { return orientation_; }
    const KqrVec3f& getViewDirection() const { return viewDirection_; }
    float getAspect() const { return aspect_; }
    float getNearDistance() const { return near_; }
    float getFarDistance() const { return far_; }
    float getHorizontalHalfAngle() const { return halfAngleH_; }
    float getVerticalHalfAngle() const { return halfAngleV_; }
    // The field of view as setFieldOfView takes it (the smaller dimension).
    float getFieldOfView() const;

    // Rebuilds the view matrix (and the projection when stale).
    virtual void updateMatrices();
    void updateProjection();
    // World to clip space: view matrix × projection; call updateMatrices first.
    const KqrMatrix& getViewMatrix();
    const KqrMatrix& getProjectionMatrix() const { return projection_; }
    // World to eye; call updateMatrices first.
    const KqrMatrix& getWorldToEyeMatrix() const { return view_; }
    float getHorizontalTangent() const { return tanH_; }
    float getVerticalTangent() const { return tanV_; }
    // The near and far points of the ray through a window point given as
    // fractions of the width (from the left) and height (from the top).
    void getPickRay(float x, float y, KqrVec3f& nearPoint, KqrVec3f& farPoint);

    // Position or orientation changed since the flag was last taken.
    bool takeChangedFlag();
    // Loads near, far, field of view and the view matrix into the render
    // action's view (nothing without one).
    void applyToView(YpRenderAction* action);

private:
    float near_ = 0.125f;
    float far_ = 125.0f;
    bool viewValid_ = false;
    bool combinedValid_ = false;
    bool projectionValid_ = false;
    bool changed_ = true;
    float halfAngleH_;
    float halfAngleV_;
    float tanH_ = 1.0f;
    float tanV_ = 1.0f;
    float aspect_ = 1.0f;
    KqrVec3f position_;
    KqrVec3f viewDirection_{0, 0, -1};
    KqrRotation orientation_;
    KqrMatrix projection_;
    KqrMatrix view_;
    KqrMatrix combined_;
};
