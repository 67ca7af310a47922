/*
 * Turns window input, shortcut keys and dashboard commands into navigation state for the scene's
 * camera. Input fields arrive through eventInChanged, which passes them to the mouse, key and
 * modifier handlers, then refreshes the cursor and asks for a frame if work is pending. Much of
 * that work is left as request flags, such as straightenRequest_ or absoluteCameraRequest_, to be
 * taken up once when the camera is next computed. The mode exists twice, as requested and as
 * active, and switchEffects compares against the requested one, so it has to run before that is
 * overwritten. Undo points join camera, viewpoint, gravity and major mode.
 */
#include "NavigatorBridge.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNavController.h>
#include <playercore/YpNavigatorDashboard.h>
#include <playercore/YpNavigatorServices.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpUserNavigator.h>

#include <playerbase/YpLog.h>
#include <playerbase/YpSettings.h>

#include <algorithm>
#include <cmath>
#include <string>

YpNavigatorServices::~YpNavigatorServices() = default;
YpNavigatorDashboard::~YpNavigatorDashboard() = default;

namespace {

// Virtual-key codes of the shortcuts.
enum Key {
    kBackspace = 8,
    kTab = 9,
    kClear = 12,
    kShiftKey = 16,
    kAltKey = 18,
    kPageUp = 33,
    kPageDown = 34,
    kEnd = 35,
    kHome = 36,
    kLeftKey = 37,
    kUpKey = 38,
    kRightKey = 39,
    kDownKey = 40,
    kInsert = 45,
    kDelete = 46,
    kKeyD = 68,
    kMultiply = 106,
    kAdd = 107,
    kSubtract = 109,
    kDivide = 111,
    kEquals = 187,
    kGrave = 192,
    kBackslash = 220,
};

constexpr uint32_t kHeadlightMessage = 0x40000563;

// The four arrow codes are consecutive, so a range test covers them; kClear counts as an arrow
// because handleKeyEvent treats it like the down arrow.
bool isArrowKey(int key) { return key == kClear || (key >= kLeftKey && key <= kDownKey); }

// Window coordinates arrive as floats; a value far outside any window
// (or not a number) is pinned so that the integer conversion stays defined.
int windowCoordinate(float v) {
    // Only a NaN differs from itself. It has to be caught first, since both range tests below are
    // false for it and it would reach the conversion.
    if (!(v == v)) return 0;
    if (v > 1e6f) return 1000000;
    if (v < -1e6f) return -1000000;
    return int(v);
}

void debug(const char* text) {
    if (YpLog::theLog) YpLog::theLog->debug("%s", text);
}

}  // namespace

// Tells whether the state still asks for a frame. A new speed or offset field has to join this
// list, or a movement held only in that field would not get a redraw through stateNeedsFrame.
bool YpUserNavigator::NavState::any() const {
    const float values[] = {move,    floatV,  slide,    tilt,     turn,    bank,     turnAbs,
                            tiltAbs, exZoomV, exFloatV, exSlideV, exZoomA, exFloatA, exSlideA,
                            exTiltV, exTurnV, thTiltV,  thTurnV,  exBankV};
    for (float v : values)
        if (v != 0) return true;
    // One-shot requests count too: they need a frame to be carried out even when all speeds are
    // zero.
    return saveOrientationRequest || restoreOrientationRequest || startExamineRequest;
}

const YpNodeClass& YpUserNavigator::nodeClass() {
    // Built on the first call and shared by all instances. A new input also needs a case in
    // eventInChanged, which otherwise logs it as a bogus field.
    static const YpNodeClass c("YpUserNavigator", ypNodeClassGuid(0x82), nullptr,
                               {
                                   {"mousePosition", kYpSFVec2f, kYpKindEventIn, nullptr},
                                   {"mouseButtons", kYpMFInt32, kYpKindEventIn, nullptr},
                                   {"mouseExtent", kYpSFVec2f, kYpKindEventIn, nullptr},
                                   {"keyboardKey", kYpSFInt32, kYpKindEventIn, nullptr},
                                   {"keyPressed", kYpSFBool, kYpKindEventIn, nullptr},
                                   {"keyboardModifiers", kYpMFInt32, kYpKindEventIn, nullptr},
                                   {"joystickPosition", kYpSFVec3f, kYpKindEventIn, nullptr},
                                   {"joystickOrientation", kYpSFVec3f, kYpKindEventIn, nullptr},
                                   {"joystickButtons", kYpSFInt32, kYpKindEventIn, nullptr},
                               });
    return c;
}

