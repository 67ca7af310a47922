/*
 * Delivers one event to a scene, first to the grabber, if there is one, and then to the nodes
 * below the root unless the event is handled by then. Picking is done on demand: the first
 * getPickedPoint() during a traversal runs the ray pick action, and later calls reuse its result
 * until the pick root is set again. The action owns the pick action and holds references to the
 * grabber and the pick root.
 */
#include <scenecore/SoError.h>
#include <scenecore/SoEvent.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoViewportRegionElement.h>

void SoHandleEventAction::initClass() {
    SO_ACTION_INIT_CLASS(SoHandleEventAction, SoAction);
    enableElement(SoViewportRegionElement::getClassTypeId(),
                  SoViewportRegionElement::getClassStackIndex());
}

SoHandleEventAction::SoHandleEventAction(const SbViewportRegion& region)
    : pickAction(new SoRayPickAction(region)), viewport(region) {
    SO_ACTION_CONSTRUCTOR(SoHandleEventAction);
}

SoHandleEventAction::~SoHandleEventAction() {
    // Going through setGrabber() gives the last grabber its cleanup call before its reference is
    // dropped.
    setGrabber(nullptr);
    if (pickRoot != nullptr) pickRoot->unref();
    delete pickAction;
}

void SoHandleEventAction::setViewportRegion(const SbViewportRegion& region) {
    viewport = region;
    pickAction->setViewportRegion(region);
}

void SoHandleEventAction::setGrabber(SoNode* node) {
    // Referenced first, so that setting the same node again keeps it alive.
    if (node != nullptr) node->ref();
    if (grabber != nullptr) {
        // The old grabber is cleaned up before the new one is set up, so the two never hold the
        // grab together.
        grabber->grabEventsCleanup();
        grabber->unref();
    }
    grabber = node;
    if (grabber != nullptr) grabber->grabEventsSetup();
}

void SoHandleEventAction::setPickRoot(SoNode* node) {
    if (node != nullptr) node->ref();
    if (pickRoot != nullptr) pickRoot->unref();
    pickRoot = node;
    // A result found under another root no longer counts.
    pickValid = FALSE;
}

void SoHandleEventAction::setPickRadius(float radiusInPixels) {
    // During an apply, only the pick action changes, and beginTraversal() puts pickRadius back at
    // the next one. Outside an apply, the new radius lasts.
    if (isBeingApplied())
        pickAction->setRadius(radiusInPixels);
    else
        pickRadius = radiusInPixels;
}

void SoHandleEventAction::beginTraversal(SoNode* node) {
    if (event == nullptr) {
        SoDebugError::post("SoHandleEventAction::apply", "No event to deliver");
        return;
    }
    setPickRoot(node);
    pickAction->setRadius(pickRadius);
    SoViewportRegionElement::set(getState(), viewport);
    // The grabber sees the event first, on a path holding the root alone.
    if (grabber != nullptr) {
        SoNode* first = grabber;
        // Handling the event may release the grabber, so this extra reference keeps the node alive
        // until its traversal is over.
        first->ref();
        traverse(first);
        first->unref();
        if (isHandled()) return;
    }
    traverse(node);
}

// ---- picking ---------------------------------------------------------------------

void SoHandleEventAction::pick() {
    pickAction->setPoint(event->getPosition());
    SoPath* applied = getWhatAppliedTo() == APPLIED_PATH ? getPathAppliedTo() : nullptr;
    // When the action was applied to a path that starts at the pick root, only that path is
    // picked, not the whole scene below the root.
    if (applied == nullptr || pickRoot == applied->getHead()) {
        if (applied != nullptr)
            pickAction->apply(applied);
        else
            pickAction->apply(pickRoot);
        return;
    }
    // Along the part of the path from the pick root down, when it is on the path.
    for (int i = 1; i < applied->getFullLength(); ++i) {
        if (applied->getNode(i) != pickRoot) continue;
        SoPath* below = applied->copy(i);
        below->ref();
        pickAction->apply(below);
        below->unref();
        return;
    }
    // The pick root is not on the applied path, so everything below it is picked.
    pickAction->apply(pickRoot);
}

const SoPickedPoint* SoHandleEventAction::getPickedPoint() {
    if (pickValid) return pickedPoint;
    // Without an event or a root nothing is cached, so a later call can still pick.
    if (event == nullptr || pickRoot == nullptr) return nullptr;
    pick();
    pickedPoint = pickAction->getPickedPoint(0);
    pickValid = TRUE;
    pickWasAll = pickAction->isPickAll();
    return pickedPoint;
}

const SoPickedPointList& SoHandleEventAction::getPickedPointList() {
    // A cached pick of the nearest hit alone is not enough for the list, so it is repeated with
    // all hits. A cached pick of all hits serves both getters.
    if ((!pickValid || !pickWasAll) && event != nullptr && pickRoot != nullptr) {
        pickAction->setPickAll(TRUE);
        pickValid = FALSE;
        getPickedPoint();
        // Switched back so that a later getPickedPoint() looks for the nearest hit only.
        pickAction->setPickAll(FALSE);
    }
    return pickAction->getPickedPointList();
}
