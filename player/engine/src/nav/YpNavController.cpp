/*
 * Moves the scene's camera once per scene time and keeps the viewpoint lists and settings behind
 * it. Notices about viewpoints, their transforms and the NavigationInfo store state and set flags
 * for navigate(), which takes the camera along with its viewpoint, applies the user navigator and
 * gravity, lets collision correct the move and writes the result to the camera locus or the
 * camera. Poses are worked on in the bound viewpoint's parent space; viewpointTransform_ leads
 * from there to world space. Requests such as a viewpoint switch go through runOnManager(), and
 * the switch itself waits for the end of a frame.
 */
#include <playercore/YpNavController.h>

#include "render/RotationPart.h"
#include "world/WorldCall.h"
#include "world/WorldLog.h"

#include <playercore/YpAvatarCollisionAction.h>
#include <playercore/YpBindStacks.h>
#include <playercore/YpCamera.h>
#include <playercore/YpCameraAnimator.h>
#include <playercore/YpCameraLocus.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNavigationInfo.h>
#include <playercore/YpNavigatorLink.h>
#include <playercore/YpRayPickAction.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpScenePointerAction.h>
#include <playercore/YpView.h>
#include <playercore/YpViewpoint.h>
#include <playercore/YpWin32ControlPanel.h>

#include <playerbase/YpLog.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

YpNavigatorLink::~YpNavigatorLink() = default;

namespace {
constexpr int kSuccess = 0x20000000;
constexpr float kDefaultRadius = 0.25f;
// The controller writes "no turn" with this axis.
const KqrRotation kIdentity(0, 0, 0.1f, 0);

template <class F>
F* fieldOf(YpNode* node, int k) {
    // The cast is unchecked: k must be the index of a field that really is an F.
    return static_cast<F*>(node->currentClassField(k));
}

KqrVec3f vec3(YpNode* node, int k) { return KqrVec3f(fieldOf<YpSFVec3f>(node, k)->value); }
KqrRotation rotation(YpNode* node, int k) {
    return KqrRotation(fieldOf<YpSFRotation>(node, k)->value);
}
const char* description(YpViewpoint* vp) {
    return fieldOf<YpSFString>(vp, YpViewpoint::kDescription)->value.getString();
}
KqrRotation rotationFromMatrix(const KqrMatrix& m) {
    return KqrRotation().setValue(ypRotationPart(m));
}
// rotate(r) with translation p, then × m.
KqrMatrix setPlacementMatrix(const KqrVec3f& p, const KqrRotation& r, const KqrMatrix& m) {
    KqrMatrix placement;
    placement.setRotate(r);
    // Vectors multiply from the left, so row 3 holds the translation.
    placement[3][0] = p.x;
    placement[3][1] = p.y;
    placement[3][2] = p.z;
    return placement * m;
}
bool sameRotation(const KqrRotation& a, const KqrRotation& b) {
    if (a == b) return true;
    return a.equals(b, 1e-6f);
}
double seconds(const YpTime& t) { return t.getSeconds(); }
// No turn is kept in the controller's own form.
KqrRotation canonical(const KqrRotation& r) { return r.angle == 0 ? kIdentity : r; }
}  // namespace

YpNavController::YpNavController(YpSceneManager* manager)
    : manager_(manager),
      pointerAction_(std::make_unique<YpScenePointerAction>()),
      transitionAnimator_(std::make_unique<YpCameraAnimator>()),
      vp_string_list(int(sizeof(YpString*))) {}

YpNavController::~YpNavController() {
    // Set first, so that a notice arriving while the viewpoints are released returns at once.
    destroyed_ = true;
    clearViewpointStrings();
    for (YpViewpoint** slot :
         {&currently_bound_vp, &unbindingViewpoint_, &pendingViewpoint_, &lastBoundViewpoint_})
        setReferenced(*slot, nullptr);
}

// The link is not owned. navigate() loads it once and passes that copy on, so a replaced link has
// to outlive a frame that still uses it.
void YpNavController::setUserNavigator(YpNavigatorLink* navigator) { navigator_.store(navigator); }

// ---- helpers

YpWin32ControlPanel* YpNavController::dashboard() const {
    YpView* view = manager_ ? manager_->getView() : nullptr;
    return view ? view->getControlPanel() : nullptr;
}

YpCameraLocus* YpNavController::cameraLocus() const {
    YpBindStacks* stacks = manager_ ? manager_->getBindStacks() : nullptr;
    return stacks ? dynamic_cast<YpCameraLocus*>(stacks->getBoundCameraLocus()) : nullptr;
}

YpNavigationInfo* YpNavController::boundNavigationInfo() const {
    YpBindStacks* stacks = manager_ ? manager_->getBindStacks() : nullptr;
    return stacks ? dynamic_cast<YpNavigationInfo*>(stacks->getTop(YpBindStacks::kNavigationInfo))
                  : nullptr;
}

YpAvatarCollisionAction* YpNavController::collisionAction() const {
    return manager_ ? manager_->getCollisionAction() : nullptr;
}

void YpNavController::requestFrame() {
    if (manager_) manager_->requestRedraw(0);
}

void YpNavController::setReferenced(YpViewpoint*& slot, YpViewpoint* viewpoint) {
    if (slot == viewpoint) return;
    // The new viewpoint is referenced and put in the slot before the old one is released, so code
    // run by the release finds a valid slot.
    if (viewpoint) viewpoint->ref();
    YpViewpoint* old = slot;
    slot = viewpoint;
    if (old) old->unref();
}

void YpNavController::runOnManager(const std::function<void()>& fn) {
    YpTransactionManager* tm = manager_ ? manager_->getTransactionManager() : nullptr;
    // fn runs directly on the manager thread, or when no transaction manager is running.
    // getViewpointList() captures its locals by reference, so a submitted call has to be finished
    // on return.
    if (tm && tm->isRunning() && !tm->isManagerThread())
        WorldCall::submit(tm, 1, 14, fn);
    else
        fn();
}

void YpNavController::setRenderHeadlight(bool on) {
    if (YpRenderAction* action = manager_ ? manager_->getRenderAction() : nullptr)
        action->setHeadlightOn(on);
}

