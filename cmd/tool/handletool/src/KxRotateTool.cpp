/*
 * Turns the selection about one axis of the tri-skewer, by mouse drag or by arrow key. A turn
 * opens in startRotation, which builds the gesture, goes on through continueRotation and closes in
 * endRotation; each sends a command through runRotation, with stage 0, 1 or 2. A non-null gesture
 * means a turn is open, and the later stages do nothing without one. Angles are radians and count
 * from the start of the turn, not from the last event. A drag is measured around the centre when
 * the axis points at the viewer, otherwise across the axis' line on screen.
 */
#include "KxManipToolSupport.h"

#include <app/KxTarnelViewer.h>
#include <framework/KxAsset.h>
#include <framework/KxTriSkewerServices.h>
#include <handletool/KxRotateTool.h>
#include <motion/KxMotionCmds.h>
#include <platformui/Services.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/ZvTransform.h>
#include <toolcommand/KxToolEvents.h>

#include <algorithm>
#include <cmath>

SO_NODE_SOURCE(KxRotateTool, KxHandleTool);

namespace {

constexpr float kxRotatePi = 3.14159265358979f;
constexpr float kxRotateDegree = kxRotatePi / 180;
constexpr float kxRotateSnap = kxRotatePi / 4;

}  // namespace

void KxRotateTool::initClass() {
    KxHandleTool::initClass();
    // The check makes registration happen once, although every constructor calls initClass.
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxRotateTool, KxHandleTool, "KxRotateTool");
}

KxRotateTool::KxRotateTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxRotateTool);
}

KxRotateTool::~KxRotateTool() { delete gesture; }

void KxRotateTool::setTriSkewerDragger(SoDragger* dragger) {
    // A dragger without the KxTriSkewerServices interface is stored as null, so a non-null
    // triSkewer always passes the cast in services().
    triSkewer = dynamic_cast<KxTriSkewerServices*>(dragger) != nullptr ? dragger : nullptr;
}

KxTriSkewerServices* KxRotateTool::services() const {
    return dynamic_cast<KxTriSkewerServices*>(triSkewer);
}

KxTarnelViewer* KxRotateTool::getViewer() {
    // A null result is not kept: the lookup runs again on the next call until a viewer exists.
    if (viewer == nullptr) viewer = KxManipTool::viewer(getMetaMgr());
    return viewer;
}

// Rounds to the nearest 45 degrees: 50 gives floor(1.11 + 0.5) = 1, so 45, and 70 gives
// floor(2.06) = 2, so 90. Using floor and not a cast keeps negative angles right: -30 gives
// floor(-0.17) = -1, so -45.
float KxRotateTool::snapAngle(float value) {
    return kxRotateSnap * std::floor(value / kxRotateSnap + 0.5f);
}

// ---- events ----

void KxRotateTool::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (event == nullptr || KxManipTool::triSkewerTakes(triSkewer, action)) return;
    // startRotation projects the axis through this volume, so it must be current before a press or
    // an arrow key opens a turn.
    viewVolume = SoViewVolumeElement::get(action->getState());
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) {
        action->setHandled();
        if (!selectionOkForManip()) {
            plat::ui::beep(0);
            return;
        }
        KxManipTool::clearSubSelection(getMetaMgr());
        dragging = true;
        setDragType();
        startRotation();
        setRotationSpeed();
        lastPoint = normalizePoint(event->getPosition());
    } else if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1)) {
        endRotation();
        dragging = false;
        action->setHandled();
    } else if (event->isOfType(SoLocation2Event::getClassTypeId())) {
        if (!dragging) return;
        snapping = event->wasShiftDown();
        float value = getRotationAmount(event->getPosition());
        // Only the local value is snapped. The angle member keeps the raw amount, so
        // handleShiftKey can go back to it when snapping ends.
        if (snapping) value = snapAngle(value);
        continueRotation(value);
        action->setHandled();
        updateStatus(value);
    } else if (event->isOfType(SoKeyboardEvent::getClassTypeId())) {
        const auto* key = static_cast<const SoKeyboardEvent*>(event);
        const int32_t code = key->getKey();
        const bool down = key->getState() == SoButtonEvent::DOWN;
        if (KxToolEvents::isArrowKey(code)) {
            handleArrowKey(action);
            action->setHandled();
        } else if (KxToolEvents::isShiftKey(code) && dragging && down != snapping) {
            // Only a change of state gets here, so the auto-repeat of a held Shift does not resend
            // the rotation.
            handleShiftKey(key);
            action->setHandled();
        } else if (KxToolEvents::isAltKey(code)) {
            // Alt moves the pivot; others may want the key too.
            if (KxTriSkewerServices* skewer = services()) skewer->setMoveCenterEnabled(down);
        }
    }
}

