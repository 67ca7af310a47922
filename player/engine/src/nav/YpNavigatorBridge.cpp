/*
 * Forwards navigation requests to the controller, control panel, camera and actions of a scene
 * manager, which are looked up at the time of the call rather than stored. Where a link in that
 * chain is missing, a request is dropped and a query gives a neutral value or the base class's
 * answer. Pointer events take one of two routes, depending on the calling thread, and both leave
 * their outcome in pointerState_. Picking and ground queries run against the world root.
 */
#include "NavigatorBridge.h"

#include <playercore/YpAvatarCollisionAction.h>
#include <playercore/YpCamera.h>
#include <playercore/YpControlPanel.h>
#include <playercore/YpNavController.h>
#include <playercore/YpRayPickAction.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpScenePointerAction.h>
#include <playercore/YpTransactionManager.h>
#include <playercore/YpView.h>
#include <playercore/YpViewpoint.h>

#include <playerbase/YpArray.h>
#include <playerbase/YpString.h>

YpNavigatorBridge::YpNavigatorBridge(YpSceneManager* manager)
    : manager_(manager), pointer_(std::make_unique<YpScenePointerAction>()) {}

YpNavigatorBridge::~YpNavigatorBridge() = default;

// The result can be null even with a manager set, so callers test it before each use.
YpNavController* YpNavigatorBridge::controller() const {
    return manager_ ? manager_->getNavController() : nullptr;
}

// Goes through the view, so a manager without a view gives null here just as a missing manager
// does.
YpControlPanel* YpNavigatorBridge::panel() const {
    YpView* view = manager_ ? manager_->getView() : nullptr;
    return view ? view->getControlPanel() : nullptr;
}

YpPrefs* YpNavigatorBridge::getPrefs() {
    YpControlPanel* p = panel();
    return p ? p->getPrefs() : nullptr;
}

void YpNavigatorBridge::setWindowSize(int width, int height) {
    pointer_->setWindowSize(width, height);
}

// Returns what the chosen handler reports, or 0 without a transaction manager; in that case
// pointerState_ keeps its earlier value.
int YpNavigatorBridge::handlePointerEvent(int type, int x, int y) {
    YpTransactionManager* tm = manager_ ? manager_->getTransactionManager() : nullptr;
    if (!tm) return 0;
    // Off the manager thread the event goes to the controller, and the pointer action and render
    // action are not touched. On the manager thread pointer_ handles it directly against the
    // scene.
    if (!tm->isManagerThread()) {
        YpNavController* c = controller();
        const int taken = c ? c->handlePointerEvent(type, x, y) : 0;
        pointerState_ = c ? c->getPointerState() : 0;
        return taken;
    }
    YpRenderAction* action = manager_->getRenderAction();
    // The camera is set again before each event, because the render action may have another one
    // since the last call. Without a render action the event is still processed, with a null
    // camera.
    pointer_->setCamera(action ? action->getCamera() : nullptr);
    const int taken =
        pointer_->process(type, x, y, action, manager_->getEventTime(), manager_->getWorldRoot());
    // Read after process(), so the flag reflects this event and not the one before.
    pointerState_ = pointer_->isOverSensorFlag() ? 1 : 0;
    return taken;
}

bool YpNavigatorBridge::gravityEnabled() {
    YpNavController* c = controller();
    return c && c->isGravityEnabled();
}

bool YpNavigatorBridge::modeSwitchEnabled() {
    YpNavController* c = controller();
    return c && c->isModeSwitchEnabled();
}

bool YpNavigatorBridge::anyAllowed() {
    YpNavController* c = controller();
    return c && c->isAnyAllowed();
}

float YpNavigatorBridge::getSpeed() {
    YpNavController* c = controller();
    // Without a controller the speed is 1, which leaves a value multiplied by it unchanged.
    return c ? c->getSpeed() : 1.0f;
}