YpNode* YpUserNavigator::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpUserNavigator>(block, type, scene);
}

YpNode* createYpUserNavigator(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpUserNavigator::create(block, type, scene);
}

YpUserNavigator::YpUserNavigator(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene), undo_(nullptr) {
    // The cast gives null when the scene is no scene manager. The navigator then stays without
    // controller, services and dashboard, which is why the methods below test these pointers
    // before use.
    auto* manager = dynamic_cast<YpSceneManager*>(scene);
    controller_ = manager ? manager->getNavController() : nullptr;
    if (!controller_) return;
    bridge_ = std::make_unique<YpNavigatorBridge>(manager);
    services_ = bridge_.get();
    // The bridge serves as both services and dashboard. This call also hands it to undo_, which
    // was built with a null dashboard.
    setDashboard(bridge_.get());
    controller_->setUserNavigator(this);
}

YpUserNavigator::~YpUserNavigator() {
    // The controller holds a plain pointer to this node, so it is cleared before the node goes
    // away.
    if (controller_) controller_->setUserNavigator(nullptr);
}

const YpGuid& YpUserNavigator::getTypeGuid() const { return nodeClass().getGuid(); }

void YpUserNavigator::setDashboard(YpNavigatorDashboard* dashboard) {
    dashboard_ = dashboard;
    // undo_ keeps its own dashboard pointer, so both have to change together.
    undo_.setDashboard(dashboard);
}

YpPrefs* YpUserNavigator::prefs() const { return dashboard_ ? dashboard_->getPrefs() : nullptr; }

void YpUserNavigator::requestRedraw() {
    if (YpExecutionContext* scene = getScene()) scene->requestRedraw(0);
}

bool YpUserNavigator::stateNeedsFrame() const {
    // Seek, straighten, unroll and arrow keys are not covered here; the code that sets them
    // requests its own redraw.
    return nav_.any() || trackballPending_ || absoluteCameraRequest_;
}

// ---- event dispatch