bool YpNavController::isTransitionRunning() const { return transitionAnimator_->isActive(); }

// ---- viewpoint lists

bool YpNavController::isEligible(YpViewpoint* viewpoint) const {
    // A viewpoint without a description has nothing to show in a list, so the user cannot pick it
    // unless it is the only one.
    return viewpoint && viewpoint->isLive() && description(viewpoint)[0] != '\0';
}

void YpNavController::find_eligible_viewpoints() {
    // Rebuilt in the order of vp_cache; an index into this list holds only until the next rebuild.
    eligible_vp_list.truncate(0);
    for (int i = 0; i < vp_cache.getLength(); ++i) {
        auto* vp = static_cast<YpViewpoint*>(vp_cache.get(i));
        if (isEligible(vp)) eligible_vp_list.append(vp);
    }
}

void YpNavController::updateViewpointActiveStatus(YpViewpoint* viewpoint) {
    if (destroyed_ || !viewpoint) return;
    // Only live viewpoints join: one that reports going after its world was
    // reset must not count in the next world.
    if (vp_cache.find(viewpoint) < 0 && viewpoint->isLive()) vp_cache.append(viewpoint);
    // Runs for known viewpoints as well, since their live state may have changed. They stay in
    // vp_cache and are filtered out here.
    find_eligible_viewpoints();
    if (YpWin32ControlPanel* d = dashboard())
        d->setNumberOfViewpoints(vp_cache.getLength() == 1 ? 1 : eligible_vp_list.getLength());
}

void YpNavController::clearViewpointStrings() {
    // The array holds pointers, and at() gives the address of a slot, hence the extra indirection.
    for (int i = 0; i < vp_string_list.getLength(); ++i)
        delete *static_cast<YpString**>(vp_string_list.at(i));
    vp_string_list.truncate(0);
}

// The array belongs to the controller, and its strings last until the next call or scene reset.
// The result is null once destruction has begun; current is -1 when the bound viewpoint is not in
// the list.
YpArray* YpNavController::getViewpointList(int& current) {
    YpArray* result = nullptr;
    int index = -1;
    auto build = [&] {
        if (destroyed_) return;
        clearViewpointStrings();
        auto add = [&](const char* text) {
            vp_string_list.setLength(vp_string_list.getLength() + 1);
            *static_cast<YpString**>(vp_string_list.at(vp_string_list.getLength() - 1)) =
                new YpString(text);
        };
        // A lone viewpoint is listed under a fixed name, with or without a description;
        // doGotoViewpoint() treats it the same way.
        if (vp_cache.getLength() == 1) {
            add("[Entry]");
            index = 0;
        } else {
            for (int i = 0; i < eligible_vp_list.getLength(); ++i) {
                auto* vp = static_cast<YpViewpoint*>(eligible_vp_list.get(i));
                add(description(vp));
                if (vp == currently_bound_vp) index = i;
            }
        }
        result = &vp_string_list;
    };
    runOnManager(build);
    current = index;
    return result;
}

void YpNavController::setPendingViewpoint(YpViewpoint* viewpoint) {
    // Nothing is bound yet: finishFrame() does that at the end of the frame requested here. Of
    // several calls before then, the last one wins.
    setReferenced(pendingViewpoint_, viewpoint);
    switchPending_ = true;
    requestFrame();
}

void YpNavController::gotoViewpoint(int n) {
    runOnManager([this, n] { doGotoViewpoint(n); });
}

void YpNavController::doGotoViewpoint(int n) {
    if (destroyed_) return;
    // The index is ignored here, as the list shown has a single entry.
    if (vp_cache.getLength() == 1) {
        setPendingViewpoint(static_cast<YpViewpoint*>(vp_cache.get(0)));
        return;
    }
    // An index from a list that has since shrunk is dropped without a switch.
    if (n < 0 || n >= eligible_vp_list.getLength()) return;
    setPendingViewpoint(static_cast<YpViewpoint*>(eligible_vp_list.get(n)));
}

void YpNavController::gotoHomeViewpoint() {
    runOnManager([this] { doGotoHome(); });
}

void YpNavController::doGotoHome() {
    if (destroyed_) return;
    YpViewpoint* home = nullptr;
    // Home is the first viewpoint of the list, or the only one known if it has no description.
    if (eligible_vp_list.getLength() > 0)
        home = static_cast<YpViewpoint*>(eligible_vp_list.get(0));
    else if (vp_cache.getLength() == 1)
        home = static_cast<YpViewpoint*>(vp_cache.get(0));
    if (home) setPendingViewpoint(home);
}

void YpNavController::do_vp_switch(bool next) {
    runOnManager([this, next] { doSwitch(next); });
}

void YpNavController::doSwitch(bool next) {
    if (destroyed_) return;
    const int n = eligible_vp_list.getLength();
    if (n == 0) return;
    if (n == 1) {
        setPendingViewpoint(static_cast<YpViewpoint*>(eligible_vp_list.get(0)));
        return;
    }
    // A request for the previous viewpoint steps back only if there is nothing to return to: the
    // camera is on its viewpoint, a switch is pending or under way, or the current viewpoint
    // cannot be bound again.
    if (next || cameraOnViewpoint_ || switchPending_ || isTransitionRunning() ||
        !currentRebindable_) {
        // A viewpoint that is not listed counts as index 0. Going back from 0 with n = 3 gives (0
        // + 2) % 3 = 2, the last one.
        int index = std::max(0, eligible_vp_list.find(currently_bound_vp));
        index = next ? (index + 1) % n : (index + n - 1) % n;
        setPendingViewpoint(static_cast<YpViewpoint*>(eligible_vp_list.get(index)));
        if (YpWin32ControlPanel* d = dashboard()) d->setCameraOnViewpoint(false);
        return;
    }
    // Back to the viewpoint the user walked away from; the next previous
    // goes on to the one before.
    doRebindCurrent();
}

void YpNavController::rebindCurrentViewpoint() {
    runOnManager([this] { doRebind(); });
}

