#pragma once
// Moves the avatar through the world without passing through geometry: each
// frame the navigation controller gives it the camera's start and the place
// the user navigator wants to reach; boxes standing for the avatar's body are
// swept along the motion, the scene graph tests its geometry against them,
// and the action answers where the avatar may go (short of walls, sliding
// along them, up low steps, on the ground). It sends the touched Collision
// nodes their collideTime and drives proximity tracking. One per scene
// manager, used on its transaction thread.

#include <playercore/YpCollisionAction.h>

#include <playerbase/YpArray.h>
#include <playerbase/YpTime.h>
#include <portmath/KqrMatrix.h>
#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

#include <memory>
#include <vector>

class YpNode;
class YpProximityTracker;
class YpSceneManager;

class YpAvatarCollisionAction : public YpCollisionAction {
public:
    YpAvatarCollisionAction();
    ~YpAvatarCollisionAction() override;
    YpAvatarCollisionAction(const YpAvatarCollisionAction&) = delete;
    YpAvatarCollisionAction& operator=(const YpAvatarCollisionAction&) = delete;

    // ---- for the navigation controller
    void setViewpointTransform(const KqrMatrix& matrix);
    // The frame's move, given before collide: where the camera stood before
    // this frame's bindings and animations, where the user navigator began
    // and where it wants to go. Inactive, the avatar passes through geometry.
    void setActive(bool on) { active_ = on; }
    void setJumping(bool on) { jumping_ = on; }
    void setPreMove(const KqrVec3f& position, const KqrRotation& orientation);
    void setStart(const KqrVec3f& position, const KqrRotation& orientation);
    void setTarget(const KqrVec3f& position, const KqrRotation& orientation);
    // The frame's work; time is the scene's current time.
    void collide(YpNode* root, const YpTime& time);
    // Where the avatar may go, and whether it stands on nothing.
    const KqrVec3f& getResultPosition() const { return resultPosition_; }
    const KqrRotation& getResultOrientation() const { return resultOrientation_; }
    bool isAirborne() const { return airborne_; }
    void resetProximityTracking();
    YpProximityTracker* getProximityTracker() { return proximity_.get(); }
    KqrVec3f transformPoint(const KqrVec3f& p) const;
    void setAvatar(float radiusValue, float torsoValue, float kneeValue, float footValue);
    float getRadius() const { return radius_; }
    float getTorso() const { return torso_; }
    float getKnee() const { return knee_; }
    float getFoot() const { return foot_; }

    // ---- for nodes during the traversal
    bool testBoundingBox(const YpBox3f& box) override;
    void pushMatrix(const KqrMatrix& m) override;
    void popMatrix() override;
    const KqrMatrix& getInverseMatrix() override;
    bool isCollecting() override { return collecting_; }
    void setCollecting(bool on) override { collecting_ = on; }
    int collideGeometry(TeskObject* faceSet) override;
    bool collideSphere(float sphereRadius) override;
    void pushCollisionNode(YpCollisionContact* node) override;
    void popCollisionNode() override;
    bool isProximityEnabled() override { return proximityEnabled_; }
    void setProximityEnabled(bool on) override { proximityEnabled_ = on; }
    KqrVec3f getSegmentStart() override { return segmentStart_; }
    KqrVec3f getSegmentEnd() override { return segmentEnd_; }
    bool isProximityTracked(YpProximityTarget* sensor) override;
    void trackProximitySensor(YpProximityTarget* sensor) override;
    // unitBox in the current node's coordinates.
    const YpBox3f& getLocalAvatarBox();

    // The matrix from world to box units of the current pass.
    const KqrMatrix& getPassMatrix() const { return passMatrix_; }
    const KqrMatrix& getViewpointTransform() const { return viewpointTransform_; }

private:
    struct Contacts;
    // One pass's box: translation, scale, heading and anchor.
    void setBox(const KqrVec3f& t, const KqrVec3f& s, float heading, const KqrVec3f& anchor);
    void traversePass(int pass);
    void horizontalPass(const KqrVec3f& d, KqrVec3f& motion, float heading);
    void verticalPass(const KqrVec3f& d, const KqrVec3f& motion, float heading, bool moved);
    void displacementSweep();
    void classifyVertical(float bottom, float top, float farX, bool haveFar);
    void recordHit(float value);
    void setRange(float a, float end);
    void storePending();
    void sendContactTimes();
    KqrVec3f boxPoint(const KqrVec3f& p) const;
    void touchHorizontal(float x, const KqrVec3f& normal);

    bool active_ = true;
    bool airborne_ = false;
    bool jumping_ = false;
    KqrVec3f preMovePosition_, startPosition_, targetPosition_, resultPosition_;
    KqrRotation preMoveOrientation_, startOrientation_, targetOrientation_, resultOrientation_;
    bool inverseValid_ = false, localBoxValid_ = false;
    bool proximityEnabled_ = false;
    bool collecting_ = false;
    bool hitFound_ = false;
    bool horizontalMode_ = true;
    bool movingUp_ = false;
    bool firstRun_ = true;
    bool viewMatrixDirty_ = true;
    bool blockedVertical_ = false;
    bool blockedAtStart_ = false;
    float radius_ = 0.25f, torso_ = 0.9f, knee_ = 0.7f, foot_ = 0.1f;
    float nearestHit_ = 0.5f;
    float ground_ = -0.50001f, ceiling_ = 0.5f;
    float feetLevel_ = 0, kneeLevel_ = 0, eyeLevel_ = 0;
    KqrVec3f segmentStart_, segmentEnd_;
    KqrVec3f hitNormal_;
    std::vector<KqrMatrix> stack_;
    int top_ = 0;
    KqrMatrix cachedInverse_;
    YpBox3f localAvatarBox_;
    KqrMatrix passMatrix_;
    KqrMatrix viewpointTransform_, viewpointTransformInverse_;
    KqrMatrix sweepMatrix_;
    YpNode* root_ = nullptr;
    YpTime previousTime_, currentTime_;
    YpSceneManager* sceneManager_ = nullptr;
    std::unique_ptr<Contacts> contacts_;
    std::unique_ptr<YpProximityTracker> proximity_;
};
