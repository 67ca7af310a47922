/*
 * Drags the current selection in a plane worked out from the picked point, with Control choosing
 * the plane's normal and Shift a single axis, and draws arrows and cursor hints for it. Hovering
 * and dragStart both fill the shared plane point, directions and normal, which updateFeedback
 * turns into the arrow transform. During a drag, drag feeds the inherited four-way translation and
 * motionGestureMiddleResponse moves the feedback along. A Shift or Control change in mid-drag
 * releases and retakes the grab, so dragFinish and dragStart run again under a restart flag that
 * makes them keep the running drag's state.
 */
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwMotionCommand.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTovraplaneDragger.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>

#include "JwPlacementDraggerParts.h"

SO_KIT_SOURCE(JwTovraplaneDragger, JwQuolmDragger)

namespace {

constexpr int kTovraplaneShowAll = -3;
constexpr int kTovraplaneShowNone = -1;

// The drag state of any editor dragger, for the modifier restart that other
// draggers register too.
struct TovraplaneRestartAccess : JwDragger {
    // Naming the member through this subclass passes the access check for protected members, while
    // the pointer still has the type of the base class that declares it, so it can be applied to a
    // plain JwDragger.
    static int& restarting(JwDragger* d) {
        return d->*(&TovraplaneRestartAccess::duringGestureRestart);
    }
    static const SbVec3f& dragPoint(JwDragger* d) {
        return d->*(&TovraplaneRestartAccess::currentDragPoint);
    }
};

// The rotation taking local x, y, z onto a, b, n.
SbRotation tovraplaneFrame(const SbVec3f& a, const SbVec3f& b, const SbVec3f& n) {
    // Rows hold the images of the axes, since points multiply as row vectors: with a = (0, 1, 0),
    // local (1, 0, 0) gives (0, 1, 0). The vectors must be unit length, perpendicular and
    // right-handed, or this is not a rotation.
    const SbMatrix m(a[0], a[1], a[2], 0, b[0], b[1], b[2], 0, n[0], n[1], n[2], 0, 0, 0, 0, 1);
    return SbRotation(m);
}

}  // namespace

void JwTovraplaneDragger::initClass() {
    if (!classTypeId.isBad()) return;
    JwQuolmDragger::initClass();
    SO_KIT_INIT_CLASS(JwTovraplaneDragger, JwQuolmDragger, "JwTovraplaneDragger");
}