void YpNavController::doRebind() {
    if (destroyed_) return;
    // Nothing is done while the camera is on its viewpoint or on the way to one.
    // do_rebind_current_vp() skips these tests.
    if (!cameraOnViewpoint_ && !switchPending_ && !isTransitionRunning() && currentRebindable_)
        doRebindCurrent();
}

void YpNavController::do_rebind_current_vp() {
    runOnManager([this] { doRebindCurrent(); });
}

void YpNavController::doRebindCurrent() {
    if (destroyed_ || !currently_bound_vp) return;
    setPendingViewpoint(currently_bound_vp);
}

void YpNavController::setHeadlight(bool on) {
    runOnManager([this, on] {
        headlight_ = on;
        // The renderer is not told here; placeCamera() sees the flag in the requested frame and
        // passes the state on.
        headlightChanged_ = true;
        requestFrame();
    });
}

void YpNavController::setFrameRateDisplay(bool on) {
    runOnManager([this, on] {
        frameRateDisplay_ = on;
        if (YpView* view = manager_ ? manager_->getView() : nullptr) {
            view->setFrameRateShown(on);
            view->resetFrameRate();
        }
    });
}

void YpNavController::setFrameTimeDisplay(bool on) {
    runOnManager([this, on] {
        frameTimeDisplay_ = on;
        if (YpView* view = manager_ ? manager_->getView() : nullptr) view->setFrameTimeShown(on);
    });
}

void YpNavController::setCollisionDetection(bool on) {
    runOnManager([this, on] { collisionDetection_ = on; });
}

// Carries the event to the manager thread as a transaction and returns 1 only if it was run.
int YpNavController::handlePointerEvent(int kind, int x, int y) {
    YpTransactionManager* tm = manager_ ? manager_->getTransactionManager() : nullptr;
    if (destroyed_ || !inputEnabled_ || !tm) return 0;
    // Waiting on the manager thread would run the event inside a frame.
    if (tm->isManagerThread()) return 0;
    auto* t = new (std::nothrow) YpPointerTransaction(pointerAction_.get(), x, y, kind,
                                                      manager_->getRenderAction(), manager_);
    if (!t) {
        worldWarning(0x80000570, "YpNavController: Out of memory handling an input event.");
        return 0;
    }
    // This reference keeps t alive through submit(); the unref() after it gives it up.
    t->ref();
    const YpResult r = tm->submit(t, 1, 14);
    t->unref();
    // Read after submit(), so that it reflects the event just handled.
    pointerState_ = pointerAction_->isOverSensorFlag() ? 1 : 0;
    return r == kYpSubmitRun ? 1 : 0;
}

// ---- notifications

void YpNavController::updateCurrentViewpoint(YpViewpoint* viewpoint, int reason) {
    // Bindings reported before sceneLoaded() are dropped; ensureBoundViewpoint() then takes the
    // top of the stack in the first frame.
    if (destroyed_ || !scene_loaded || !viewpoint) return;
    if (viewpoint != currently_bound_vp) {
        // The viewpoint being left is kept, so that updateViewpointBinding() still accepts it
        // after currently_bound_vp has changed.
        setReferenced(unbindingViewpoint_, currently_bound_vp);
        setReferenced(currently_bound_vp, viewpoint);
        // A viewpoint the user could not pick from the list is not offered for a return either.
        currentRebindable_ = isEligible(viewpoint) || vp_cache.getLength() == 1;
        if (YpWin32ControlPanel* d = dashboard())
            d->setViewpointString(vp_cache.getLength() == 1 ? "[Entry]" : description(viewpoint));
        // The next transform reported belongs to the new viewpoint and is its base, not a movement
        // that would drag the camera along.
        transformExpected_ = true;
        // With reasons 2 and 3 the stored offset is kept and followViewpoint() can add it;
        // otherwise the binding starts from the viewpoint itself.
        if (reason != 2 && reason != 3) {
            const float zero[3] = {0, 0, 0};
            float none[4];
            kIdentity.getValue(none);
            viewpoint->setUserOffset(zero, none);
        }
        jumpMode_ = fieldOf<YpSFBool>(viewpoint, YpViewpoint::kJump)->value != 0;
    } else {
        // The bound viewpoint itself changed; followViewpoint() carries the camera along in the
        // next frame.
        transformChanged_ = true;
    }
    requestFrame();
}

void YpNavController::updateViewpointBinding(YpViewpoint* viewpoint, int reason) {
    if (destroyed_) return;
    if (!viewpoint || (viewpoint != currently_bound_vp && viewpoint != unbindingViewpoint_)) {
        unboundByRestore_ = false;
        setReferenced(unbindingViewpoint_, nullptr);
        return;
    }
    // Stores where the camera stood relative to the viewpoint, in the viewpoint's parent space: a
    // camera at (1, 1.6, 8) and a viewpoint at (0, 1.6, 10) give (1, 0, -2). This needs
    // viewpointTransformInverse_ to be that of the viewpoint being left.
    KqrVec3f local;
    viewpointTransformInverse_.multVecMatrix(globalCameraPosition_, local);
    const KqrVec3f offset = local - vec3(viewpoint, YpViewpoint::kPosition);
    const KqrRotation turn = globalCameraOrientation_ * inverseRotation_ *
                             rotation(viewpoint, YpViewpoint::kOrientation).inverse();
    float position[3] = {offset.x, offset.y, offset.z};
    float orientation[4];
    turn.getValue(orientation);
    viewpoint->setUserOffset(position, orientation);
    unboundByRestore_ = reason == 2 || reason == 3;
    // After reason 2 or 3 followViewpoint() uses this jump value in place of the new viewpoint's
    // own.
    unboundJump_ = fieldOf<YpSFBool>(viewpoint, YpViewpoint::kJump)->value != 0;
    setReferenced(unbindingViewpoint_, nullptr);
}

