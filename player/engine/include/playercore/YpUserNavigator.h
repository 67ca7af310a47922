#pragma once
// The node of the built-in type "UserNavigator": turns the window's mouse and
// keyboard input (routed from the input device manager) and the dashboard's
// requests into a navigation state of velocities and one-shot requests. Once
// a frame the navigation controller has it applied to the camera place it
// hands in; the navigator never moves the camera itself. Runs on the
// scene's Transaction Manager thread; the dashboard's dash... calls come as
// transactions of that thread. In a scene manager's scene it links itself to
// the scene's navigation controller and its view's dashboard.

#include <playercore/YpCameraAnimator.h>
#include <playercore/YpNavigatorLink.h>
#include <playercore/YpNode.h>
#include <playercore/YpUndoManager.h>

#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

#include <memory>
#include <string>
#include <vector>

class YpNavController;
class YpNavigatorBridge;
class YpNavigatorDashboard;
class YpNavigatorServices;
class YpNodeClass;
class YpPrefs;

class YpUserNavigator : public YpNode, public YpNavigatorLink {
public:
    enum {
        kMousePosition,
        kMouseButtons,
        kMouseExtent,
        kKeyboardKey,
        kKeyPressed,
        kKeyboardModifiers,
        kJoystickPosition,
        kJoystickOrientation,
        kJoystickButtons,
    };
    // Major and minor navigation modes.
    enum { kGo = 0, kExamine = 1, kNone = 2 };
    enum { kWalk = 3, kPan = 4, kTilt = 5, kRotate = 6, kExPan = 7, kZoom = 8, kUndefined = 99 };
    enum { kLeft = 0, kMiddle = 1, kRight = 2 };
    // Button actions of the mButton and rButton preferences.
    enum { kActionSeek = 0, kActionSlide = 1, kActionTilt = 2 };
    enum { kSeekOff = 0, kSeekOneShot = 1, kSeekPerpetual = 2 };