// Key presses, repeats included, add to one open turn, and the key release closes it. Right and Up
// count up, Left and Down count down: three Rights and then a Shift+Up send 1, 2, 3 and 13
// degrees.
void KxRotateTool::handleArrowKey(SoHandleEventAction* action) {
    const auto* key = static_cast<const SoKeyboardEvent*>(action->getEvent());
    if (key->getState() != SoButtonEvent::DOWN) {
        // Only the release of a running arrow turn ends something.
        if (!arrowRotating) return;
        endRotation();
        arrowRotating = false;
        angle = 0;
        return;
    }
    if (!selectionOkForManip()) {
        plat::ui::beep(0);
        return;
    }
    if (!arrowRotating) {
        arrowRotating = true;
        angle = 0;
        startRotation();
    }
    const int32_t code = key->getKey();
    float step = code == KxToolEvents::kRightArrow || code == KxToolEvents::kUpArrow
                     ? kxRotateDegree
                     : -kxRotateDegree;
    if (key->wasShiftDown()) step *= 10;
    angle += step;
    continueRotation(angle);
    updateStatus(angle);
}

void KxRotateTool::handleShiftKey(const SoKeyboardEvent* event) {
    snapping = event->wasShiftDown();
    const float value = snapping ? snapAngle(angle) : angle;
    continueRotation(value);
    updateStatus(value);
}

// ---- commands ----

void KxRotateTool::runRotation(int stage, float value) {
    // The command gets a copy because the tool keeps changing its own gesture and deletes it in
    // endRotation.
    auto* copy = new JwRotate1DGesture(gesture->getWorkingToWorld(), gesture->getAxis());
    copy->setMotionAmount(value);
    copy->setWhatToMove(gesture->getWhatToMove());
    auto* cmd = new KxRotate1DCmd(QbString(), getMetaMgr());
    cmd->setGesture(copy);
    cmd->setGestureStage(stage);
    KxManipTool::execute(getMetaMgr(), cmd);
}

void KxRotateTool::startRotation() {
    if (gesture != nullptr) return;
    SbVec3f center;
    const SbMatrix toWorld = getMatrixToWorld(center);
    const SbVec3f axis = activeAxisDirection();
    // Centre and axis are in the asset's local space; toWorld goes along with them into the
    // gesture.
    axisLine = SbLine(center, center + axis);
    setScreenAxis(center, axis, toWorld);
    gesture = new JwRotate1DGesture(toWorld, axisLine);
    gesture->setWhatToMove(JwMotionGesture::SELECTION);
    runRotation(0, 0);
}

void KxRotateTool::continueRotation(float value) {
    // An arrow release may have ended the turn a drag started.
    if (gesture == nullptr) return;
    gesture->setMotionAmount(value);
    runRotation(1, value);
}

void KxRotateTool::endRotation() {
    if (gesture == nullptr) return;
    // The closing command repeats the last amount stored by continueRotation, so a snapped turn
    // also ends snapped.
    runRotation(2, gesture->getMotionAmount());
    delete gesture;
    gesture = nullptr;
    KxManipTool::clearStatus();
}

// ---- measuring ----

SbVec3f KxRotateTool::activeAxisDirection() const {
    // The order matches the dragger's part numbers 1 to 6: plus and minus X, then Y, then Z. The
    // first active part wins, and plus X is used when none is active or there is no dragger.
    static const SbVec3f directions[6] = {SbVec3f(1, 0, 0),  SbVec3f(-1, 0, 0), SbVec3f(0, 1, 0),
                                          SbVec3f(0, -1, 0), SbVec3f(0, 0, 1),  SbVec3f(0, 0, -1)};
    if (const KxTriSkewerServices* skewer = services())
        for (int part = 1; part <= 6; ++part)
            if (skewer->axisIsActive(part)) return directions[part - 1];
    return directions[0];
}