void YpNavController::updateCurrentViewpointTransform(YpViewpoint* viewpoint,
                                                      const KqrMatrix& matrix) {
    // A null viewpoint is accepted and stands for the bound one.
    if (destroyed_ || (viewpoint && viewpoint != currently_bound_vp)) return;
    viewpointTransform_ = matrix;
    viewpointTransformInverse_ = matrix.inverse();
    inverseRotation_ = rotationFromMatrix(viewpointTransformInverse_);
    // The mean length of the three rows serves as scale: a uniform scale of 2 gives 6 / 3 = 2. The
    // clip distances grow with it.
    const float rows =
        KqrVec3f(matrix[0]).length() + KqrVec3f(matrix[1]).length() + KqrVec3f(matrix[2]).length();
    viewpointScale_ = rows * 0.33333334f;
    if (YpNavigationInfo* info = boundNavigationInfo()) updateClipDistances(info);
    // The first transform after a binding only sets the placement. Later ones raise
    // transformChanged_, and the camera then follows the difference between the old placement and
    // the new one.
    if (transformExpected_) {
        transformExpected_ = false;
        if (currently_bound_vp)
            viewpointPlacement_ =
                setPlacementMatrix(vec3(currently_bound_vp, YpViewpoint::kPosition),
                                   rotation(currently_bound_vp, YpViewpoint::kOrientation), matrix);
    } else {
        transformChanged_ = true;
    }
    if (YpAvatarCollisionAction* collision = collisionAction())
        collision->setViewpointTransform(matrix);
    requestFrame();
}

void YpNavController::updateClipDistances(YpNavigationInfo* info) {
    if (!info || !manager_) return;
    YpAvatarCollisionAction* collision = collisionAction();
    auto* avatar = fieldOf<YpMFFloat>(info, YpNavigationInfo::kAvatarSize);
    // The collision action's radius is preferred, as it is the one the avatar moves with. A radius
    // of 0.25 at scale 1 puts the near plane at 0.125, nearer than any wall the avatar is kept
    // from.
    const float radius = collision                 ? collision->getRadius()
                         : avatar->getCount() >= 1 ? static_cast<const float*>(avatar->getData())[0]
                                                   : kDefaultRadius;
    const float limit = fieldOf<YpSFFloat>(info, YpNavigationInfo::kVisibilityLimit)->value;
    manager_->setClipDistances(radius * viewpointScale_ * 0.5f, limit * viewpointScale_);
}

void YpNavController::updateCurrentNavInfo(YpNavigationInfo* info) {
    if (destroyed_ || !scene_loaded || !info) return;
    update_nav_types(info);
    auto* avatar = fieldOf<YpMFFloat>(info, YpNavigationInfo::kAvatarSize);
    const int n = avatar->getCount();
    const float* v = static_cast<const float*>(avatar->getData());
    // These values stand when avatarSize is empty; a single value replaces only the radius and,
    // through the knee, the foot.
    float radius = kDefaultRadius, torso = 0.85f, knee = 0.75f, foot = 0.04f;
    // The field gives eye height and step height, from which the torso is the difference: 0.25,
    // 1.6, 0.75 gives knee 0.75, torso 0.85 and foot 0.045. Without a step height the knee takes
    // 40 percent: 0.25, 1.6 gives knee 0.64 and torso 0.96.
    if (n >= 3) {
        knee = v[2];
        torso = v[1] - v[2];
    } else if (n == 2) {
        knee = v[1] * 0.4f;
        torso = v[1] - knee;
    }
    if (n >= 1) {
        radius = v[0];
        foot = knee * 0.06f;
    }
    if (YpAvatarCollisionAction* collision = collisionAction())
        collision->setAvatar(radius, torso, knee, foot);
    // Must follow setAvatar(), since it reads the radius back from the collision action.
    updateClipDistances(info);
    headlight_ = fieldOf<YpSFBool>(info, YpNavigationInfo::kHeadlight)->value != 0;
    setRenderHeadlight(headlight_);
    speed_ = fieldOf<YpSFFloat>(info, YpNavigationInfo::kSpeed)->value;
}

void YpNavController::update_nav_types(YpNavigationInfo* info) {
    auto* types = fieldOf<YpMFString>(info, YpNavigationInfo::kType);
    std::string primary, secondary;
    bool any = false, walk = false, examine = false, fly = false;
    if (types->getCount() == 0) {
        worldWarning(0x80000572, "NULL MFString sent to a NavigationInfo 'type' field.");
        worldInfo(0x40000573, "(Defaulting to type [ WALK , ANY ])");
        primary = "WALK";
        any = walk = true;
    } else {
        const YpString* values = types->getValues();
        for (int i = 0; i < types->getCount(); ++i) {
            const std::string t = values[i].getString();
            if (t == "WALK" || t == "EXAMINE" || t == "FLY") {
                walk |= t == "WALK";
                examine |= t == "EXAMINE";
                fly |= t == "FLY";
                // The first known type becomes primary and the next one secondary; further ones
                // only set their flags.
                if (primary.empty())
                    primary = t;
                else if (secondary.empty())
                    secondary = t;
            } else if (t == "NONE") {
                if (primary.empty()) primary = t;
            } else if (t == "ANY") {
                any = true;
                // ANY does not become primary, but after a primary type it takes the secondary
                // place even from a type already there.
                if (!primary.empty()) secondary = t;
            } else {
                worldInfo(0x40000574, "Unknown NavigationInfo type: '%s'  (ignoring...)",
                          t.c_str());
            }
        }
        // Reached with ANY alone or with unknown names only. Both end up as WALK with ANY allowed,
        // but only the second is worth a warning.
        if (primary.empty()) {
            primary = "WALK";
            if (!any) {
                worldWarning(
                    0x80000575,
                    "No recognized NavigationInfo types!  (Defaulting to [ WALK , ANY ]...)");
                any = true;
            }
        }
    }
    anyAllowed_ = any;
    YpNavigatorLink* nav = navigator_.load();
    if (nav) {
        if (primary == "EXAMINE")
            nav->initializeNavModeState(1, 6);
        else if (primary == "NONE")
            nav->initializeNavModeState(2, kUndefinedMode);
        else
            nav->initializeNavModeState(0, 3);
        // Gravity starts switched on for WALK alone, so FLY shares the walking mode state but does
        // not fall.
        nav->setGravity(primary == "WALK");
    }
    YpWin32ControlPanel* d = dashboard();
    if (primary != "NONE") {
        // Switching the mode takes EXAMINE and one of WALK and FLY; switching gravity takes both
        // WALK and FLY. So [ WALK, FLY ] enables only the gravity switch and [ EXAMINE, WALK ]
        // only the mode switch, while ANY enables both.
        modeSwitchEnabled_ = any || (examine && (walk || fly));
        gravityEnabled_ = any || (walk && fly);
        if (d) {
            d->setModeSwitchEnabled(modeSwitchEnabled_);
            d->setGravityEnabled(gravityEnabled_);
            d->setGravityState(primary == "WALK");
            d->setNoneViewer(false, kUndefinedMode);
        }
        return;
    }
    // Under NONE both switches are off, even with ANY in the list. The secondary type then only
    // decides what the dashboard is told: 1 for EXAMINE, 0 for another type, kUndefinedMode if
    // there is none.
    modeSwitchEnabled_ = gravityEnabled_ = false;
    if (!d) return;
    if (secondary.empty())
        d->setNoneViewer(true, kUndefinedMode);
    else
        d->setNoneViewer(true, secondary == "EXAMINE" ? 1 : 0);
}

