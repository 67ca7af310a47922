#pragma once
// Decides once per frame where the camera of a scene is: from the bound
// Viewpoint and NavigationInfo, a transition between viewpoints, the user
// navigator's motion and avatar collision. Keeps the viewpoint list the
// dashboard offers, carries out its viewpoint requests and reads and sets
// the camera as VRML text for the external interface. One per scene manager.

#include <playercore/YpNavigationListener.h>

#include <playerbase/YpArray.h>
#include <playerbase/YpString.h>
#include <playerbase/YpTime.h>
#include <portmath/KqrMatrix.h>
#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class YpAvatarCollisionAction;
class YpCamera;
class YpCameraAnimator;
class YpCameraLocus;
class YpNavigatorLink;
class YpNode;
class YpSceneManager;
class YpScenePointerAction;
class YpWin32ControlPanel;

class YpNavController : public YpNavigationListener {
public:
    // The dashboard's "no mode" value.
    static constexpr int kUndefinedMode = 99;

    explicit YpNavController(YpSceneManager* manager);
    ~YpNavController() override;
    YpNavController(const YpNavController&) = delete;
    YpNavController& operator=(const YpNavController&) = delete;

    // ---- from the scene manager on behalf of nodes (transaction thread)
    void updateCurrentViewpoint(YpViewpoint* viewpoint, int reason) override;
    void updateViewpointBinding(YpViewpoint* viewpoint, int reason) override;
    void updateCurrentViewpointTransform(YpViewpoint* viewpoint, const KqrMatrix& matrix) override;
    void updateViewpointActiveStatus(YpViewpoint* viewpoint) override;
    void navigationInfoBound(YpNavigationInfo* info) override { updateCurrentNavInfo(info); }
    void updateCurrentNavInfo(YpNavigationInfo* info);
    void sceneLoaded();
    // The world goes: the viewpoint lists and everything bound are dropped.
    void resetScene();
    void disableInput() { inputEnabled_ = false; }
    void enableInput() { inputEnabled_ = true; }
    // The frame's step; 0x20000000.
    int navigate(YpAvatarCollisionAction* collisionAction, YpNode* root);

    // The user navigator of the scene's view (it registers itself; null
    // when it goes).
    void setUserNavigator(YpNavigatorLink* navigator);

    // ---- from the user navigator on behalf of the dashboard and the keys.
    // Called off the transaction thread they run there as level-14
    // transactions, so they never overlap a frame.
    // Kind 0 up, 1 down, 2 move, 3 enter, 4 exit; whether a pointing sensor
    // took the event. Never on the transaction thread.
    int handlePointerEvent(int kind, int x, int y);
    // The names of the offered viewpoints (owned by the controller, valid
    // until the next call); current is the bound one's index or -1. Null
    // when the list cannot be built.
    YpArray* getViewpointList(int& current);
    void gotoViewpoint(int n);
    void gotoHomeViewpoint();
    void do_vp_switch(bool next);
    void rebindCurrentViewpoint();
    void do_rebind_current_vp();
    void setHeadlight(bool on);
    void setFrameRateDisplay(bool on);
    void setFrameTimeDisplay(bool on);
    void setCollisionDetection(bool on);
    void setJustSwitchedToWalk() { justSwitchedToWalk_ = true; }

    // ---- external interface camera (transaction thread)
    void externalGetCamera(YpString& out);
    void externalSetCamera(const YpString& text);

    // Whether collidable geometry lies below the point (local coordinates);
    // hit receives the nearest such point (world coordinates).
    bool is_over_collideable_geometry(const KqrVec3f& point, YpNode* root, KqrVec3f* hit);