int YpUserNavigator::eventInChanged(int fieldIndex) {
    // Without a scene the time is taken as 0.
    const double now = getScene() ? getScene()->getCurrentTime().getSeconds() : 0.0;
    // Translates the node's field index into the class's own input number. When nothing matches, k
    // ends one past kJoystickButtons and falls into the default case.
    int k = 0;
    while (k <= kJoystickButtons && classFieldIndex(k) != fieldIndex) ++k;
    switch (k) {
        case kMousePosition: {
            const float* v = static_cast<YpSFVec2f*>(currentClassField(k))->value;
            const int x = windowCoordinate(v[0]), y = windowCoordinate(v[1]);
            // This only logs; the move is still handled with the values as they came.
            if (x < -2000 || x > 2000 || y < -2000 || y > 2000) {
                debug("WARNING: YpUserNavigator: bad mousePosition data");
            }
            handleMouseMove(x, y, now);
            break;
        }
        case kMouseButtons: {
            auto* f = static_cast<YpMFInt32*>(currentClassField(k));
            const int n = f->getCount();
            if (n != 3) debug("WARNING: buttons[] values (!= 3)!");
            // Missing values count as buttons up.
            int b[3] = {0, 0, 0};
            // Only the value 1 means pressed, unlike the modifiers below, where anything but 0
            // does. With the two values {1, 2} the result is {1, 0, 0}.
            for (int i = 0; i < 3 && i < n; ++i) b[i] = f->getValues()[i] == 1;
            handleMouseButtonsEvent(b[0], b[1], b[2], now);
            break;
        }
        case kMouseExtent: {
            const float* v = static_cast<YpSFVec2f*>(currentClassField(k))->value;
            width_ = windowCoordinate(v[0]);
            height_ = windowCoordinate(v[1]);
            // Services get the new size before the pointer is tested against the window again.
            if (services_) services_->setWindowSize(width_, height_);
            updateInWindow();
            break;
        }
        // The key code is only stored. The action follows with keyPressed, so the code has to be
        // sent before the press or release it belongs to.
        case kKeyboardKey: keyCode_ = static_cast<YpSFInt32*>(currentClassField(k))->value; break;
        case kKeyPressed:
            handleKeyEvent(keyCode_, static_cast<YpSFBool*>(currentClassField(k))->value != 0);
            break;
        case kKeyboardModifiers: {
            auto* f = static_cast<YpMFInt32*>(currentClassField(k));
            const int n = f->getCount();
            if (n != 3) debug("WARNING: key_mod values (!= 3)!");
            // Missing values count as modifiers released.
            int m[3] = {0, 0, 0};
            for (int i = 0; i < 3 && i < n; ++i) m[i] = f->getValues()[i] != 0;
            handleModifiers(m[0], m[1], m[2]);
            break;
        }
        // No joystick exists on this platform: its events are accepted and
        // do nothing.
        case kJoystickPosition:
        case kJoystickOrientation:
        case kJoystickButtons: break;
        default: debug("YpUserNavigator::eventInChanged: bogus fieldNum"); break;
    }
    // Runs after every event, because the mouse, mode or modifier state that was just changed may
    // call for another cursor.
    updateCursor();
    if (stateNeedsFrame()) requestRedraw();
    return 1;
}

// ---- keyboard shortcuts

