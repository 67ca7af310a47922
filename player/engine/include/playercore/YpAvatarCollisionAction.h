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
    // The frame's work; time is the scene's current time.
    void collide(YpNode* root, const YpTime& time);
    void resetProximityTracking();
    YpProximityTracker* getProximityTracker() { return proximity.get(); }
    KqrVec3f transformPoint(const KqrVec3f& p) const;
    void setJumping(bool on) { jumping = on; }
    void setAvatar(float radiusValue, float torsoValue, float kneeValue, float footValue);
    float getRadius() const { return radius; }
    float getTorso() const { return torso; }
    float getKnee() const { return knee; }
    float getFoot() const { return foot; }

    // Written before each collide, read after it.
    bool active = true;
    bool airborne = false;
    bool jumping = false;
    KqrVec3f preMovePosition, startPosition, targetPosition, resultPosition;
    KqrRotation preMoveOrientation, startOrientation, targetOrientation, resultOrientation;

    // ---- for nodes during the traversal
    bool testBoundingBox(const YpBox3f& box) override;
    void pushMatrix(const KqrMatrix& m) override;
    void popMatrix() override;
    const KqrMatrix& getInverseMatrix() override;
    bool isCollecting() override { return collecting; }
    void setCollecting(bool on) override { collecting = on; }
    int collideGeometry(TeskObject* faceSet) override;
    bool collideSphere(float sphereRadius) override;
    void pushCollisionNode(YpCollisionContact* node) override;
    void popCollisionNode() override;
    bool isProximityEnabled() override { return proximityEnabled; }
    void setProximityEnabled(bool on) override { proximityEnabled = on; }
    KqrVec3f getSegmentStart() override { return segmentStart; }
    KqrVec3f getSegmentEnd() override { return segmentEnd; }
    bool isProximityTracked(YpProximityTarget* sensor) override;
    void trackProximitySensor(YpProximityTarget* sensor) override;
    // unitBox in the current node's coordinates.
    const YpBox3f& getLocalAvatarBox();

    // The matrix from world to box units of the current pass.
    const KqrMatrix& getPassMatrix() const { return passMatrix; }
    const KqrMatrix& getViewpointTransform() const { return viewpointTransform; }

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

    bool inverseValid = false, localBoxValid = false;
    bool proximityEnabled = false;
    bool collecting = false;
    bool hitFound = false;
    bool horizontalMode = true;
    bool movingUp = false;
    bool firstRun = true;
    bool viewMatrixDirty = true;
    bool blockedVertical = false;
    bool blockedAtStart = false;
    float radius = 0.25f, torso = 0.9f, knee = 0.7f, foot = 0.1f;
    float nearestHit = 0.5f;
    float ground = -0.50001f, ceiling = 0.5f;
    float feetLevel = 0, kneeLevel = 0, eyeLevel = 0;
    KqrVec3f segmentStart, segmentEnd;
    KqrVec3f hitNormal;
    std::vector<KqrMatrix> stack_;
    int top_ = 0;
    KqrMatrix cachedInverse;
    YpBox3f localAvatarBox;
    KqrMatrix passMatrix;
    KqrMatrix viewpointTransform, viewpointTransformInverse;
    KqrMatrix sweepMatrix;
    YpNode* root = nullptr;
    YpTime previousTime, currentTime;
    YpSceneManager* sceneManager = nullptr;
    std::unique_ptr<Contacts> contacts;
    std::unique_ptr<YpProximityTracker> proximity;
};