    // ---- readable state
    float getSpeed() const { return speed_; }
    bool isAnyAllowed() const { return anyAllowed_; }
    bool isModeSwitchEnabled() const { return modeSwitchEnabled_; }
    bool isGravityEnabled() const { return gravityEnabled_; }
    bool getHeadlight() const { return headlight_; }
    bool getCollisionDetection() const { return collisionDetection_; }
    bool getFrameRateDisplay() const { return frameRateDisplay_; }
    bool getFrameTimeDisplay() const { return frameTimeDisplay_; }
    int getPointerState() const { return pointerState_; }
    bool isCameraOnViewpoint() const { return cameraOnViewpoint_; }
    bool isTransitionRunning() const;
    YpViewpoint* getCurrentViewpoint() const { return currently_bound_vp; }
    const KqrVec3f& getFinalCameraPosition() const { return finalCameraPosition_; }
    const KqrRotation& getFinalCameraOrientation() const { return finalCameraOrientation_; }
    int getFrameCount() const { return frameCount_; }
    // The viewpoints seen live in this world, and those offered.
    int getCachedViewpointCount() const { return vp_cache.getLength(); }
    int getEligibleViewpointCount() const { return eligible_vp_list.getLength(); }

private:
    YpWin32ControlPanel* dashboard() const;
    YpCameraLocus* cameraLocus() const;
    YpAvatarCollisionAction* collisionAction() const;
    // Runs fn on the transaction thread (at once when already there).
    void runOnManager(const std::function<void()>& fn);
    void doGotoViewpoint(int n);
    void doGotoHome();
    void doSwitch(bool next);
    void doRebind();
    void doRebindCurrent();
    void find_eligible_viewpoints();
    bool isEligible(YpViewpoint* viewpoint) const;
    void setPendingViewpoint(YpViewpoint* viewpoint);
    void setReferenced(YpViewpoint*& slot, YpViewpoint* viewpoint);
    void update_nav_types(YpNavigationInfo* info);
    void updateClipDistances(YpNavigationInfo* info);
    YpNavigationInfo* boundNavigationInfo() const;
    void setRenderHeadlight(bool on);
    void writeLocusCamera(const KqrVec3f* position, const KqrRotation* orientation,
                          const float* fieldOfView);
    void do_external_set_camera();
    bool updateOverTerrain(const KqrVec3f& position, YpAvatarCollisionAction* collision,
                           YpNode* root, bool justSwitched);
    // The steps of a frame's navigation.
    struct Pose {
        KqrVec3f position;
        KqrRotation orientation;
    };
    struct UserMove {
        Pose result;
        int navChanged = 0;
        int gravityMoved = 0;
    };
    bool ensureBoundViewpoint();
    bool takeExpectedTransform(YpAvatarCollisionAction* collision);
    Pose readCamera(YpCameraLocus* locus, YpCamera* camera);
    bool followViewpoint(YpNavigatorLink* nav, double nowSeconds, bool placeAgain, Pose& pose,
                         Pose& onViewpoint);
    UserMove moveAvatar(YpNavigatorLink* nav, YpAvatarCollisionAction* collision, YpNode* root,
                        const YpTime& now, bool cut, Pose pose);
    bool placeCamera(YpAvatarCollisionAction* collision, YpNode* root, const Pose& result,
                     const Pose& onViewpoint);
    void finishFrame(bool again);
    void requestFrame();
    void clearViewpointStrings();

    YpSceneManager* manager_;
    std::unique_ptr<YpScenePointerAction> pointerAction_;
    std::unique_ptr<YpCameraAnimator> transitionAnimator_;
    std::atomic<YpNavigatorLink*> navigator_{nullptr};
    bool destroyed_ = false;
    bool scene_loaded = false;
    // Bound viewpoints are referenced while the controller names them.
    YpViewpoint* currently_bound_vp = nullptr;
    YpViewpoint* unbindingViewpoint_ = nullptr;
    bool cameraOnViewpoint_ = false;
    bool currentRebindable_ = false;
    bool anyAllowed_ = false;
    float speed_ = 1.0f;
    bool modeSwitchEnabled_ = false;
    bool gravityEnabled_ = false;
    bool headlight_ = false;
    YpPtrArray vp_cache;
    YpPtrArray eligible_vp_list;
    YpArray vp_string_list;
    YpViewpoint* lastBoundViewpoint_ = nullptr;
    KqrVec3f lastViewpointPosition_;
    KqrRotation lastViewpointOrientation_{0, 0, 0.1f, 0};
    bool frameRateDisplay_ = false;
    bool frameTimeDisplay_ = false;
    bool collisionDetection_ = true;
    int pointerState_ = 0;
    int frameCount_ = 0;
    KqrVec3f finalCameraPosition_;
    KqrRotation finalCameraOrientation_{0, 0, 0.1f, 0};
    bool over_terrain = false;
    bool justSwitchedToWalk_ = false;
    bool switchPending_ = false;
    YpViewpoint* pendingViewpoint_ = nullptr;
    bool headlightChanged_ = false;
    bool externalCameraPending_ = false;
    YpString externalCameraText_;
    KqrMatrix viewpointTransform_;
    KqrMatrix viewpointTransformInverse_;
    KqrMatrix viewpointPlacement_;
    KqrRotation inverseRotation_{0, 0, 0.1f, 0};
    bool animateNextBind_ = false;
    bool rebindSameRequested_ = false;
    bool transformExpected_ = false;
    bool transformChanged_ = false;
    bool jumpMode_ = true;
    bool unboundByRestore_ = false;
    bool unboundJump_ = false;
    bool transitionFrame_ = false;
    std::atomic<bool> inputEnabled_{false};
    bool firstFrame_ = true;
    float viewpointScale_ = 1.0f;
    YpTime lastFrameTime_;
    KqrVec3f globalCameraPosition_;
    KqrRotation globalCameraOrientation_{0, 0, 0.1f, 0};
    float globalFieldOfView_ = 0;
};