void YpUserNavigator::handleKeyEvent(int key, int pressed) {
    // Drops the auto-repeat of a held arrow key, which would otherwise reset the interval and
    // record an undo point each time. Holding Up sends 38 pressed over and over, and only the
    // first gets through. Other keys do repeat: a held Page Down keeps stepping through
    // viewpoints.
    if (isArrowKey(key) && key == lastKey_ && pressed == lastKeyPressed_) return;
    lastKey_ = key;
    lastKeyPressed_ = pressed;

    // acted marks a navigation step: it clears the throw, redraws and, on a press, records an undo
    // point. undoKey suppresses that point, since doUndo and doRedo manage the stacks themselves.
    // redrawOnly is for display switches that leave navigation alone.
    bool acted = false;
    bool undoKey = false;
    bool redrawOnly = false;
    switch (key) {
        case kBackspace:
            if (!pressed) break;
            undoKey = true;
            // With Shift held, Backspace redoes instead of undoing. When the stack is empty acted
            // stays false and nothing more happens.
            acted = shift_ ? doRedo() : doUndo();
            break;
        case kInsert:
            if (!pressed) break;
            undoKey = true;
            acted = doRedo();
            break;
        case kDelete:
            if (!pressed) break;
            undoKey = true;
            acted = doUndo();
            break;
        case kTab:
        case kAdd:
            // Gravity can be toggled only in Go mode and only while the services allow it;
            // otherwise the key is ignored.
            if (pressed && major_ == kGo && services_ && services_->gravityEnabled()) {
                setGravityState(!gravityOn_);
                acted = true;
            }
            break;
        case kClear:
        case kDownKey:
        case kLeftKey:
        case kUpKey:
        case kRightKey: {
            // The last branch takes both kDownKey and kClear, so the two share arrowDown_.
            int& state = key == kLeftKey    ? arrowLeft_
                         : key == kUpKey    ? arrowUp_
                         : key == kRightKey ? arrowRight_
                                            : arrowDown_;
            // Unlike most keys, arrows also act on release, which is what ends the movement. The
            // undo point below is still recorded on the press only.
            state = pressed;
            intervalReset_ = 1;
            acted = true;
            break;
        }
        case kPageUp:
        case kPageDown:
            if (!pressed) break;
            // The argument is 1 for the next viewpoint and 0 for the previous one, as in
            // dashNextVp and dashPrevVp.
            if (services_) services_->doVpSwitch(key == kPageDown ? 1 : 0);
            acted = true;
            break;
        case kEnd:
            if (!pressed) break;
            // Only a flag: applyAnimatedMoves starts the actual move, because it has the current
            // camera.
            straightenRequest_ = 1;
            acted = true;
            break;
        case kHome:
            if (!pressed) break;
            if (services_) services_->gotoHomeViewpoint();
            acted = true;
            break;
        case kKeyD:
            // Alt+D lowers the level, stopping at 0, and Alt+Shift+D raises it. The return skips
            // undo and redraw.
            if (pressed && alt_)
                debugLevel_ = shift_ ? debugLevel_ + 1 : std::max(0, debugLevel_ - 1);
            return;
        case kMultiply:
            if (!pressed) break;
            if (services_) {
                const int on = !services_->getHeadlight();
                services_->setHeadlight(on);
                if (YpLog::theLog)
                    YpLog::theLog->info(kHeadlightMessage, "Headlight now %s.", on ? "ON" : "OFF");
            }
            redrawOnly = true;
            break;
        case kSubtract:
        case kGrave: {
            if (!pressed || !services_ || !services_->modeSwitchEnabled()) break;
            int major, minor;
            // The key swaps between Examine with Rotate and Go with Walk. In any other major mode
            // it does nothing.
            if (major_ == kExamine) {
                major = kGo;
                minor = kWalk;
            } else if (major_ == kGo) {
                major = kExamine;
                minor = kRotate;
            } else {
                break;
            }
            // Has to come before requestedMajor_ is overwritten, since it compares the new mode
            // with that value. Going from Examine to Go, it would otherwise see Go as the previous
            // mode and skip the unroll.
            switchEffects(major, "~/- key");
            // Requested and active mode are set together here, so no later updateNavMode step is
            // needed to bring them in line.
            major_ = requestedMajor_ = major;
            minor_ = requestedMinor_ = minor;
            if (dashboard_) dashboard_->setNavMode(major_, minor_);
            updateCursor();
            clearNavigationState();
            acted = true;
            break;
        }
        case kDivide:
        case kBackslash:
            // Passes 1 without Shift and 0 with it. No camera state changes, so the return skips
            // the redraw.
            if (pressed && dashboard_) dashboard_->showConsole(!shift_);
            return;
        case kEquals:
            if (!pressed) break;
            if (services_) {
                if (shift_)
                    services_->toggleFrameTimeDisplay();
                else
                    services_->toggleFrameRateDisplay();
            }
            redrawOnly = true;
            break;
        // Modifier state comes in through the keyboardModifiers field, so these key events need no
        // work and no warning.
        case kShiftKey:
        case 17:
        case kAltKey: return;
        default:
            if (pressed) debug("handleKeyEvent: Unhandled key");
            return;
    }
    if (acted) {
        // Releases get this far only for arrow keys and must not add a second undo point for the
        // same movement.
        if (pressed && !undoKey) recordUndoPoint();
        clearThrowState();
        requestRedraw();
    } else if (redrawOnly) {
        requestRedraw();
    }
}

// ---- world changes and mode changes