void YpNavController::sceneLoaded() {
    if (destroyed_) return;
    // From here on bindings and NavigationInfo notices are taken; before it they are ignored.
    scene_loaded = true;
    YpWin32ControlPanel* d = dashboard();
    if (d) d->sceneLoaded();
    find_eligible_viewpoints();
    if (d) d->setNumberOfViewpoints(vp_cache.getLength() == 1 ? 1 : eligible_vp_list.getLength());
    if (YpNavigatorLink* nav = navigator_.load()) nav->sceneLoaded();
    // Makes moveAvatar() forget where the camera stood before, so that collision does not sweep
    // the way from there into the new world.
    firstFrame_ = true;
}

void YpNavController::resetScene() {
    if (destroyed_) return;
    // Cleared before anything is released, so that binding notices caused by the teardown are
    // ignored.
    scene_loaded = false;
    if (YpNavigatorLink* nav = navigator_.load()) nav->resetScene();
    // Nothing of the old world may stay: its viewpoints go with it.
    vp_cache.truncate(0);
    eligible_vp_list.truncate(0);
    clearViewpointStrings();
    setReferenced(currently_bound_vp, nullptr);
    setReferenced(pendingViewpoint_, nullptr);
    setReferenced(unbindingViewpoint_, nullptr);
    // Without a last viewpoint the first binding of the next world is a jump with no transition.
    setReferenced(lastBoundViewpoint_, nullptr);
    switchPending_ = false;
    rebindSameRequested_ = animateNextBind_ = false;
    transformExpected_ = transformChanged_ = false;
    unboundByRestore_ = false;
    transitionAnimator_->stop();
    viewpointTransform_ = viewpointTransformInverse_ = viewpointPlacement_ = KqrMatrix();
    inverseRotation_ = kIdentity;
    viewpointScale_ = 1;
    // The collision action keeps its own copy of the transform and its own tracked sensors, which
    // must not outlast the world either.
    if (YpAvatarCollisionAction* collision = collisionAction()) {
        collision->resetProximityTracking();
        collision->setViewpointTransform(KqrMatrix());
    }
}

// ---- external camera

void YpNavController::externalGetCamera(YpString& out) {
    float r[4];
    globalCameraOrientation_.getValue(r);
    // Large enough for eight of the longest floats, 47 characters each, plus the fixed text;
    // snprintf would cut off anything beyond.
    char text[512];
    std::snprintf(text, sizeof text,
                  "#VRML V2.0 utf8\nViewpoint { position %f %f %f orientation %f %f %f %f "
                  "fieldOfView %f }",
                  globalCameraPosition_.x, globalCameraPosition_.y, globalCameraPosition_.z, r[0],
                  r[1], r[2], r[3], globalFieldOfView_);
    out = YpString(text);
}

void YpNavController::externalSetCamera(const YpString& text) {
    if (destroyed_) return;
    // Only the text is kept until finishFrame() uses it; a second call before then replaces the
    // first.
    externalCameraText_ = text;
    externalCameraPending_ = true;
    requestFrame();
}

void YpNavController::do_external_set_camera() {
    if (!manager_) return;
    // The array and a reference on each node are given up at the end of this method, whether or
    // not the first node could be used.
    YpArray* nodes = manager_->createVrmlFromString(externalCameraText_.getString());
    if (!nodes) return;
    const int count = nodes->getLength();
    YpNode* first = count > 0 ? *static_cast<YpNode**>(nodes->at(0)) : nullptr;
    const char* type = first ? first->getTypeName() : nullptr;
    // Only a Viewpoint in first place counts, and its fields are taken as world coordinates.
    if (first && type && std::strcmp(type, "Viewpoint") == 0) {
        const KqrVec3f position = vec3(first, YpViewpoint::kPosition);
        const KqrRotation orientation = rotation(first, YpViewpoint::kOrientation);
        const float fieldOfView = fieldOf<YpSFFloat>(first, YpViewpoint::kFieldOfView)->value;
        writeLocusCamera(&position, &orientation, &fieldOfView);
        // Kept in step with the camera, so that externalGetCamera() gives the new values before
        // the next frame reads them back.
        globalCameraPosition_ = position;
        globalCameraOrientation_ = orientation;
        globalFieldOfView_ = fieldOfView;
    }
    for (int i = 0; i < count; ++i)
        if (YpNode* node = *static_cast<YpNode**>(nodes->at(i))) node->unref();
    delete nodes;
}