int YpNavigatorBridge::getHeadlight() {
    YpNavController* c = controller();
    // The && reduces the answer to 0 or 1, whatever the controller returns, and gives 0 without a
    // controller.
    return c && c->getHeadlight();
}

void YpNavigatorBridge::setHeadlight(int on) {
    // Any nonzero value turns the light on, so 2 and -1 act like 1.
    if (YpNavController* c = controller()) c->setHeadlight(on != 0);
}

int YpNavigatorBridge::getCollisionDetection() {
    YpNavController* c = controller();
    return c && c->getCollisionDetection();
}

void YpNavigatorBridge::setCollisionDetection(int on) {
    if (YpNavController* c = controller()) c->setCollisionDetection(on != 0);
}

void YpNavigatorBridge::toggleFrameRateDisplay() {
    // The new state is derived from the controller's own flag, so no copy kept here can drift from
    // it.
    if (YpNavController* c = controller()) c->setFrameRateDisplay(!c->getFrameRateDisplay());
}

void YpNavigatorBridge::toggleFrameTimeDisplay() {
    if (YpNavController* c = controller()) c->setFrameTimeDisplay(!c->getFrameTimeDisplay());
}

void YpNavigatorBridge::setJustSwitchedToWalk() {
    if (YpNavController* c = controller()) c->setJustSwitchedToWalk();
}

void YpNavigatorBridge::doVpSwitch(int next) {
    if (YpNavController* c = controller()) c->do_vp_switch(next != 0);
}

void YpNavigatorBridge::rebindCurrentViewpoint() {
    if (YpNavController* c = controller()) c->rebindCurrentViewpoint();
}

void YpNavigatorBridge::gotoViewpoint(int index) {
    if (YpNavController* c = controller()) c->gotoViewpoint(index);
}

void YpNavigatorBridge::gotoHomeViewpoint() {
    if (YpNavController* c = controller()) c->gotoHomeViewpoint();
}

void YpNavigatorBridge::getViewpointList(std::vector<std::string>& names) {
    // Cleared before the lookup, so a missing controller or list leaves the caller with an empty
    // vector and not with old names.
    names.clear();
    YpNavController* c = controller();
    int current = -1;
    YpArray* list = c ? c->getViewpointList(current) : nullptr;
    if (!list) return;
    for (int i = 0; i < list->getLength(); ++i) {
        // at() gives the address of the array slot, and the slot holds a YpString pointer, hence
        // the double pointer.
        YpString* name = *static_cast<YpString**>(list->at(i));
        // A null name becomes an empty string instead of being skipped, so names[i] stays matched
        // to list entry i.
        names.push_back(name ? name->getString() : "");
    }
}

void YpNavigatorBridge::getLastCamera(KqrVec3f& position, KqrRotation& orientation) {
    if (YpNavController* c = controller()) {
        position = c->getFinalCameraPosition();
        orientation = c->getFinalCameraOrientation();
        return;
    }
    // Without a controller the base class supplies the camera, so the outcome is whatever it
    // defines.
    YpNavigatorServices::getLastCamera(position, orientation);
}

YpNode* YpNavigatorBridge::getBoundViewpoint() {
    YpNavController* c = controller();
    return c ? c->getCurrentViewpoint() : nullptr;
}