void YpUserNavigator::resetScene() {
    // With the requested mode back at kNone, the next switch to Go or Examine counts as a real
    // change and switchEffects does its full work.
    major_ = kNone;
    minor_ = kUndefined;
    requestedMajor_ = kNone;
    requestedMinor_ = kUndefined;
    turbo_ = 0;
    // The input state.
    alt_ = ctrl_ = shift_ = 0;
    x_ = y_ = 0;
    buttons_[0] = buttons_[1] = buttons_[2] = 0;
    mouseDown_ = 0;
    activeButton_ = kLeft;
    inWindow_ = 0;
    prevX_ = prevY_ = downX_ = downY_ = 0;
    lastDragTime_ = 0;
    throwVx_ = throwVy_ = 0;
    keyCode_ = 0;
    // A key held during the reset would otherwise go on moving the camera in the new scene.
    arrowLeft_ = arrowRight_ = arrowUp_ = arrowDown_ = 0;
    momentumX_ = momentumY_ = 0;
    // No key has the code -1, so the first arrow press after a reset is never mistaken for a
    // repeat.
    lastKey_ = lastKeyPressed_ = -1;
    lastMajor_ = kNone;
    lastMinor_ = kUndefined;
}

// What every switch of the major mode does, against the mode requested
// before it.
void YpUserNavigator::switchEffects(int newMajor, const char*) {
    // Callers must not have stored the new mode yet, or the tests below would see no change.
    const int previous = requestedMajor_;
    // The centre is only marked stale here. startExamine computes it at the start of the next
    // drag, when the camera is at hand.
    if (newMajor == kExamine && previous != kExamine) centerNeedsRecomputing_ = 1;
    if (newMajor == kGo && previous != kGo) {
        // Falling starts from rest, and the interval reset keeps time spent in the other mode out
        // of the first step.
        gravityVelocity_ = 0;
        intervalReset_ = 1;
        if (services_) services_->setJustSwitchedToWalk();
        // Orbiting in Examine can leave the camera rolled, so entering Go from there asks
        // applyAnimatedMoves to level it.
        if (previous == kExamine) {
            unrollRequest_ = 1;
            requestRedraw();
        }
    }
}

void YpUserNavigator::setDashboardRequestedNavMode(int major, int minor) {
    // A change of the minor mode alone keeps the current movement going; a new major mode stops
    // it.
    if (major != requestedMajor_) {
        clearNavigationState();
        requestRedraw();
    }
    // Needs the old requestedMajor_, so it stands before the assignment. updateNavMode comes last
    // because it works from the new request.
    switchEffects(major, "dashboard");
    requestedMajor_ = major;
    requestedMinor_ = minor;
    updateNavMode();
}

void YpUserNavigator::initializeNavModeState(int major, int minor) {
    // Sets requested and active mode at once. As elsewhere, the effects are worked out against the
    // old request first.
    switchEffects(major, "initializeNavModeState");
    major_ = requestedMajor_ = major;
    minor_ = requestedMinor_ = minor;
    // The dashboard is told about Go and Examine only; other modes, such as kNone, are not echoed
    // to it.
    if (dashboard_ && (major_ == kGo || major_ == kExamine)) dashboard_->setNavMode(major_, minor_);
    updateCursor();
    clearNavigationState();
}

void YpUserNavigator::viewpointChanged() {
    clearNavigationState();
    // A running animation would keep overwriting the camera with positions meant for the old
    // viewpoint.
    animator_.stop();
}

bool YpUserNavigator::animateViewpointTransitions() {
    YpPrefs* p = prefs();
    // Without preferences, transitions are animated.
    return p ? p->animate != 0 : true;
}

// ---- the dashboard's entry points

void YpUserNavigator::dashSetGravityState(int on) {
    if (!services_ || !services_->gravityEnabled()) {
        debug("WARNING: dashSetGravityState: float/gravity should be disabled!");
        return;
    }
    // Recorded before the change, so the point holds the old gravity state and undo brings it
    // back.
    recordUndoPoint();
    setGravityState(on);
}

void YpUserNavigator::dashSetNavMode(int major, int minor) {
    // Choosing the mode already requested is dropped before an undo point is recorded, so undo
    // never has to step over a change that did nothing.
    if (major == requestedMajor_ && minor == requestedMinor_) {
        debug("WARNING: dashSetNavMode() with no changed info!");
        return;
    }
    // Has to precede the switch, because currentPoint reads major_.
    recordUndoPoint();
    setDashboardRequestedNavMode(major, minor);
}