JwTovraplaneDragger::JwTovraplaneDragger() {
    SO_KIT_CONSTRUCTOR(JwTovraplaneDragger);
    // Placed to the left of motionMatrix, so that matrix does not move the initiator. A parent
    // must be added before the entries that name it.
    SO_KIT_ADD_CATALOG_ENTRY(translateInitiator, SoSeparator, TRUE, topSeparator, motionMatrix,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(allFeedbackSwitch, SoSwitch, TRUE, topSeparator, motionMatrix, FALSE);
    // Comes first under the switch: a switch does not isolate state, so with all children shown
    // this transform acts on the arrows that follow.
    SO_KIT_ADD_CATALOG_ENTRY(dragArrowTransform, SoTransform, TRUE, allFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(dragFeedbackMinMax, JwMinSizeMaxSize, TRUE, allFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xDirArrowSwitch, SoSwitch, TRUE, allFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xAxisFeedbackActive, SoSeparator, TRUE, xDirArrowSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xAxisFeedbackSelect, SoSeparator, TRUE, xDirArrowSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yDirArrowSwitch, SoSwitch, TRUE, allFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisFeedbackActive, SoSeparator, TRUE, yDirArrowSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisFeedbackSelect, SoSeparator, TRUE, yDirArrowSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(normArrowSwitch, SoSwitch, TRUE, allFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zAxisFeedbackActive, SoSeparator, TRUE, normArrowSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xCrosshairFeedback, SoSeparator, TRUE, normArrowSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yCrosshairFeedback, SoSeparator, TRUE, normArrowSwitch, , TRUE);
    // Children are numbered in the order added: 0 plain, 1 Shift, 2 Control. hover and
    // updateFeedback select by these numbers.
    SO_KIT_ADD_CATALOG_ENTRY(cursorTrackingFeedbackSwitch, SoSwitch, TRUE, allFeedbackSwitch, ,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(cursorTrackingFeedback, SoSeparator, TRUE,
                             cursorTrackingFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(cursorTrackingFeedbackShift, SoSeparator, TRUE,
                             cursorTrackingFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(cursorTrackingFeedbackControl, SoSeparator, TRUE,
                             cursorTrackingFeedbackSwitch, , TRUE);
    // The named nodes must be in memory before setAnyPartAsDefault looks them up below; one read
    // serves later instances too.
    if (firstInstance) jwReadPlacementDraggerParts(&readDefaultParts, "jwTovraplaneDragger.ot");
    SO_KIT_INIT_INSTANCE();

    static const char* const feedbackParts[][2] = {
        {"xAxisFeedbackActive", "jwTovraplaneXAxisFeedbackActive"},
        {"xAxisFeedbackSelect", "jwTovraplaneXAxisFeedbackSelect"},
        {"yAxisFeedbackActive", "jwTovraplaneYAxisFeedbackActive"},
        {"yAxisFeedbackSelect", "jwTovraplaneYAxisFeedbackSelect"},
        {"zAxisFeedbackActive", "jwTovraplaneZAxisFeedbackActive"},
        {"xCrosshairFeedback", "jwTovraplaneXCrosshairFeedback"},
        {"yCrosshairFeedback", "jwTovraplaneYCrosshairFeedback"},
        {"cursorTrackingFeedback", "jwTovraplaneCursorTrackingFeedback"},
        {"cursorTrackingFeedbackShift", "jwTovraplaneCursorTrackingFeedbackShift"},
        {"cursorTrackingFeedbackControl", "jwTovraplaneCursorTrackingFeedbackControl"},
        {"translateInitiator", "jwTovraplaneTranslateInitiator"}};
    for (const auto& part : feedbackParts) setAnyPartAsDefault(part[0], part[1]);

    auto* minMax = static_cast<JwMinSizeMaxSize*>(getAnyPart("dragFeedbackMinMax", TRUE));
    minMax->minSizeInPixels = dragFeedbackPixels;
    minMax->maxSizeInPixels = dragFeedbackPixels;
    minMax->recalcAlways = FALSE;
    setSwitch("allFeedbackSwitch", kTovraplaneShowNone);

    addStartCallback(&JwTovraplaneDragger::dragStartCB);
    addMotionCallback(&JwTovraplaneDragger::dragCB);
    addFinishCallback(&JwTovraplaneDragger::dragFinishCB);
    addOtherEventCallback(&JwTovraplaneDragger::metaKeyChangeCB);
    addOtherEventCallback(&JwTovraplaneDragger::hoverCB, this);
    if (JwMotionManager* motion = JwManagerManager::getMotionManager())
        motion->addViewChangeStartCallback(&JwTovraplaneDragger::viewChangeStartCB, this);
}

JwTovraplaneDragger::~JwTovraplaneDragger() {
    if (JwMotionManager* motion = JwManagerManager::getMotionManager())
        motion->removeViewChangeStartCallback(&JwTovraplaneDragger::viewChangeStartCB, this);
    // The kit drops its surrogate part itself; setting a part here would
    // reference a dragger that is already going.
    if (initiatorPath != nullptr) initiatorPath->unref();
}

// Wraps the node in a path and makes it the translateInitiator part; null removes the part. The
// dragger holds one reference on the path through initiatorPath.
void JwTovraplaneDragger::setTranslateInitiator(SoNode* node) {
    SoPath* path = node != nullptr ? new SoPath(node) : nullptr;
    if (path != nullptr) path->ref();
    // Setting a part paths through this kit: hold it while a new dragger
    // has no other owner.
    ref();
    setPartAsPath("translateInitiator", path);
    unrefNoDelete();
    // Released last, so the old path stays alive while the part is being switched over.
    if (initiatorPath != nullptr) initiatorPath->unref();
    initiatorPath = path;
}

int JwTovraplaneDragger::getWhatMovesToRespondTo() const { return JwMotionCommand::TOVRA_PLANE; }

void JwTovraplaneDragger::setSwitch(const char* part, int which) {
    auto* sw = static_cast<SoSwitch*>(getAnyPart(part, TRUE));
    if (sw->whichChild.getValue() != which) sw->whichChild = which;
}

int JwTovraplaneDragger::sceneHasSelection() {
    JwSceneManager* scenes = getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    return scene != nullptr && scene->getNumSelections() > 0;
}

// Without a selection the event is dropped before the base class sees it. On button release the
// grab ends here, which leads to dragFinish; that leaves dragMoving alone, so the test afterwards
// still tells a drag from a click. A click stays unhandled and is left to other nodes.
void JwTovraplaneDragger::handleEvent(SoHandleEventAction* action) {
    if (!sceneHasSelection()) return;
    if (action->getGrabber() == this &&
        SoMouseButtonEvent::isButtonReleaseEvent(action->getEvent(), SoMouseButtonEvent::BUTTON1)) {
        setHandleEventAction(action);
        action->releaseGrabber();
        if (dragMoving) action->setHandled();
        return;
    }
    JwQuolmDragger::handleEvent(action);
}

void JwTovraplaneDragger::dragStartCB(void*, SoDragger* dragger) {
    static_cast<JwTovraplaneDragger*>(dragger)->dragStart();
}
void JwTovraplaneDragger::dragCB(void*, SoDragger* dragger) {
    static_cast<JwTovraplaneDragger*>(dragger)->drag();
}
void JwTovraplaneDragger::dragFinishCB(void*, SoDragger* dragger) {
    static_cast<JwTovraplaneDragger*>(dragger)->dragFinish();
}
void JwTovraplaneDragger::hoverCB(void* data, SoDragger*) {
    static_cast<JwTovraplaneDragger*>(data)->hover();
}
void JwTovraplaneDragger::viewChangeStartCB(void* data) {
    auto* self = static_cast<JwTovraplaneDragger*>(data);
    self->clearLocateHighlight();
    self->updateFeedback(FALSE);
}

// Runs for a fresh drag and again for a modifier restart. A fresh drag computes the plane and asks
// for a new undo step; a restart keeps the plane's directions, motionSeen and dragMoving, and does
// not ask for another undo step.
void JwTovraplaneDragger::dragStart() {
    const int restarting = isDuringGestureRestart();
    if (!restarting) startsNewUndoStep = TRUE;
    startNormalizedPosition = getNormalizedLocaterPosition();
    const SoEvent* event = getEvent();
    translateAlongNormal = event != nullptr && event->wasCtrlDown();
    constrainToAxis = event != nullptr && event->wasShiftDown();
    clearLocateHighlight();
    const SbMatrix id = SbMatrix::identity();
    if (!restarting) {
        motionSeen = FALSE;
        dragMoving = FALSE;
        SoHandleEventAction* action = getHandleEventAction();
        auto* picked =
            action != nullptr ? const_cast<SoPickedPoint*>(action->getPickedPoint()) : nullptr;
        calculateTovraplane(picked, FALSE, TRUE, FALSE, FALSE);
        planeProjector->setViewVolume(getViewVolume());
        planeProjector->setWorkingSpace(id);
        planeProjector->setPlane(SbPlane(tovraplaneNormal, tovraplanePoint));
        // Seen nearly edge-on, the plane meets the mouse ray far away or not at all, so the point
        // found with the plane is used instead of a projection.
        if (isPerpendicularToEye(tovraplanePoint, tovraplaneNormal, id, 0.001f))
            setStartingPoint(tovraplanePoint);
        else
            setStartingPoint(planeProjector->project(getNormalizedLocaterPosition()));
    }
    // On a restart this is the point metaKeyChangeCB set before regrabbing. Resetting
    // currentDragPoint with it lets another modifier change, before any motion, restart from the
    // same place.
    tovraplanePoint = getWorldStartingPoint();
    currentDragPoint = tovraplanePoint;
    feedbackPoint = tovraplanePoint;
    init4WayTranslationDrag(id);
    updateFeedbackSize();
    updateFeedback(TRUE);

    snappingSetUp = FALSE;
    JwSnapManager* snap = getSnapManager();
    JwSnapSource* source = snap != nullptr ? snap->getSnapSource() : nullptr;
    if (source != nullptr && snap->getNumLayoutGuides() > 0) {
        source->snapUsage = JwSnapSource::TRANSLATE;
        SbRotation orientation = tovraplaneFrame(tovraplaneDirA, tovraplaneDirB, tovraplaneNormal);
        JwMotionGesture::SnapSourceSpace space = JwMotionGesture::WORLD;
        snap->getOverrideSnapSpace(source, space, orientation);
        setMotionCommandSnapParams(static_cast<SnapSourceSpace>(space), orientation);
        source->setupForSnapping(space, orientation);
        snap->showSnappingFeedback(TRUE, restarting);
        // dragFinish does not restore the handles during a restart, so hiding them again would
        // leave the two calls unbalanced.
        if (!restarting) hideMasterDraggerHandles();
        snappingSetUp = TRUE;
    } else {
        setMotionCommandSnapParams(LOCAL, SbRotation::identity());
    }
}

// Moves nothing until the mouse has gone far enough. Since dragMoving is cleared just for a fresh
// drag, a threshold once passed is not tested again after a modifier restart.
void JwTovraplaneDragger::drag() {
    motionSeen = TRUE;
    if (!dragMoving) {
        const int saved = getMinGesture();
        setMinGesture(dragMinGesture);
        const SbBool adequate = isAdequateConstraintMotion();
        setMinGesture(saved);
        if (!adequate) return;
        dragMoving = TRUE;
        updateFeedbackSize();
    }
    do4WayTranslationDrag(SbMatrix::identity(),
                          JwMotionCommand::SELECTION | JwMotionCommand::TOVRA_PLANE);
}

// Also runs in the middle of a modifier restart. The motion command ends then too, but the
// snapping feedback and hidden handles stay, since dragStart follows at once.
void JwTovraplaneDragger::dragFinish() {
    updateFeedback(FALSE);
    endMotionCommand();
    if (!isDuringGestureRestart() && snappingSetUp) {
        if (JwSnapManager* snap = getSnapManager()) snap->showSnappingFeedback(FALSE, FALSE);
        restoreMasterDraggerHandles();
        snappingSetUp = FALSE;
    }
}

// Restarts the gesture when Shift or Control goes down or up, so the new constraint takes effect
// in mid-drag. It works on the dragger passed in, which lets other JwDragger types register it.
void JwTovraplaneDragger::metaKeyChangeCB(void*, SoDragger* dragger) {
    SoHandleEventAction* action = dragger->getHandleEventAction();
    if (action == nullptr || action->getGrabber() != dragger ||
        !dragger->isOfType(JwDragger::getClassTypeId()))
        return;
    const SoEvent* event = action->getEvent();
    if (event == nullptr || !event->isOfType(SoKeyboardEvent::getClassTypeId())) return;
    const int key = static_cast<const SoKeyboardEvent*>(event)->getKey();
    if (key < 0xFFE1 || key > 0xFFE4) return;
    auto* editor = static_cast<JwDragger*>(dragger);
    // Must be set before the release and cleared after the regrab, because both run callbacks that
    // read it.
    TovraplaneRestartAccess::restarting(editor) = TRUE;
    action->releaseGrabber();
    // Avoids a jump: with a current drag point of (3, 0, 0), the new constraint is measured from
    // there and not from where the button went down.
    editor->setStartingPoint(TovraplaneRestartAccess::dragPoint(editor));
    action->setGrabber(editor);
    TovraplaneRestartAccess::restarting(editor) = FALSE;
    action->setHandled();
}

// Shows what a drag from here would do while this dragger holds no grab. Modifier keys change a
// visible cursor hint at once; mouse moves recompute the plane, or hide the feedback over empty
// space or a dragger.
void JwTovraplaneDragger::hover() {
    SoHandleEventAction* action = getHandleEventAction();
    if (action == nullptr || action->getGrabber() == this || !sceneHasSelection()) return;
    const SoEvent* event = action->getEvent();
    if (event == nullptr) return;
    if (event->isOfType(SoKeyboardEvent::getClassTypeId())) {
        const int key = static_cast<const SoKeyboardEvent*>(event)->getKey();
        if (key < 0xFFE1 || key > 0xFFE4) return;
        auto* sw = static_cast<SoSwitch*>(cursorTrackingFeedbackSwitch.getValue());
        if (sw == nullptr || sw->whichChild.getValue() == kTovraplaneShowNone) return;
        // The event's own flags still show the state before this key.
        const auto* keyEvent = static_cast<const SoKeyboardEvent*>(event);
        // The changed key's state comes from the event, the other modifier's from the flags.
        // Pressing 0xFFE1 with Control up gives shift 1 and child 1; releasing it gives child 0.
        const int down = keyEvent->getState() == SoButtonEvent::DOWN;
        int ctrl = event->wasCtrlDown(), shift = event->wasShiftDown();
        if (key == 0xFFE3 || key == 0xFFE4) ctrl = down;
        if (key == 0xFFE1 || key == 0xFFE2) shift = down;
        sw->whichChild = ctrl ? 2 : (shift ? 1 : 0);
        return;
    }
    if (!event->isOfType(SoLocation2Event::getClassTypeId())) return;
    clearLocateHighlight();
    const SoPickedPoint* picked = action->getPickedPoint();
    if (picked == nullptr) {
        updateFeedback(FALSE);
        return;
    }
    const SoPath* path = picked->getPath();
    for (int i = 0; i < path->getFullLength(); ++i) {
        if (path->getNode(i)->isOfType(SoDragger::getClassTypeId())) {
            updateFeedback(FALSE);
            return;
        }
    }
    setCameraInfo(action);
    constrainToAxis = event->wasShiftDown();
    translateAlongNormal = event->wasCtrlDown();
    calculateTovraplane(const_cast<SoPickedPoint*>(picked), TRUE, TRUE, FALSE, FALSE);
    // Style 4 makes updateFeedback show the cursor hint and updateFeedbackSize use the hover size,
    // even if dragMoving is left over as TRUE from the last drag.
    translationStyle = 4;
    feedbackPoint = tovraplanePoint;
    updateFeedbackSize();
    updateFeedback(TRUE);
}

// Uses just the translation of the gesture, added to the world start: a start of (1, 0, 0) and a
// translation of (0, 2, 0) put the feedback at (1, 2, 0).
void JwTovraplaneDragger::motionGestureMiddleResponse(JwMotionGesture* gesture) {
    SbVec3f t;
    SbRotation r;
    SbVec3f s;
    SbRotation so;
    gesture->getLocalGestureMatrix().getTransform(t, r, s, so);
    feedbackPoint = getWorldStartingPoint() + t;
    updateFeedback(TRUE);
}

// In a moving drag the size is worked out once and then frozen, so the arrows keep it; in hover or
// before the threshold it is recomputed continually, as the feedback follows the cursor.
void JwTovraplaneDragger::updateFeedbackSize() {
    auto* minMax = static_cast<JwMinSizeMaxSize*>(getAnyPart("dragFeedbackMinMax", TRUE));
    if (translationStyle != 4 && dragMoving) {
        minMax->minSizeInPixels = dragFeedbackPixels;
        minMax->maxSizeInPixels = dragFeedbackPixels;
        minMax->recalcAlways = FALSE;
        minMax->recalc();
    } else {
        minMax->minSizeInPixels = hoverFeedbackPixels;
        minMax->maxSizeInPixels = hoverFeedbackPixels;
        minMax->recalcAlways = TRUE;
    }
}

// Hiding uses the outer switch alone. Showing sets all four inner switches, so nothing from an
// earlier translation style stays visible.
void JwTovraplaneDragger::updateFeedback(int show) {
    if (!show) {
        setSwitch("allFeedbackSwitch", kTovraplaneShowNone);
        clearLocateHighlight();
        return;
    }
    setSwitch("allFeedbackSwitch", kTovraplaneShowAll);
    int x = -1, y = -1, n = -1, cursor = -1;
    if (translationStyle == 4 || !dragMoving) {
        cursor = translateAlongNormal ? 2 : (constrainToAxis ? 1 : 0);
    } else {
        switch (translationStyle) {
            case 0: x = y = constrainToAxis ? 1 : 0; break;
            case 1: x = 0; break;
            case 2: y = 0; break;
            default: n = kTovraplaneShowAll; break;
        }
    }
    setSwitch("xDirArrowSwitch", x);
    setSwitch("yDirArrowSwitch", y);
    setSwitch("normArrowSwitch", n);
    setSwitch("cursorTrackingFeedbackSwitch", cursor);

    // The plane is kept in world space but the arrow transform is local. Directions are normalized
    // again because the conversion may scale them: a world scale of 2 halves them, and
    // tovraplaneFrame needs unit vectors.
    const SbMatrix worldToLocal = getWorldToLocalMatrix();
    SbVec3f local, a, b, c;
    worldToLocal.multVecMatrix(feedbackPoint, local);
    worldToLocal.multDirMatrix(tovraplaneDirA, a);
    worldToLocal.multDirMatrix(tovraplaneDirB, b);
    worldToLocal.multDirMatrix(tovraplaneNormal, c);
    a.normalize();
    b.normalize();
    c.normalize();
    auto* transform = static_cast<SoTransform*>(getAnyPart("dragArrowTransform", TRUE));
    transform->translation = local;
    transform->rotation = tovraplaneFrame(a, b, c);
}