// Writes the camera locus fields that are given (events sent) and applies
// them to the camera; without a locus the camera is set directly.
void YpNavController::writeLocusCamera(const KqrVec3f* position, const KqrRotation* orientation,
                                       const float* fieldOfView) {
    YpCameraLocus* locus = cameraLocus();
    if (!locus) {
        YpCamera* camera = manager_ ? manager_->getCamera() : nullptr;
        if (!camera) return;
        if (position) camera->setPosition(*position);
        if (orientation) camera->setOrientation(*orientation);
        if (fieldOfView) camera->setFieldOfView(*fieldOfView, camera->getAspect());
        return;
    }
    // The value is stored before its event is sent, so a receiver that looks at the field finds
    // the new one; the apply call after it updates the camera.
    auto set = [locus](int k, const float* value, int n) {
        YpField* field = locus->classField(k);
        if (!field) return;
        // A single float lives in a YpSFFloat, while the longer fields hold an array.
        float* to = n == 1 ? &static_cast<YpSFFloat*>(field)->value
                           : static_cast<YpSFFloats*>(field)->value;
        for (int i = 0; i < n; ++i) to[i] = value[i];
        YpNodeFields::sendEventOut(locus->getFieldBlock(), locus->classFieldIndex(k));
    };
    if (position) {
        set(YpCameraLocus::kPosition, position->getValue(), 3);
        locus->applyPosition();
    }
    if (orientation) {
        float r[4];
        orientation->getValue(r);
        set(YpCameraLocus::kOrientation, r, 4);
        locus->applyOrientation();
    }
    if (fieldOfView) {
        set(YpCameraLocus::kFieldOfView, fieldOfView, 1);
        locus->applyFieldOfView();
    }
}

// ---- the frame

bool YpNavController::is_over_collideable_geometry(const KqrVec3f& point, YpNode* root,
                                                   KqrVec3f* hit) {
    YpRenderAction* action = manager_ ? manager_->getRenderAction() : nullptr;
    YpRayPickAction* pick = action ? action->getPickAction() : nullptr;
    if (!pick || !root) return false;
    KqrVec3f from, down;
    viewpointTransform_.multVecMatrix(point, from);
    // Down is -y of the viewpoint's parent space, which need not be the world's.
    viewpointTransform_.multDirMatrix(KqrVec3f(0, -1, 0), down);
    if (down.normalize() == 0) return false;
    const YpBox3f& box = root->getBoundingBox();
    // The ray must be long enough to pass through the whole scene. In a box of 10 by 2 by 10
    // standing on y = 0, a point at y = 52 above its middle gives an extent of 52 and a ray of
    // 52.052.
    float extent = 0;
    if (!box.isEmpty()) {
        for (int a = 0; a < 3; ++a) extent = std::max(extent, box.max[a] - box.min[a]);
        bool inside = true;
        for (int a = 0; a < 3; ++a) inside &= from[a] >= box.min[a] && from[a] <= box.max[a];
        if (!inside)
            for (int a = 0; a < 3; ++a)
                extent = std::max(
                    {extent, std::fabs(from[a] - box.min[a]), std::fabs(from[a] - box.max[a])});
    }
    const KqrVec3f to = from + down * (extent * 1.001f);
    pick->setRayForNavigation(from, to, action);
    root->pick(pick);
    const bool found = pick->hasHit();
    // The hit point is read before endPick() ends the pick.
    if (found && hit) *hit = pick->getHitPoint();
    pick->endPick();
    return found;
}

// over_terrain says whether there is ground somewhere below, and so whether gravity acts in the
// next frame; the return value says whether the avatar stands on it now. The ray is cast only when
// collision reports the avatar airborne, or right after a switch to walking, when its report dates
// from before the switch.
bool YpNavController::updateOverTerrain(const KqrVec3f& position,
                                        YpAvatarCollisionAction* collision, YpNode* root,
                                        bool justSwitched) {
    YpNavigatorLink* nav = navigator_.load();
    if (!nav) return false;
    bool result = false;
    if (nav->getNavMode() != 0) {
        over_terrain = false;
    } else if (!justSwitched && !collision->isAirborne()) {
        over_terrain = true;
        result = true;
    } else {
        // The ray starts at the lower end of the torso, so an object up to knee height counts as
        // ground below.
        over_terrain = is_over_collideable_geometry(
            position - KqrVec3f(0, collision->getTorso(), 0), root, nullptr);
    }
    nav->setOverTerrainState(over_terrain, result);
    return result;
}

// One frame of navigation, once per scene time: the camera follows the bound
// viewpoint, the user navigator moves it, collision has the last word.
int YpNavController::navigate(YpAvatarCollisionAction* collision, YpNode* root) {
    if (destroyed_ || !manager_ || !collision) return kSuccess;
    if (!ensureBoundViewpoint()) return kSuccess;
    YpNavigatorLink* nav = navigator_.load();
    YpCameraLocus* locus = cameraLocus();
    YpCamera* camera = manager_->getCamera();
    if (!locus && !camera) return kSuccess;
    const YpTime now = manager_->getCurrentTime();
    // Several calls for one scene time move the camera once; the first frame is exempt because
    // lastFrameTime_ means nothing yet.
    if (now <= lastFrameTime_ && frameCount_ > 0) return kSuccess;
    lastFrameTime_ = now;

    // Taken before takeExpectedTransform() clears the flag.
    const bool changedAtStart = transformChanged_;
    const bool placementDue = takeExpectedTransform(collision);
    // Must follow takeExpectedTransform(), as the pose is computed with the inverse transform that
    // call may reset.
    Pose pose = readCamera(locus, camera);
    const int mode = nav ? nav->getNavMode() : 2;
    // The collision action is active only in mode 0 with collision detection on, but collide() is
    // still called in other modes.
    collision->setActive(mode == 0 && collisionDetection_);
    // The pose before the viewpoint is followed. moveAvatar() sets the start after it, and
    // collision sweeps the stretch between the two.
    collision->setPreMove(pose.position, pose.orientation);
    if (nav) nav->updateFrameTime(now, frameCount_);

    YpViewpoint* vp = currently_bound_vp;
    Pose onViewpoint{vec3(vp, YpViewpoint::kPosition), rotation(vp, YpViewpoint::kOrientation)};
    const bool cut =
        followViewpoint(nav, seconds(now), changedAtStart || placementDue, pose, onViewpoint);
    const UserMove move = moveAvatar(nav, collision, root, now, cut, pose);
    const bool grounded = placeCamera(collision, root, move.result, onViewpoint);
    bool again = move.navChanged || isTransitionRunning();
    // A fall that has not reached the ground needs another frame even if the user does nothing.
    if (move.gravityMoved && !grounded) again = true;
    finishFrame(again);
    return kSuccess;
}