void YpUserNavigator::dashStraighten() {
    straightenRequest_ = 1;
    recordUndoPoint();
    clearThrowState();
    requestRedraw();
}

void YpUserNavigator::dashUndo() {
    clearThrowState();
    // The result is not needed: applyUndoPoint asks for the redraw itself.
    doUndo();
}

void YpUserNavigator::dashRedo() {
    clearThrowState();
    doRedo();
}

void YpUserNavigator::dashSetSeekMode(int state) {
    // Relies on kSeekOff and kSeekPerpetual being the lowest and highest valid states; anything
    // outside is ignored and the old state stays.
    if (state < kSeekOff || state > kSeekPerpetual) return;
    dashSeekMode_ = state;
    clearThrowState();
}

void YpUserNavigator::dashPrevVp() {
    // Here and in the three methods below, the point is recorded before the viewpoint moves, so
    // undo returns to the camera the user left.
    recordUndoPoint();
    clearThrowState();
    if (services_) services_->doVpSwitch(0);
}

void YpUserNavigator::dashNextVp() {
    recordUndoPoint();
    clearThrowState();
    if (services_) services_->doVpSwitch(1);
}

void YpUserNavigator::dashReturnToCurrentVp() {
    recordUndoPoint();
    clearThrowState();
    if (services_) services_->rebindCurrentViewpoint();
}

void YpUserNavigator::dashGotoViewpoint(int index) {
    recordUndoPoint();
    clearThrowState();
    if (services_) services_->gotoViewpoint(index);
}

void YpUserNavigator::dashGetViewpointList(std::vector<std::string>& names) {
    // Cleared first, so the caller gets an empty list rather than old names when there are no
    // services.
    names.clear();
    if (services_) services_->getViewpointList(names);
}

int YpUserNavigator::dashGetPointerState() { return services_ ? services_->getPointerState() : 0; }

void YpUserNavigator::showHtmlPage(const std::string& url) {
    YpHostServices* host = getScene() ? getScene()->getHostServices() : nullptr;
    if (host) host->getURL(url.c_str(), "newwindow", nullptr);
}

void YpUserNavigator::dashShowHelp() {
    const char* page = "\\frames-help.html";
    YpString* setting = ypGetSetting(kYpSettingHelpPage, page);
    // The text is copied because the setting is deleted on the next line.
    std::string path = setting->getString();
    ypDeleteString(setting);
    // Without a documentation folder there is no page to show.
    if (path == page) {
        debug("WARNING: dashShowHelp: no DOC_DIR");
        return;
    }
    for (char& c : path)
        if (c == '\\') c = '/';
    showHtmlPage("file://" + path);
}

void YpUserNavigator::dashShowNimbra() {
    YpString* setting = ypGetSetting(kYpSettingHomePage, "HomePageURL");
    const std::string url = setting->getString();
    ypDeleteString(setting);
    if (!url.empty()) showHtmlPage(url);
}

void YpUserNavigator::dashInitPrefs(Settings& settings) {
    if (!services_) {
        debug("WARNING: dashInitPrefs: null navController!");
        return;
    }
    // Fills in the current values together with flags saying which of them the user may change.
    // dashPrefsChanged reads the same flags back, so a value with a zero flag is ignored on
    // return.
    settings.headlight = services_->getHeadlight();
    settings.mayChangeHeadlight = 1;
    // Collision can be changed only in Go mode; elsewhere it is reported as off and locked.
    if (major_ == kGo) {
        settings.collision = services_->getCollisionDetection();
        settings.mayChangeCollision = services_->anyAllowed();
    } else {
        settings.collision = 0;
        settings.mayChangeCollision = 0;
    }
    settings.speedChoice = speedCode_;
    settings.customSpeed = speedFactor_;
    settings.mayChangeSpeed = major_ != kNone;
}