    // The values the navigation state holds, in its order.
    struct NavState {
        float move = 0, floatV = 0, slide = 0, tilt = 0, turn = 0, bank = 0;
        float turnAbs = 0, tiltAbs = 0;
        float exZoomV = 0, exFloatV = 0, exSlideV = 0, exZoomA = 0, exFloatA = 0, exSlideA = 0;
        float exTiltV = 0, exTurnV = 0, thTiltV = 0, thTurnV = 0, exBankV = 0;
        int saveOrientationRequest = 0, restoreOrientationRequest = 0, startExamineRequest = 0;
        bool any() const;
    };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpUserNavigator(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpUserNavigator() override;

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;

    // The navigation controller and the dashboard (null: none); replace the
    // scene manager's.
    void setServices(YpNavigatorServices* services) { services_ = services; }
    void setDashboard(YpNavigatorDashboard* dashboard);

    // ---- per frame, called by the navigation controller in this order
    void updateFrameTime(const YpTime& now, int frameCount) override;
    void updateFrameTime(double now);
    bool takeAbsoluteCameraRequest(KqrVec3f& position, KqrRotation& orientation) override;
    void applyUserNavigation(const KqrVec3f& startPosition, const KqrRotation& startOrientation,
                             int& changed, KqrVec3f& newPosition,
                             KqrRotation& newOrientation) override;
    void applyGravity(const KqrVec3f& startPosition, int& changed, KqrVec3f& endPosition) override;
    void setOverTerrainState(bool overTerrain, bool landed) override;
    float getMoveSpeed() const;

    // ---- world changes and the controller's requests
    int getNavMode() override { return major_; }
    void resetScene() override;
    void sceneLoaded() override {}
    void viewpointChanged() override;
    void initializeNavModeState(int major, int minor) override;
    void setGravity(bool on) override { setGravityState(on ? 1 : 0); }
    // Whether viewpoint transitions animate (the `animate` preference).
    bool animateViewpointTransitions() override;

    // ---- the dashboard's entry points
    void dashSetGravityState(int on);
    void dashSetNavMode(int major, int minor);
    void dashStraighten();
    void dashUndo();
    void dashRedo();
    void dashSetSeekMode(int state);
    void dashPrevVp();
    void dashNextVp();
    void dashReturnToCurrentVp();
    void dashGotoViewpoint(int index);
    void dashGetViewpointList(std::vector<std::string>& names);
    int dashGetPointerState();
    void dashShowHelp();
    void dashShowNimbra();
    // The preference record of the panel (fields as the navigator uses them).
    struct Settings {
        int collision = 0;
        int headlight = 0;
        int speedChoice = -3;
        float customSpeed = 1.0f;
        int mayChangeCollision = 0;
        int mayChangeSpeed = 0;
        int mayChangeHeadlight = 0;
    };
    void dashInitPrefs(Settings& settings);
    void dashPrefsChanged(const Settings& settings);

    // ---- state for the controller and tests
    int getMajorMode() const { return major_; }
    int getMinorMode() const { return minor_; }
    int getRequestedMajorMode() const { return requestedMajor_; }
    int getRequestedMinorMode() const { return requestedMinor_; }
    int getGravityState() const { return gravityOn_; }
    int getSeekMode() const { return dashSeekMode_; }
    int getSpeedCode() const { return speedCode_; }
    float getSpeedFactor() const { return speedFactor_; }
    int getTurbo() const { return turbo_; }
    const NavState& getNavState() const { return nav_; }
    const KqrVec3f& getExamineCenter() const { return examineCenter_; }
    bool isAnimating() const { return animator_.isActive(); }
    const YpUndoManager& getUndoManager() const { return undo_; }
    double getLastTickInterval() const { return lastTickInterval_; }

private:
    // Event dispatch and keys.
    void handleKeyEvent(int key, int pressed);
    void requestRedraw();
    bool stateNeedsFrame() const;
    YpPrefs* prefs() const;

    // Pointer input.
    void handleMouseButtonsEvent(int left, int middle, int right, double now);
    void handleMouseMove(int x, int y, double now);
    void handleModifiers(int alt, int ctrl, int shift);
    void updateInWindow();
    void updateNavMode();
    int getSpecialMinorMode(int button, bool examine, int requestedMinor) const;
    void tellDashboardNavMode();
    void updateCursor();
    int getSeekState() const;
    void mouseDown();
    void mouseUp(double now, bool seekClick);
    void dragStep(double now);
    int buttonAction(int button) const;
    bool shiftIsTurbo() const;
    bool shiftIsPerpetualSeek() const;
    bool ctrlAltReversed() const;

    // Motion.
    void clearNavigationState() { nav_ = NavState(); }
    void clearThrowState();
    void setGravityState(int on);
    int updateArrowKeyNavigation(double interval);
    void updateAbsoluteTurnAndTilt(KqrRotation& orientation);

    // Examine, seek and straighten.
    void startExamineDrag();
    void startExamine(const KqrVec3f& position, const KqrRotation& orientation);
    KqrVec3f recomputeExamineCenter(const KqrVec3f& position, const KqrRotation& orientation);
    void setExamineCenter(const KqrVec3f& point);
    void rotateByDrag(int dx, int dy);
    void applyExamine(KqrVec3f& position, KqrRotation& orientation, float S, float f, int& changed);
    void requestSeek(int x, int y);
    int doSeek(int x, int y, const KqrVec3f& position, const KqrRotation& orientation,
               KqrVec3f& targetPosition, KqrRotation& targetOrientation, KqrVec3f& newCentre);
    void applyAnimatedMoves(KqrVec3f& position, KqrRotation& orientation, int& changed);
    void echoStraightness(const KqrRotation& orientation);

    // Undo.
    YpUndoPoint currentPoint() const;
    void recordUndoPoint();
    bool doUndo();
    bool doRedo();
    void applyUndoPoint(const YpUndoPoint& point);

    // Mode changes.
    void switchEffects(int newMajor, const char* how);
    void setDashboardRequestedNavMode(int major, int minor);
    void showHtmlPage(const std::string& url);

    YpNavigatorServices* services_ = nullptr;
    YpNavigatorDashboard* dashboard_ = nullptr;
    // The scene manager's controller this navigator registered with.
    YpNavController* controller_ = nullptr;
    std::unique_ptr<YpNavigatorBridge> bridge_;
    YpCameraAnimator animator_;
    YpUndoManager undo_;

    // Modes.
    int major_ = kNone, minor_ = kUndefined;
    int requestedMajor_ = kNone, requestedMinor_ = kUndefined;
    int turbo_ = 0;

    // Pointer and keys.
    int alt_ = 0, ctrl_ = 0, shift_ = 0;
    int x_ = 0, y_ = 0;
    int buttons_[3] = {0, 0, 0};
    int mouseDown_ = 0;
    int activeButton_ = kLeft;
    int inWindow_ = 0;
    int lastMajor_ = kNone, lastMinor_ = kUndefined, lastTurbo_ = 0;
    int prevX_ = 0, prevY_ = 0;
    int downX_ = 0, downY_ = 0;
    double lastDragTime_ = 0;
    float throwVx_ = 0, throwVy_ = 0;
    int keyCode_ = 0;
    int arrowLeft_ = 0, arrowRight_ = 0, arrowUp_ = 0, arrowDown_ = 0;
    float momentumX_ = 0, momentumY_ = 0;
    int lastKey_ = -1, lastKeyPressed_ = -1;

    NavState nav_;

    // Requests outside the navigation state.
    int absoluteCameraRequest_ = 0;
    KqrVec3f absolutePosition_;
    KqrRotation absoluteOrientation_;
    YpNode* absoluteViewpoint_ = nullptr;
    int straightenRequest_ = 0;
    int seekRequest_ = 0;
    int seekX_ = 0, seekY_ = 0;
    int unrollRequest_ = 0;
    int dumpUndoRequest_ = 0;

    // Examine.
    int centerNeedsRecomputing_ = 1;
    KqrVec3f examineCenter_;
    KqrVec3f dragStartPosition_;
    KqrVec3f dragStartCenter_;
    float frustumWidth_ = 0, frustumHeight_ = 0;
    KqrRotation totalRotation_;
    KqrRotation previousRotation_;
    int trackballPending_ = 0;
    KqrVec3f trackballLast_;

    // Walking.
    float gravityVelocity_ = 0;
    int gravityOn_ = 0;
    int overTerrain_ = 0;
    KqrRotation savedOrientation_;

    // Speed.
    int speedCode_ = -3;
    float speedFactor_ = 1.0f;

    // Seek.
    int navigating_ = 0;
    int dashSeekMode_ = kSeekOff;
    int seekEnabled_ = 1;
    int draggedInPerpetualSeek_ = 0;

    // Time.
    double now_ = 0, previousTick_ = 0, lastTick_ = 0, lastTickInterval_ = 0;
    int intervalReset_ = 0;

    int straightenEnabledSent_ = 0;
    int width_ = 0, height_ = 0;
    int debugLevel_ = 0;
};

extern "C" YpNode* createYpUserNavigator(YpNodeFields* block, YpNodeType* type,
                                         YpExecutionContext* scene);