// A world without Viewpoints: the default one at the stack bottom.
bool YpNavController::ensureBoundViewpoint() {
    if (currently_bound_vp) return true;
    YpBindStacks* stacks = manager_->getBindStacks();
    auto* top =
        stacks ? dynamic_cast<YpViewpoint*>(stacks->getTop(YpBindStacks::kViewpoint)) : nullptr;
    if (!top) return false;
    setReferenced(currently_bound_vp, top);
    // No binding notice came for this viewpoint, so its state is set up here: a base transform is
    // due and the camera jumps to it.
    transformExpected_ = true;
    jumpMode_ = true;
    return true;
}

// A new viewpoint's transform is awaited: until it comes, none. True when the
// placement is to be taken again.
bool YpNavController::takeExpectedTransform(YpAvatarCollisionAction* collision) {
    if (!transformExpected_) return false;
    viewpointTransform_ = viewpointTransformInverse_ = KqrMatrix();
    inverseRotation_ = kIdentity;
    collision->setViewpointTransform(KqrMatrix());
    transformExpected_ = transformChanged_ = false;
    return true;
}

// The camera as it is, in the viewpoint's parent space.
YpNavController::Pose YpNavController::readCamera(YpCameraLocus* locus, YpCamera* camera) {
    if (locus) {
        globalCameraPosition_ = vec3(locus, YpCameraLocus::kPosition);
        globalCameraOrientation_ = rotation(locus, YpCameraLocus::kOrientation);
        globalFieldOfView_ = fieldOf<YpSFFloat>(locus, YpCameraLocus::kFieldOfView)->value;
    } else {
        globalCameraPosition_ = camera->getPosition();
        globalCameraOrientation_ = camera->getOrientation();
        globalFieldOfView_ = camera->getFieldOfView();
    }
    Pose pose;
    // World position and orientation are brought into the viewpoint's parent space, where the
    // navigator and collision work.
    viewpointTransformInverse_.multVecMatrix(globalCameraPosition_, pose.position);
    pose.orientation = globalCameraOrientation_ * inverseRotation_;
    return pose;
}

// The camera follows the bound viewpoint: a new binding cuts or starts a
// transition, a running transition moves on, a moved placement carries the
// camera along. onViewpoint becomes the place the binding offers. True on a
// cut.
bool YpNavController::followViewpoint(YpNavigatorLink* nav, double nowSeconds, bool placeAgain,
                                      Pose& pose, Pose& onViewpoint) {
    YpViewpoint* vp = currently_bound_vp;
    KqrVec3f& vpPosition = onViewpoint.position;
    KqrRotation& vpOrientation = onViewpoint.orientation;
    const float vpFieldOfView = fieldOf<YpSFFloat>(vp, YpViewpoint::kFieldOfView)->value;
    bool cut = false;
    // A new viewpoint, or the same one requested again, which the viewpoint pointer alone would
    // not show.
    if (rebindSameRequested_ || vp != lastBoundViewpoint_) {
        if (unboundByRestore_) {
            jumpMode_ = unboundJump_;
            unboundByRestore_ = false;
        }
        // The first viewpoint of a world is jumped to, whatever its jump field says.
        if (!lastBoundViewpoint_) jumpMode_ = true;
        if (nav) nav->viewpointChanged();
        // A viewpoint returned to is entered where the user left it. Binding the current one again
        // leaves the offset out, so the camera goes to the viewpoint itself.
        if (!rebindSameRequested_ && jumpMode_ && lastBoundViewpoint_) {
            const float* offset = vp->getPositionOffset();
            vpPosition += KqrVec3f(offset);
            vpOrientation = vpOrientation * KqrRotation(vp->getOrientationOffset());
        }
        // animateNextBind_ is set by finishFrame() for switches that went through the controller,
        // so a binding made by the scene cuts instead. The transition takes 2 seconds.
        if (animateNextBind_ && lastBoundViewpoint_ && nav && nav->animateViewpointTransitions()) {
            const float fromFieldOfView =
                fieldOf<YpSFFloat>(lastBoundViewpoint_, YpViewpoint::kFieldOfView)->value;
            transitionAnimator_->start(nowSeconds, 2.0, pose.position, pose.orientation,
                                       fromFieldOfView, vpPosition, vpOrientation, vpFieldOfView,
                                       YpCameraAnimator::kCosine);
        } else {
            cut = true;
            // Without jump the camera stays where it is and only the field of view changes.
            if (jumpMode_) pose = onViewpoint;
            writeLocusCamera(nullptr, nullptr, &vpFieldOfView);
            globalFieldOfView_ = vpFieldOfView;
        }
        setReferenced(lastBoundViewpoint_, vp);
        lastViewpointPosition_ = vpPosition;
        lastViewpointOrientation_ = vpOrientation;
        transformChanged_ = false;
    } else if (isTransitionRunning()) {
        // The viewpoint's fields moved during the transition: retarget it.
        const KqrVec3f deltaPosition = vpPosition - lastViewpointPosition_;
        const KqrRotation deltaOrientation = lastViewpointOrientation_.inverse() * vpOrientation;
        // The end is shifted by the change rather than set to the viewpoint, as it may include the
        // user's offset.
        transitionAnimator_->retarget(transitionAnimator_->getEndPosition() + deltaPosition,
                                      transitionAnimator_->getEndOrientation() * deltaOrientation,
                                      vpFieldOfView);
        transformChanged_ = false;
    }
    // Not an else branch: a transition started above also delivers its first pose in this frame.
    if (isTransitionRunning()) {
        float fieldOfView;
        transitionAnimator_->updateAnimation(nowSeconds, pose.position, pose.orientation,
                                             fieldOfView);
        writeLocusCamera(nullptr, nullptr, &fieldOfView);
        globalFieldOfView_ = fieldOfView;
        transformChanged_ = false;
    }
    if (transformChanged_) {
        // The viewpoint's placement moved: the camera keeps its offset.
        const KqrMatrix newPlacement =
            setPlacementMatrix(vpPosition, vpOrientation, viewpointTransform_);
        // What takes the old placement to the new one also takes the camera: a viewpoint raised by
        // 2 raises the camera by 2, wherever the user has gone since binding.
        const KqrMatrix motion = viewpointPlacement_.inverse() * newPlacement;
        KqrVec3f moved;
        motion.multVecMatrix(globalCameraPosition_, moved);
        viewpointTransformInverse_.multVecMatrix(moved, pose.position);
        pose.orientation = globalCameraOrientation_ * rotationFromMatrix(motion) * inverseRotation_;
        viewpointPlacement_ = newPlacement;
        writeLocusCamera(nullptr, nullptr, &vpFieldOfView);
        globalFieldOfView_ = vpFieldOfView;
        transformChanged_ = false;
    } else if (placeAgain) {
        viewpointPlacement_ = setPlacementMatrix(vpPosition, vpOrientation, viewpointTransform_);
    }
    lastViewpointPosition_ = vpPosition;
    lastViewpointOrientation_ = vpOrientation;
    return cut;
}