void YpUserNavigator::dashPrefsChanged(const Settings& settings) {
    if (!services_) {
        debug("WARNING: dashPrefsChanged: null navController!");
        return;
    }
    if (settings.mayChangeHeadlight) services_->setHeadlight(settings.headlight);
    // Mode and permission are tested again because either may have changed since dashInitPrefs
    // filled in the flag.
    if (settings.mayChangeCollision && major_ == kGo && services_->anyAllowed())
        services_->setCollisionDetection(settings.collision);
    if (settings.mayChangeSpeed) {
        speedCode_ = settings.speedChoice;
        // Codes -5 to -1 are presets, each a fifth of the one before: 25, 5, 1, 0.2 and 0.04. Code
        // 0 takes the user's own factor, and an unknown code falls back to 1.
        switch (speedCode_) {
            case -5: speedFactor_ = 25.0f; break;
            case -4: speedFactor_ = 5.0f; break;
            case -3: speedFactor_ = 1.0f; break;
            case -2: speedFactor_ = 0.2f; break;
            case -1: speedFactor_ = 0.04f; break;
            case 0: speedFactor_ = settings.customSpeed; break;
            default:
                debug("WARNING: dashPrefsChanged: bogus getSpeed() value");
                speedFactor_ = 1.0f;
                break;
        }
    }
    requestRedraw();
}

// ---- undo

YpUndoPoint YpUserNavigator::currentPoint() const {
    YpUndoPoint point;
    // Without services the camera and viewpoint keep the defaults of YpUndoPoint.
    if (services_) {
        services_->getLastCamera(point.position, point.orientation);
        point.viewpoint = services_->getBoundViewpoint();
    }
    point.gravity = gravityOn_;
    point.majorMode = major_;
    return point;
}

void YpUserNavigator::recordUndoPoint() { undo_.recordUndoPoint(currentPoint()); }

bool YpUserNavigator::doUndo() {
    if (!undo_.isUndoEnabled()) {
        debug("WARNING: do_undo called while button was disabled!");
        return false;
    }
    // The present state goes onto the redo stack before anything is restored, so redo can return
    // to it. doRedo mirrors this with the stacks swapped.
    undo_.pushRedoPoint(currentPoint());
    YpUndoPoint point;
    if (undo_.popUndoPoint(point)) applyUndoPoint(point);
    return true;
}

bool YpUserNavigator::doRedo() {
    if (!undo_.isRedoEnabled()) {
        debug("WARNING: do_redo called while button was disabled!");
        return false;
    }
    undo_.pushUndoPoint(currentPoint());
    YpUndoPoint point;
    if (undo_.popRedoPoint(point)) applyUndoPoint(point);
    return true;
}

void YpUserNavigator::applyUndoPoint(const YpUndoPoint& point) {
    // The camera is not moved here. The values wait until takeAbsoluteCameraRequest collects them,
    // and stateNeedsFrame stays true until then.
    absolutePosition_ = point.position;
    absoluteOrientation_ = point.orientation;
    absoluteViewpoint_ = point.viewpoint;
    absoluteCameraRequest_ = 1;
    requestRedraw();
    setGravityState(point.gravity);
    if (point.majorMode != major_) {
        // Undo points do not store the minor mode, so a restored Go comes back as Walk and a
        // restored Examine as Rotate, whatever minor mode was in use.
        const int minor = point.majorMode == kGo        ? kWalk
                          : point.majorMode == kExamine ? kRotate
                                                        : kUndefined;
        // Skipped when the major mode is unchanged, so that the current minor mode survives an
        // undo of a plain movement.
        initializeNavModeState(point.majorMode, minor);
    }
}

bool YpUserNavigator::takeAbsoluteCameraRequest(KqrVec3f& position, KqrRotation& orientation) {
    // Each request is handed out once. Without one, both outputs are left as the caller set them.
    if (!absoluteCameraRequest_) return false;
    absoluteCameraRequest_ = 0;
    position = absolutePosition_;
    orientation = absoluteOrientation_;
    return true;
}