// Picks in world coordinates: the navigation frame of a Viewpoint at the
// world's top level.
bool YpNavigatorBridge::pickAtWindowPoint(int x, int y, YpNavigatorPick& pick) {
    YpRenderAction* action = manager_ ? manager_->getRenderAction() : nullptr;
    YpNode* root = manager_ ? manager_->getWorldRoot() : nullptr;
    // Nothing has been started yet, so this exit needs no endPick(); both exits further down do.
    if (!action || !root) return false;
    if (!action->pickAtWindowPoint(x, y, root)) {
        action->endPick();
        return false;
    }
    YpRayPickAction* ray = action->getPickAction();
    // Hit data must be read before endPick(), which clears the hit flag and releases the hit node.
    pick.hitPoint = ray->getHitPoint();
    // The hit point stands in for the centre when there is no hit node or its box is empty.
    pick.shapeCenter = pick.hitPoint;
    if (YpNode* shape = ray->getHitNode()) {
        // Taken by value because transform() changes the box in place; the node's own box must
        // stay in local coordinates.
        YpBox3f box = shape->getBoundingBox();
        if (!box.isEmpty()) {
            box.transform(ray->getHitMatrix());
            // Midpoint of the transformed box: an x range of 2 to 6 gives 4.
            pick.shapeCenter.setValue((box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
                                      (box.min[2] + box.max[2]) / 2);
        }
    }
    action->endPick();
    return true;
}

KqrVec3f YpNavigatorBridge::getWorldBoxCenter() {
    YpNode* root = manager_ ? manager_->getWorldRoot() : nullptr;
    if (!root) return KqrVec3f();
    // The root's box is used without a transform, as the root's coordinates are the world's.
    const YpBox3f& box = root->getBoundingBox();
    if (box.isEmpty()) return KqrVec3f();
    return KqrVec3f((box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
                    (box.min[2] + box.max[2]) / 2);
}

bool YpNavigatorBridge::findGround(const KqrVec3f& point, KqrVec3f& ground) {
    YpNavController* c = controller();
    YpNode* root = manager_ ? manager_->getWorldRoot() : nullptr;
    // Both the controller and the root are needed; if either is missing, the test is not run and
    // ground keeps the caller's value.
    return c && root && c->is_over_collideable_geometry(point, root, &ground);
}

float YpNavigatorBridge::getAvatarHeight() {
    YpAvatarCollisionAction* collision = manager_ ? manager_->getCollisionAction() : nullptr;
    // Torso and knee are added as two stacked parts, so 1.5 and 0.25 give 1.75.
    return collision ? collision->getTorso() + collision->getKnee() : 0.0f;
}

void YpNavigatorBridge::getFrustumFactors(float& width, float& height) {
    YpCamera* camera = manager_ ? manager_->getCamera() : nullptr;
    if (!camera) return YpNavigatorServices::getFrustumFactors(width, height);
    // Each factor is twice the camera's tangent: tangents of 0.5 and 0.4 give 1.0 and 0.8.
    width = 2 * camera->getHorizontalTangent();
    height = 2 * camera->getVerticalTangent();
}

void YpNavigatorBridge::setStraightenEnabled(int on) {
    // Like the other on/off calls to the panel, this turns the int into a bool first, so any
    // nonzero value counts as on.
    if (YpControlPanel* p = panel()) p->setStraightenEnabled(on != 0);
}

void YpNavigatorBridge::setUndoEnabled(int on) {
    if (YpControlPanel* p = panel()) p->setUndoEnabled(on != 0);
}

void YpNavigatorBridge::setRedoEnabled(int on) {
    if (YpControlPanel* p = panel()) p->setRedoEnabled(on != 0);
}

void YpNavigatorBridge::setGravityState(int on) {
    if (YpControlPanel* p = panel()) p->setGravityState(on != 0);
}

void YpNavigatorBridge::setNavMode(int major, int minor) {
    if (YpControlPanel* p = panel()) p->setNavMode(major, minor);
}

void YpNavigatorBridge::setCursor(int code) {
    if (YpControlPanel* p = panel()) p->setCursor(code);
}

void YpNavigatorBridge::setSeekMode(int state) {
    // The state is passed on as a number, not reduced to on or off, so distinct nonzero values
    // stay distinct.
    if (YpControlPanel* p = panel()) p->setSeekMode(state);
}

void YpNavigatorBridge::showConsole(int on) {
    if (YpControlPanel* p = panel()) p->showConsole(on != 0);
}

void YpNavigatorBridge::setModifierState(int on) {
    if (YpControlPanel* p = panel()) p->setModifierState(on != 0);
}