// The user navigator's move from pose, with gravity, then collision (unless
// a transition runs that nothing may interrupt).
YpNavController::UserMove YpNavController::moveAvatar(YpNavigatorLink* nav,
                                                      YpAvatarCollisionAction* collision,
                                                      YpNode* root, const YpTime& now, bool cut,
                                                      Pose pose) {
    KqrVec3f absolutePosition;
    KqrRotation absoluteOrientation;
    // A requested absolute pose replaces the start, not the target, so the user's move is added to
    // it in the same frame.
    if (nav && nav->takeAbsoluteCameraRequest(absolutePosition, absoluteOrientation))
        pose = Pose{absolutePosition, absoluteOrientation};
    if (firstFrame_) {
        // Makes the pre-move equal to the start, so no sweep takes place.
        collision->setPreMove(pose.position, pose.orientation);
        firstFrame_ = false;
    }
    collision->setStart(pose.position, pose.orientation);

    if (justSwitchedToWalk_) {
        justSwitchedToWalk_ = false;
        // Gravity below depends on over_terrain, which is false after other modes; the ray brings
        // it up to date first.
        updateOverTerrain(pose.position, collision, root, true);
    }
    UserMove move;
    Pose target = pose;
    if (nav)
        nav->applyUserNavigation(pose.position, pose.orientation, move.navChanged, target.position,
                                 target.orientation);
    // Gravity needs ground below: an avatar over nothing floats instead of falling without end.
    // over_terrain comes from the last frame unless the user has just switched to walking.
    if (nav && over_terrain && collisionDetection_ && !isTransitionRunning()) {
        KqrVec3f fallen = target.position;
        nav->applyGravity(target.position, move.gravityMoved, fallen);
        target.position = fallen;
    }
    collision->setTarget(target.position, target.orientation);

    move.result = target;
    // Without ANY a transition passes through walls, as collision is skipped. transitionFrame_
    // remembers that, so the first frame with collision afterwards is marked as a jump.
    if (isTransitionRunning() && !anyAllowed_) {
        collision->setJumping(cut);
        transitionFrame_ = true;
    } else {
        collision->setJumping(transitionFrame_ || cut);
        transitionFrame_ = false;
        collision->collide(root, now);
        move.result = Pose{collision->getResultPosition(), collision->getResultOrientation()};
    }
    return move;
}

// Writes the final camera, tells the dashboard whether it is on the
// viewpoint and the renderer the headlight's state; true when on the ground.
bool YpNavController::placeCamera(YpAvatarCollisionAction* collision, YpNode* root,
                                  const Pose& result, const Pose& onViewpoint) {
    // The viewpoint's transform brings the pose back to world space, undoing what readCamera()
    // did.
    viewpointTransform_.multVecMatrix(result.position, finalCameraPosition_);
    finalCameraOrientation_ = canonical(result.orientation * inverseRotation_.inverse());
    globalCameraPosition_ = finalCameraPosition_;
    globalCameraOrientation_ = finalCameraOrientation_;
    // Comes after collide(), whose airborne state it reads.
    const bool grounded = updateOverTerrain(result.position, collision, root, false);
    writeLocusCamera(&globalCameraPosition_, &globalCameraOrientation_, nullptr);

    // Tolerances are needed because the pose has been through several matrices. doSwitch() and
    // doRebind() use the result to tell whether the user has walked away.
    cameraOnViewpoint_ = result.position.equals(onViewpoint.position, 1e-6f) &&
                         sameRotation(result.orientation, onViewpoint.orientation);
    if (YpWin32ControlPanel* d = dashboard())
        d->setCameraOnViewpoint(cameraOnViewpoint_ || !currentRebindable_);
    // A renderer made after the world was set (or made again) has not heard
    // the headlight's state yet.
    YpRenderAction* action = manager_ ? manager_->getRenderAction() : nullptr;
    if (headlightChanged_ || (action && action->isHeadlightOn() != headlight_)) {
        headlightChanged_ = false;
        setRenderHeadlight(headlight_);
    }
    return grounded;
}

// What waits for the frame's end: an external camera, the next frame, a
// pending viewpoint switch.
void YpNavController::finishFrame(bool again) {
    // Done after placeCamera(), which would otherwise overwrite the camera given here; the next
    // frame reads it back and goes on from there.
    if (externalCameraPending_) {
        externalCameraPending_ = false;
        do_external_set_camera();
        again = true;
    }
    if (again) requestFrame();

    // These flags hold for one frame: they are cleared before a pending switch sets them again for
    // the next.
    animateNextBind_ = rebindSameRequested_ = false;
    if (switchPending_) {
        switchPending_ = false;
        // The viewpoint is bound already, so followViewpoint() would see no change; the flag makes
        // it act as on a new binding.
        if (pendingViewpoint_ == currently_bound_vp) {
            rebindSameRequested_ = true;
        } else if (YpBindStacks* stacks = manager_->getBindStacks()) {
            if (pendingViewpoint_) stacks->bind(pendingViewpoint_, 0);
        }
        // Released only after bind() has used the viewpoint.
        setReferenced(pendingViewpoint_, nullptr);
        animateNextBind_ = true;
        requestFrame();
    }
    ++frameCount_;
}