void KxRotateTool::setDragType() {
    circularDrag = false;
    KxTarnelViewer* view = getViewer();
    if (view == nullptr) return;
    SbVec3f axis = activeAxisDirection();
    if (triSkewer != nullptr) triSkewer->getLocalToWorldMatrix().multDirMatrix(axis, axis);
    // A scaled dragger must not make every axis look end-on.
    if (axis.length() == 0) return;
    axis.normalize();
    SbVec3f sight;
    view->getViewDirection(sight);
    // Taking the absolute value treats an axis pointing away like one pointing at the viewer. The
    // clamp keeps rounding above 1 from turning acos into NaN.
    const float c = std::clamp(std::fabs(sight.dot(axis)), -1.0f, 1.0f);
    // 0.26 radians is about 15 degrees. So close to end-on, the axis' screen line is too short to
    // measure a drag against.
    circularDrag = std::acos(c) < 0.26f;
    if (circularDrag) angle = 0;
}

void KxRotateTool::setScreenAxis(const SbVec3f& center, const SbVec3f& axis,
                                 const SbMatrix& toWorld) {
    SbVec3f p0, p1, s0, s1;
    toWorld.multVecMatrix(center, p0);
    toWorld.multVecMatrix(center + axis, p1);
    viewVolume.projectToScreen(p0, s0);
    viewVolume.projectToScreen(p1, s1);
    screenCenter = s0;
    // Records which end of the axis projects to the smaller depth; getRotationAmount uses it to
    // flip the direction of a circular drag.
    axisSign = s0[2] > s1[2] ? 1 : -1;
    screenAxis = SbVec3f(s1[0] - s0[0], s1[1] - s0[1], 0);
    if (screenAxis.length() > 0) screenAxis.normalize();
}

SbVec3f KxRotateTool::normalizePoint(const SbVec2s& position) {
    KxTarnelViewer* view = getViewer();
    const SbVec2s size = view != nullptr ? view->getWindowSize() : SbVec2s(1, 1);
    const float w = size[0] > 0 ? float(size[0]) : 1.0f, h = size[1] > 0 ? float(size[1]) : 1.0f;
    return SbVec3f(float(position[0]) / w, float(position[1]) / h, 0);
}

void KxRotateTool::setRotationSpeed() {
    KxTarnelViewer* view = getViewer();
    const SbVec2s size = view != nullptr ? view->getWindowSize() : SbVec2s(0, 0);
    // Without a viewer the speed is 0, so a straight drag then gives no rotation. A 1440 by 900
    // window gives 20.
    rotationSpeed = float(std::max(size[0], size[1])) * 0.013888889f;
}

// A circular drag adds the angle between the last two points and moves lastPoint along, so it can
// pass a full turn. A straight drag leaves lastPoint at the press and computes the total afresh
// each time.
float KxRotateTool::getRotationAmount(const SbVec2s& position) {
    const SbVec3f n = normalizePoint(position);
    if (circularDrag) {
        const SbVec3f flatCenter(screenCenter[0], screenCenter[1], 0);
        const SbVec3f d = lastPoint - flatCenter, f = n - flatCenter;
        if (d.length() > 0 && f.length() > 0) {
            float delta = std::acos(std::clamp(d.dot(f) / (d.length() * f.length()), -1.0f, 1.0f));
            // Counterclockwise movement on screen is positive until axisSign flips it: from (1, 0)
            // to (0, 1) the cross product has z = -1, so delta stays positive.
            if (f.cross(d)[2] > 0) delta = -delta;
            if (axisSign < 0) delta = -delta;
            angle += delta;
        }
        lastPoint = n;
        return angle;
    }
    // screenAxis has length 1 or 0, so the cross product's length is the movement at right angles
    // to the axis; movement along it counts for nothing. At speed 20, moving 0.1 across gives 2
    // radians.
    const SbVec3f across = screenAxis.cross(n - lastPoint);
    float r = across.length() * rotationSpeed;
    if (across[2] > 0) r = -r;
    angle = r;
    return r;
}

SbMatrix KxRotateTool::getMatrixToWorld(SbVec3f& center) {
    center = SbVec3f(0, 0, 0);
    KxAsset* asset = KxManipTool::selectedAsset(getMetaMgr());
    ZvTransform* transform = asset != nullptr ? asset->getTransform() : nullptr;
    // With no asset or transform the turn runs about the origin with an identity matrix.
    if (transform == nullptr) return SbMatrix::identity();
    center = transform->center.getValue();
    return KxManipTool::matrixDownTo(getMetaMgr(), transform);
}

void KxRotateTool::updateStatus(float value) {
    KxManipTool::showStatus(KxManipTool::format("%5.2f", value / kxRotateDegree) +
                            KxManipTool::text(201));
}
