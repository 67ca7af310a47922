/*
 * Turns mouse events into drags, keeps the motion matrix that drags change, and reports both
 * through callback lists, for draggers that may contain other draggers. handleEvent grabs on a
 * button 1 press, fires MOTION while the mouse moves and lets go on release; grabEventsSetup and
 * grabEventsCleanup fire START and FINISH around that. A registered child's callbacks lend its
 * action, camera and path to this dragger for one step, and transferMotion moves the child's
 * motion into this matrix. A temporary path supplies the matrices between local and world space,
 * cached until path or motion changes.
 */
#include <scenecore/SoDragger.h>

#include <scenecore/SbProjector.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoEvent.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoNodeKitPath.h>
#include <scenecore/SoNodekitCatalog.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewportRegionElement.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

SO_KIT_SOURCE(SoDragger, SoInteractionKit)

void SoDragger::initClass() { SO_KIT_INIT_CLASS(SoDragger, SoInteractionKit, "Dragger"); }

SoDragger::SoDragger() {
    SO_KIT_CONSTRUCTOR(SoDragger);
    SO_KIT_ADD_CATALOG_ENTRY(motionMatrix, SoMatrixTransform, FALSE, topSeparator, geomSeparator,
                             FALSE);
    SO_KIT_ADD_FIELD(isActive, (FALSE));
    SO_KIT_INIT_INSTANCE();
    // Starts in the state between events: no action, so the cursor reads as (0, 0), and the
    // default camera from setCameraInfo.
    setHandleEventAction(nullptr);
    setCameraInfo(nullptr);
}

SoDragger::~SoDragger() {
    // The setters give back the references held here, while the temporary path is owned and
    // deleted outright.
    setPickPath(nullptr);
    deleteTempPath();
    setActiveChildDragger(nullptr);
    setNoPickedSurrogate();
}

// ---- callback lists

void SoDragger::addTo(CallbackList& list, SoDraggerCB* f, void* userData) {
    // Duplicates are kept: a pair added twice is called twice and needs two removals.
    list.emplace_back(f, userData);
}

void SoDragger::removeFrom(CallbackList& list, SoDraggerCB* f, void* userData) {
    // Function and data must both match. One call removes one entry, and an unknown pair is
    // ignored.
    auto it = std::find(list.begin(), list.end(), std::make_pair(f, userData));
    if (it != list.end()) list.erase(it);
}

void SoDragger::callCallbacks(CallbackKind kind) {
    // A callback may change the lists; the ones present at the call all run.
    CallbackList current = callbacks[kind];
    for (const auto& [f, userData] : current) f(userData, this);
}

void SoDragger::addStartCallback(SoDraggerCB* f, void* d) { addTo(callbacks[START], f, d); }
void SoDragger::removeStartCallback(SoDraggerCB* f, void* d) { removeFrom(callbacks[START], f, d); }
void SoDragger::addMotionCallback(SoDraggerCB* f, void* d) { addTo(callbacks[MOTION], f, d); }
void SoDragger::removeMotionCallback(SoDraggerCB* f, void* d) {
    removeFrom(callbacks[MOTION], f, d);
}
void SoDragger::addFinishCallback(SoDraggerCB* f, void* d) { addTo(callbacks[FINISH], f, d); }
void SoDragger::removeFinishCallback(SoDraggerCB* f, void* d) {
    removeFrom(callbacks[FINISH], f, d);
}
void SoDragger::addValueChangedCallback(SoDraggerCB* f, void* d) {
    addTo(callbacks[VALUE_CHANGED], f, d);
}
void SoDragger::removeValueChangedCallback(SoDraggerCB* f, void* d) {
    removeFrom(callbacks[VALUE_CHANGED], f, d);
}
void SoDragger::addOtherEventCallback(SoDraggerCB* f, void* d) {
    addTo(callbacks[OTHER_EVENT], f, d);
}
void SoDragger::removeOtherEventCallback(SoDraggerCB* f, void* d) {
    removeFrom(callbacks[OTHER_EVENT], f, d);
}

// Returns the old setting so that the caller can put it back instead of just switching on. The
// nested calls of childTransferMotionAndValueChangedCB depend on this.
SbBool SoDragger::enableValueChangedCallbacks(SbBool newValue) {
    SbBool old = valueChangedCallbacksEnabled;
    valueChangedCallbacksEnabled = newValue;
    return old;
}

// ---- event handling

void SoDragger::handleEvent(SoHandleEventAction* action) {
    // Nested draggers see the event first.
    if (action->getGrabber() != this) {
        SoInteractionKit::handleEvent(action);
        if (action->isHandled()) return;
    }
    // Set before any callback runs, because getEvent and the cursor position read from it.
    setHandleEventAction(action);
    const SoEvent* event = action->getEvent();
    const bool grabbing = action->getGrabber() == this;
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) {
        // A press that does not lead to a grab goes on to the OTHER_EVENT callbacks below.
        if (tryToGrab(action)) return;
    } else if (grabbing && event->isOfType(SoLocation2Event::getClassTypeId())) {
        // Remembered for the release, which is marked handled only if the mouse moved.
        moved = TRUE;
        callCallbacks(MOTION);
        action->setHandled();
        return;
    } else if (grabbing &&
               SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1)) {
        // A click without motion goes on through the scene.
        const SbBool wasMoved = moved;
        // Giving up the grab runs the finish callbacks, so moved is read before this call.
        action->setGrabber(nullptr);
        if (wasMoved) action->setHandled();
        return;
    }
    // Failed presses, motion without a grab and events such as key presses end here; the Control
    // key of SoDragPointDragger comes in this way.
    callCallbacks(OTHER_EVENT);
}

// Grabs if the picked path runs through this dragger, or if it hits a surrogate that stands for
// one of its parts. When neither holds, returns FALSE and the drag state is unchanged.
SbBool SoDragger::tryToGrab(SoHandleEventAction* action) {
    const SoPickedPoint* picked = action->getPickedPoint();
    if (picked == nullptr) return FALSE;
    SoPath* pick = picked->getPath();
    bool grab = pick->containsPath(action->getCurPath());
    if (!grab) {
        SoPath* owner = nullptr;
        SoPath* surrogate = nullptr;
        SbName name;
        if (isPathSurrogateInMySubgraph(pick, owner, name, surrogate, TRUE)) {
            // These references only span the test; setPickedSurrogate takes its own.
            owner->ref();
            surrogate->ref();
            if (shouldGrabBasedOnSurrogate(pick, surrogate)) {
                setPickedSurrogate(owner, name, surrogate);
                grab = true;
            }
            surrogate->unref();
            owner->unref();
        }
    }
    if (!grab) return FALSE;
    pick->ref();
    // This must be done before setGrabber, whose grabEventsSetup stores the start values and fires
    // START. The path goes before the camera because setCameraInfo checks for a valid path and
    // otherwise has to take the action's.
    setStartingPoint(picked);
    setTempPathToThis(action->getCurPath());
    setCameraInfo(action);
    setPickPath(pick);
    // setPickPath has its own reference by now, so the one taken above can go, and this form does
    // not delete at zero.
    pick->unrefNoDelete();
    action->setGrabber(this);
    action->setHandled();
    return TRUE;
}

SbBool SoDragger::shouldGrabBasedOnSurrogate(const SoPath* pickPathIn,
                                             const SoPath* surrogatePath) {
    if (!pickPathIn->containsPath(surrogatePath)) return FALSE;
    const SoNode* surrogateTail = surrogatePath->getNode(surrogatePath->getFullLength() - 1);
    // Walks up from the picked node. The tail is compared before the type is tested, so a
    // surrogate path that itself ends in a dragger still counts.
    for (int i = pickPathIn->getFullLength() - 1; i >= 0; --i) {
        SoNode* node = pickPathIn->getNode(i);
        if (node == surrogateTail) return TRUE;
        // A dragger nearer the picked geometry takes the event.
        if (node->isOfType(SoDragger::getClassTypeId())) return FALSE;
    }
    return FALSE;
}

void SoDragger::grabEventsSetup() {
    // Caches would be rebuilt at each step of the drag, so caching stays off until
    // grabEventsCleanup.
    renderCaching.setValue(OFF);
    // Cursor position and start matrix are stored before START fires, since the callbacks measure
    // their motion from these values.
    startLocater = getLocaterPosition();
    saveStartParameters();
    moved = FALSE;
    isActive.setValue(TRUE);
    callCallbacks(START);
}

void SoDragger::grabEventsCleanup() {
    isActive.setValue(FALSE);
    callCallbacks(FINISH);
    // Cleared after FINISH, so that finish callbacks can still read the pick path and the
    // surrogate.
    setPickPath(nullptr);
    setNoPickedSurrogate();
    renderCaching.setValue(AUTO);
}

// With nested draggers the innermost active child did the grabbing, so its pick path is the one
// returned.
const SoPath* SoDragger::getPickPath() const {
    const SoDragger* deepest = this;
    while (deepest->activeChildDragger != nullptr) deepest = deepest->activeChildDragger;
    return deepest->pickPath;
}

const SoEvent* SoDragger::getEvent() const {
    return handleEventAction != nullptr ? handleEventAction->getEvent() : nullptr;
}

void SoDragger::setStartingPoint(const SoPickedPoint* newPoint) {
    // A null point keeps the earlier starting point.
    if (newPoint != nullptr) startingWorldPoint = newPoint->getPoint();
}

SbVec2s SoDragger::getLocaterPosition() {
    const SoEvent* event = getEvent();
    return event != nullptr ? event->getPosition(viewport) : SbVec2s(0, 0);
}

SbVec2f SoDragger::getNormalizedLocaterPosition() {
    const SoEvent* event = getEvent();
    return event != nullptr ? event->getNormalizedPosition(viewport) : SbVec2f(0.0f, 0.0f);
}

SbBool SoDragger::isAdequateConstraintMotion() {
    SbVec2s now = getLocaterPosition();
    // Two 16-bit positions can differ by 65535, and the square of that does not fit a signed
    // 32-bit integer, hence 64 bits. The bound is inclusive: with minGesture 5, a move of (3, 4)
    // gives 9 + 16 = 25 and is enough.
    int64_t dx = int64_t{now[0]} - startLocater[0];
    int64_t dy = int64_t{now[1]} - startLocater[1];
    return dx * dx + dy * dy >= int64_t{minGesture} * minGesture;
}

void SoDragger::setCameraInfo(SoAction* action) {
    if (action != nullptr) {
        viewVolume = SoViewVolumeElement::get(action->getState());
        viewport = SoViewportRegionElement::get(action->getState());
    } else {
        // Without an action there is no state to read, so a plain orthographic view and a 1 by 1
        // viewport take its place.
        viewVolume.ortho(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 10.0f);
        viewport = SbViewportRegion(1, 1);
    }
    // Used only as a test: a path means that the temporary path still holds, and ref followed by
    // unref frees the copy. Otherwise the action's current path replaces it.
    SoPath* path = createPathToThis();
    if (path != nullptr) {
        path->ref();
        path->unref();
    } else if (action != nullptr) {
        setTempPathToThis(action->getCurPath());
    }
}

void SoDragger::setPickPath(SoPath* newPickPath) {
    // New before old, so that passing the path already held does not free it.
    // setActiveChildDragger keeps the same order.
    if (newPickPath != nullptr) newPickPath->ref();
    if (pickPath != nullptr) pickPath->unref();
    pickPath = newPickPath;
}

void SoDragger::setPickedSurrogate(SoPath* owner, const SbName& name, SoPath* path) {
    // Releases the old paths before the new ones are referenced, so a caller passing paths that
    // are held here needs references of its own, as tryToGrab has.
    setNoPickedSurrogate();
    pickedSurrogateOwner = owner;
    pickedSurrogatePath = path;
    if (owner != nullptr) owner->ref();
    if (path != nullptr) path->ref();
    pickedSurrogateName = name;
}

void SoDragger::setNoPickedSurrogate() {
    pickedSurrogateName = SbName("");
    if (pickedSurrogateOwner != nullptr) pickedSurrogateOwner->unref();
    if (pickedSurrogatePath != nullptr) pickedSurrogatePath->unref();
    pickedSurrogateOwner = nullptr;
    pickedSurrogatePath = nullptr;
}

void SoDragger::setActiveChildDragger(SoDragger* newChildDragger) {
    if (newChildDragger != nullptr) newChildDragger->ref();
    if (activeChildDragger != nullptr) activeChildDragger->unref();
    activeChildDragger = newChildDragger;
}

void SoDragger::getBoundingBox(SoGetBoundingBoxAction* action) {
    // With ignoreInBbox set, the dragger adds nothing to the box being measured.
    if (!ignoreInBbox) SoInteractionKit::getBoundingBox(action);
}

// ---- the temporary path to this dragger

void SoDragger::deleteTempPath() {
    // This dragger alone owns the temporary path, so it is deleted, not unreferenced; others get
    // copies from createPathToThis. The child counts describe that path and go with it.
    delete tempPathToThis;
    tempPathToThis = nullptr;
    tempPathNumKidsHack.clear();
}

namespace {

SoTempPath* tempCopy(const SoPath* path, int length) {
    // A temporary path is not updated when children are inserted or removed, unlike an SoPath,
    // which is why child counts are kept beside it. The source needs at least one node, as its
    // head is read unchecked.
    auto* copy = new SoTempPath(length);
    copy->setHead(path->getNode(0));
    for (int i = 1; i < length; ++i) copy->append(path->getIndex(i));
    return copy;
}

int numChildren(const SoNode* node) {
    // A node that cannot have children gives no list, which counts as 0.
    const SoChildList* kids = node->getChildren();
    return kids != nullptr ? kids->getLength() : 0;
}

// The child's index near where it was, or -1.
int findChildNear(const SoChildList* kids, const SoNode* child, int near) {
    int count = kids->getLength();
    // Searches outward from near, the lower index first, so the closest match wins. The bound also
    // covers a start outside the list: with 3 children and near 7, distance 5 reaches index 2.
    for (int d = 0; d < count + std::abs(near) + 1; ++d) {
        for (int index : {near - d, near + d}) {
            if (index >= 0 && index < count && (*kids)[index] == child) return index;
        }
    }
    return -1;
}

}  // namespace

// Stores a path that ends at this dragger, made from a path near it. One that contains the dragger
// is cut off there; another only lends its head, from which a search looks for the dragger. After
// a null argument or a failed search there is no temporary path.
void SoDragger::setTempPathToThis(const SoPath* somethingClose) {
    // findFork gives the index of the last shared node, so this holds when the new path runs along
    // the whole old one. The path can stay, but transforms along it may have changed, so the
    // matrices go stale.
    if (tempPathToThis != nullptr && somethingClose != nullptr &&
        somethingClose->findFork(tempPathToThis) == tempPathToThis->getFullLength() - 1) {
        pathMatricesValid = FALSE;
        return;
    }
    deleteTempPath();
    if (somethingClose != nullptr && somethingClose->containsNode(this)) {
        // Shortened from the end until this dragger is the last node, which drops what lies below
        // it.
        int length = somethingClose->getFullLength();
        while (length > 0 && somethingClose->getNode(length - 1) != this) --length;
        tempPathToThis = tempCopy(somethingClose, length);
    } else if (somethingClose != nullptr && somethingClose->getFullLength() > 0) {
        static SoSearchAction* search = new SoSearchAction;
        search->reset();
        search->setNode(this);
        search->setInterest(SoSearchAction::SEARCH_FIRST);
        // The dragger may be a hidden child inside a kit, which a search enters only with this
        // flag on. The flag is shared by all kits, so its old value is put back.
        SbBool wasSearching = SoBaseKit::isSearchingChildren();
        SoBaseKit::setSearchingChildren(TRUE);
        search->apply(somethingClose->getHead());
        SoBaseKit::setSearchingChildren(wasSearching);
        if (const SoPath* found = search->getPath())
            tempPathToThis = tempCopy(found, found->getFullLength());
        // The found path belongs to the action and has been copied by now, so the reset may let it
        // go.
        search->reset();
    }
    if (tempPathToThis != nullptr) {
        // Records the child count of each node on the path; isTempPathToThisOk reads a changed
        // count as a sign that indices have shifted.
        for (int i = 0; i < tempPathToThis->getFullLength(); ++i)
            tempPathNumKidsHack.push_back(numChildren(tempPathToThis->getNode(i)));
    }
    pathMatricesValid = FALSE;
}

// Tells whether the temporary path still leads to this dragger, and mends it if siblings were
// added or removed along the way. Returns FALSE if there is no path, if it does not end here, or
// if a child can no longer be found under its parent.
SbBool SoDragger::isTempPathToThisOk() {
    if (tempPathToThis == nullptr) return FALSE;
    const int length = tempPathToThis->getFullLength();
    if (length == 0 || static_cast<int>(tempPathNumKidsHack.size()) != length) return FALSE;
    if (tempPathToThis->getNode(length - 1) != this) return FALSE;

    std::vector<int> indices(static_cast<size_t>(length), 0);
    bool repaired = false;
    for (int i = 1; i < length; ++i) {
        const SoNode* parent = tempPathToThis->getNode(i - 1);
        const SoNode* child = tempPathToThis->getNode(i);
        const SoChildList* kids = parent->getChildren();
        if (kids == nullptr) return FALSE;
        int index = tempPathToThis->getIndex(i);
        int& recorded = tempPathNumKidsHack[static_cast<size_t>(i - 1)];
        // A child recorded at index 3 is at 4 after a sibling is inserted before it; the search
        // tries 3, then 2, then 4. The new count is recorded even when the index turns out the
        // same.
        if (kids->getLength() != recorded) {
            // Children were inserted or removed: follow the child to its new place.
            int found = findChildNear(kids, child, index);
            if (found < 0) return FALSE;
            repaired = repaired || found != index;
            index = found;
            recorded = kids->getLength();
        } else if (index < 0 || index >= kids->getLength() || (*kids)[index] != child) {
            // The count is the same but another node sits in this place, so the path is given up
            // without a search.
            return FALSE;
        }
        indices[static_cast<size_t>(i)] = index;
    }
    // The corrected indices need a new path, and the matrices are dropped because an inserted
    // sibling may carry a transform.
    if (repaired) {
        auto* mended = new SoTempPath(length);
        mended->setHead(tempPathToThis->getNode(0));
        for (int i = 1; i < length; ++i) mended->append(indices[static_cast<size_t>(i)]);
        delete tempPathToThis;
        tempPathToThis = mended;
        pathMatricesValid = FALSE;
    }
    return TRUE;
}

// Returns a new path without a reference, or null if the temporary path no longer holds. Callers
// must check for null and take a reference before they use it.
SoPath* SoDragger::createPathToThis() {
    if (!isTempPathToThisOk()) return nullptr;
    const int length = tempPathToThis->getFullLength();
    auto* path = new SoPath(length);
    path->setHead(tempPathToThis->getNode(0));
    for (int i = 1; i < length; ++i) path->append(tempPathToThis->getIndex(i));
    return path;
}

// ---- child draggers

struct SoDragger::ChildFrame {
    // Referenced by enterChildFrame until leaveChildFrame has put it back.
    SoDragger* activeChild = nullptr;
    SoHandleEventAction* action = nullptr;
    SbViewVolume viewVolume;
    SbViewportRegion viewport;
};

// The child's motion is absorbed here, as each of its value changes runs transferMotion. Removal
// must name the same functions and data, so this list and the one in unregisterChildDragger have
// to stay alike.
void SoDragger::registerChildDragger(SoDragger* child) {
    child->addValueChangedCallback(childTransferMotionAndValueChangedCB, this);
    child->addStartCallback(childStartCB, this);
    child->addMotionCallback(childMotionCB, this);
    child->addFinishCallback(childFinishCB, this);
    child->addOtherEventCallback(childOtherEventCB, this);
}

void SoDragger::unregisterChildDragger(SoDragger* child) {
    child->removeValueChangedCallback(childTransferMotionAndValueChangedCB, this);
    child->removeStartCallback(childStartCB, this);
    child->removeMotionCallback(childMotionCB, this);
    child->removeFinishCallback(childFinishCB, this);
    child->removeOtherEventCallback(childOtherEventCB, this);
}

// Passes the child's events on but leaves its motion in its own matrix, because
// childValueChangedCB only reports that something changed.
void SoDragger::registerChildDraggerMovingIndependently(SoDragger* child) {
    child->addValueChangedCallback(childValueChangedCB, this);
    child->addStartCallback(childStartCB, this);
    child->addMotionCallback(childMotionCB, this);
    child->addFinishCallback(childFinishCB, this);
    child->addOtherEventCallback(childOtherEventCB, this);
}

void SoDragger::unregisterChildDraggerMovingIndependently(SoDragger* child) {
    child->removeValueChangedCallback(childValueChangedCB, this);
    child->removeStartCallback(childStartCB, this);
    child->removeMotionCallback(childMotionCB, this);
    child->removeFinishCallback(childFinishCB, this);
    child->removeOtherEventCallback(childOtherEventCB, this);
}

void SoDragger::enterChildFrame(SoDragger* child, ChildFrame& saved) {
    // Steps can nest, so the earlier active child is saved. It needs a reference of its own, since
    // setActiveChildDragger drops the one it held.
    saved.activeChild = activeChildDragger;
    if (saved.activeChild != nullptr) saved.activeChild->ref();
    setActiveChildDragger(child);
}

// The child's action and camera become this dragger's for the step.
static void takeOverChildContext(SoDragger* parent, SoDragger* child) {
    parent->setHandleEventAction(child->getHandleEventAction());
    parent->setViewVolume(child->getViewVolume());
    parent->setViewportRegion(child->getViewportRegion());
    // The child's path runs through the parent, so setTempPathToThis can cut it off there, and the
    // parent gets a path without a pick of its own.
    SoPath* childPath = child->createPathToThis();
    if (childPath != nullptr) childPath->ref();
    parent->setTempPathToThis(childPath);
    if (childPath != nullptr) childPath->unref();
}

void SoDragger::leaveChildFrame(const ChildFrame& saved) {
    // The old child gets its new reference here before the saved one is dropped. The temporary
    // path is not part of the frame and stays as the step left it.
    setActiveChildDragger(saved.activeChild);
    if (saved.activeChild != nullptr) saved.activeChild->unref();
    handleEventAction = saved.action;
    viewVolume = saved.viewVolume;
    viewport = saved.viewport;
}

// Runs body with the child active and its context in place, then restores the parent.
// beforeTakeOver runs while the parent still has its own action, camera and path. The body must
// not return, or leaveChildFrame is skipped and the parent keeps the child's context; a comma in
// it outside parentheses would start another macro argument.
#define SO_DRAGGER_CHILD_STEP(parentVar, childVar, beforeTakeOver, body) \
    do {                                                                 \
        ChildFrame saved;                                                \
        parentVar->enterChildFrame(childVar, saved);                     \
        beforeTakeOver;                                                  \
        saved.action = parentVar->handleEventAction;                     \
        saved.viewVolume = parentVar->viewVolume;                        \
        saved.viewport = parentVar->viewport;                            \
        takeOverChildContext(parentVar, childVar);                       \
        body;                                                            \
        parentVar->leaveChildFrame(saved);                               \
    } while (0)

void SoDragger::childStartCB(void* parentData, SoDragger* child) {
    auto* parent = static_cast<SoDragger*>(parentData);
    // The start matrix saved here is the base to which transferMotion applies the child's motion
    // for the rest of the drag. The child's starting point is copied so that getLocalStartingPoint
    // works in the parent, which picked nothing itself.
    SO_DRAGGER_CHILD_STEP(parent, child, parent->saveStartParameters(), {
        parent->startingWorldPoint = child->getWorldStartingPoint();
        parent->renderCaching.setValue(OFF);
        parent->callCallbacks(START);
    });
}

void SoDragger::childMotionCB(void* parentData, SoDragger* child) {
    auto* parent = static_cast<SoDragger*>(parentData);
    // The child is still the active child while these callbacks run, so they can tell which one is
    // moving.
    SO_DRAGGER_CHILD_STEP(parent, child, (void)0, parent->callCallbacks(MOTION));
}

void SoDragger::childFinishCB(void* parentData, SoDragger* child) {
    auto* parent = static_cast<SoDragger*>(parentData);
    SO_DRAGGER_CHILD_STEP(parent, child, (void)0, {
        parent->renderCaching.setValue(AUTO);
        parent->callCallbacks(FINISH);
    });
}

void SoDragger::childOtherEventCB(void* parentData, SoDragger* child) {
    auto* parent = static_cast<SoDragger*>(parentData);
    SO_DRAGGER_CHILD_STEP(parent, child, (void)0, parent->callCallbacks(OTHER_EVENT));
}

void SoDragger::childTransferMotionAndValueChangedCB(void* parentData, SoDragger* child) {
    auto* parent = static_cast<SoDragger*>(parentData);
    // transferMotion can change this matrix twice, first back to the start and then to the new
    // value. With callbacks off neither shows, and one valueChanged reports the result. In the
    // nested call, was is FALSE, so its own valueChanged stays silent.
    SO_DRAGGER_CHILD_STEP(parent, child, (void)0, {
        SbBool was = parent->enableValueChangedCallbacks(FALSE);
        parent->transferMotion(child);
        parent->enableValueChangedCallbacks(was);
        parent->valueChanged();
    });
}

void SoDragger::childValueChangedCB(void* parentData, SoDragger* child) {
    auto* parent = static_cast<SoDragger*>(parentData);
    SO_DRAGGER_CHILD_STEP(parent, child, (void)0, parent->valueChanged());
}

// ---- motion matrix

const SbMatrix& SoDragger::getMotionMatrix() {
    // The returned reference leads into the field and changes with the next setMotionMatrix, so
    // take a copy to hold on to a value, as saveStartParameters does.
    SoNode* node = motionMatrix.getValue();
    if (node == nullptr) node = getAnyPart("motionMatrix", TRUE, FALSE, FALSE);
    return static_cast<SoMatrixTransform*>(node)->matrix.getValue();
}

void SoDragger::setMotionMatrix(const SbMatrix& newMatrix) {
    const SbMatrix& current = getMotionMatrix();
    bool same = true;
    for (int r = 0; r < 4 && same; ++r)
        for (int c = 0; c < 4 && same; ++c) same = newMatrix[r][c] == current[r][c];
    // An equal matrix causes no callback, which ends the round trip from field to matrix and back.
    if (same) return;
    static_cast<SoMatrixTransform*>(motionMatrix.getValue())->matrix.setValue(newMatrix);
    // Marked stale before the callbacks run, since they may ask for the local and world matrices.
    motionMatrixValid = FALSE;
    valueChanged();
}

void SoDragger::valueChanged() {
    if (valueChangedCallbacksEnabled) callCallbacks(VALUE_CHANGED);
}

void SoDragger::saveStartParameters() { startMotionMatrix = getMotionMatrix(); }

// Path and motion have separate flags because a drag changes the motion at each step and the path
// seldom. Only the stale half is read again, and then both products are rebuilt.
void SoDragger::validateMatrices() {
    if (pathMatricesValid && motionMatrixValid) return;
    if (!pathMatricesValid) {
        SoPath* path = createPathToThis();
        if (path != nullptr) {
            path->ref();
            // One action serves all draggers, so its viewport is set again for each use.
            static SoGetMatrixAction* action = new SoGetMatrixAction(viewport);
            action->setViewportRegion(viewport);
            action->apply(path);
            cachedPathToThis = action->getMatrix();
            cachedPathToThisInverse = action->getInverse();
            path->unref();
        } else {
            // Without a valid path the dragger is treated as if it stood at the root, with only
            // its own motion between local and world.
            cachedPathToThis = SbMatrix::identity();
            cachedPathToThisInverse = SbMatrix::identity();
        }
    }
    if (!motionMatrixValid) cachedMotionMatrix = getMotionMatrix();
    // With row vectors the product reads from left to right: a local point passes through the
    // motion first and then along the path to the world. The inverse takes its factors in the
    // opposite order.
    cachedLocalToWorld = cachedMotionMatrix * cachedPathToThis;
    cachedWorldToLocal = cachedPathToThisInverse * cachedMotionMatrix.inverse();
    pathMatricesValid = TRUE;
    motionMatrixValid = TRUE;
}

SbMatrix SoDragger::getLocalToWorldMatrix() {
    validateMatrices();
    return cachedLocalToWorld;
}

SbMatrix SoDragger::getWorldToLocalMatrix() {
    validateMatrices();
    return cachedWorldToLocal;
}

// Uses the matrices of the moment, so the result shifts once the dragger has moved;
// SoDragPointDragger therefore takes it once, at the start.
SbVec3f SoDragger::getLocalStartingPoint() {
    SbVec3f local;
    getWorldToLocalMatrix().multVecMatrix(startingWorldPoint, local);
    return local;
}

// Expresses a local motion in world space: a world point is brought to local, moved and taken
// back. If local space is scaled by 2, a local move of 1 becomes a world move of 2.
void SoDragger::transformMatrixLocalToWorld(const SbMatrix& fromMatrix, SbMatrix& toMatrix) {
    toMatrix = getWorldToLocalMatrix() * fromMatrix * getLocalToWorldMatrix();
}

void SoDragger::transformMatrixWorldToLocal(const SbMatrix& fromMatrix, SbMatrix& toMatrix) {
    toMatrix = getLocalToWorldMatrix() * fromMatrix * getWorldToLocalMatrix();
}

void SoDragger::getPartToLocalMatrix(const SbName& partName, SbMatrix& partToLocalMatrix,
                                     SbMatrix& localToPartMatrix) {
    // Paths take and drop references to this dragger below; this one, with unrefNoDelete at the
    // end, keeps it alive even if nobody else holds it.
    ref();
    SoPath* toThis = createPathToThis();
    if (toThis != nullptr) toThis->ref();
    SoNodeKitPath* path = createPathToAnyPart(partName, FALSE, FALSE, FALSE, toThis);
    const SoNodekitCatalog* catalog = getNodekitCatalog();
    int partNum = catalog->getPartNumber(partName);
    // A name that is not in this catalog has no siblings to stand in for it, so it is tried once
    // more with creation allowed.
    if (path == nullptr && partNum < 0) {
        path = createPathToAnyPart(partName, TRUE, FALSE, FALSE, toThis);
    } else if (path == nullptr) {
        // The nearest existing part before it stands in.
        while (path == nullptr) {
            int left = -1;
            // The left sibling is the entry that names this one as its right sibling. It is
            // traversed before the part would be, so it stands under the transforms set before it;
            // where there is none, the parent serves.
            for (int i = 0; i < catalog->getNumEntries() && left < 0; ++i)
                if (catalog->getRightSiblingName(i) == catalog->getName(partNum)) left = i;
            partNum = left >= 0 ? left : catalog->getParentPartNumber(partNum);
            // At the kit itself or at motionMatrix the walk stops with path still null, so the
            // part counts as being in local space already.
            if (partNum <= 0 || catalog->getName(partNum) == SbName("motionMatrix")) break;
            path = createPathToAnyPart(catalog->getName(partNum), FALSE, FALSE, FALSE, toThis);
        }
    }
    partToLocalMatrix = SbMatrix::identity();
    localToPartMatrix = SbMatrix::identity();
    if (path != nullptr) {
        path->ref();
        static SoGetMatrixAction* action = new SoGetMatrixAction(viewport);
        action->setViewportRegion(viewport);
        action->apply(path);
        SbMatrix partToWorld = action->getMatrix();
        SbMatrix worldToPart = action->getInverse();
        partToLocalMatrix = partToWorld * getWorldToLocalMatrix();
        localToPartMatrix = getLocalToWorldMatrix() * worldToPart;
        path->unref();
    }
    if (toThis != nullptr) toThis->unref();
    unrefNoDelete();
}

void SoDragger::transformMatrixToLocalSpace(const SbMatrix& fromMatrix, SbMatrix& toMatrix,
                                            const SbName& fromSpacePartName) {
    SbMatrix partToLocal;
    SbMatrix localToPart;
    getPartToLocalMatrix(fromSpacePartName, partToLocal, localToPart);
    toMatrix = localToPart * fromMatrix * partToLocal;
}

// Moves the child's motion into this dragger and leaves the child at identity. The result is built
// on startMotionMatrix, not on the current matrix: over a start of 5 in x, child reports of 2 and
// then 3 give 7 and then 8, not 10.
void SoDragger::transferMotion(SoDragger* child) {
    // A copy, because the child's own matrix is reset below.
    SbMatrix childMotion = child->getMotionMatrix();
    const bool childIsIdentity = childMotion == SbMatrix::identity();
    // Also ends the nested call when the child is at identity and this matrix is already at its
    // start.
    if (childIsIdentity && getMotionMatrix() == startMotionMatrix) return;
    SbMatrix motion = startMotionMatrix;
    if (!childIsIdentity) {
        // Re-enters here through the child's report; that call resets this dragger.
        child->setMotionMatrix(SbMatrix::identity());
        // Both conversions rely on the reset above: the child is at identity and this dragger at
        // its start, so neither motion is counted twice.
        SbMatrix inWorld;
        child->transformMatrixLocalToWorld(childMotion, inWorld);
        SbMatrix inLocal;
        transformMatrixWorldToLocal(inWorld, inLocal);
        // inLocal is expressed in local space, so it is applied first and the start matrix after
        // it.
        motion = inLocal * startMotionMatrix;
    }
    setMotionMatrix(motion);
    // This dragger's matrix lies on the child's path to the world, so the child's cached path
    // matrices no longer hold.
    child->pathMatricesValid = FALSE;
}

// ---- append operations

namespace {

// Null means that no conversion was asked for and counts as identity.
bool isIdentity(const SbMatrix* m) { return m == nullptr || *m == SbMatrix::identity(); }

SbMatrix translation(const SbVec3f& t) {
    SbMatrix m;
    m.setTranslate(t);
    return m;
}

// conv⁻¹ · X · conv · B, skipping identity factors.
SbMatrix appendConverted(const SbMatrix& b, const SbMatrix& x, const SbMatrix* conversion) {
    SbMatrix result = x;
    if (!isIdentity(conversion)) result = conversion->inverse() * x * *conversion;
    if (b != SbMatrix::identity()) result = result * b;
    return result;
}

// T(-c) · X · T(c), or X about the origin.
SbMatrix aboutCenter(const SbMatrix& x, const SbVec3f& center) {
    if (center == SbVec3f(0.0f, 0.0f, 0.0f)) return x;
    return translation(-center) * x * translation(center);
}

}  // namespace

SbMatrix SoDragger::appendTranslation(const SbMatrix& mat, const SbVec3f& translationIn,
                                      const SbMatrix* conversion) {
    SbVec3f t = translationIn;
    // Converted as a direction, so that the conversion's own translation is not added to the
    // movement.
    if (!isIdentity(conversion)) conversion->multDirMatrix(translationIn, t);
    SbVec3f inB;
    mat.multDirMatrix(t, inB);
    SbMatrix result = mat;
    // Equals a translation by t followed by mat, done by adding to the fourth row. If mat doubles
    // x, a t of (1, 0, 0) adds 2 there.
    for (int i = 0; i < 3; ++i) result[3][i] += inB[i];
    return result;
}

SbMatrix SoDragger::appendRotation(const SbMatrix& mat, const SbRotation& rot,
                                   const SbVec3f& rotCenter, const SbMatrix* conversion) {
    SbMatrix r;
    r.setRotate(rot);
    // The turn about rotCenter is built before the conversion, so the centre is given in the
    // conversion's space, not in local space.
    return appendConverted(mat, aboutCenter(r, rotCenter), conversion);
}

SbMatrix SoDragger::appendScale(const SbMatrix& mat, const SbVec3f& scale,
                                const SbVec3f& scaleCenter, const SbMatrix* conversion) {
    SbMatrix s;
    s.setScale(scale);
    // A trial about the origin: the centre affects only the translation, and just the scale
    // factors are checked here.
    SbMatrix m2 = appendConverted(mat, s, conversion);
    SbVec3f t;
    SbVec3f sf;
    SbRotation r;
    SbRotation so;
    getTransformFast(m2, t, r, sf, so);
    bool limited = false;
    for (int i = 0; i < 3; ++i) {
        // Factors at or below the minimum, negative ones included, are raised to it, each axis on
        // its own.
        if (sf[i] <= minScale) {
            sf[i] = minScale;
            limited = true;
        }
    }
    SbVec3f used = scale;
    if (limited) {
        // The scale that, appended to B, gives the limited result.
        SbMatrix m3;
        m3.setTransform(t, r, sf, so);
        // Follows from m3 = e * mat. Were minScale 0.1, with mat scaling x by 0.5 and 0.01 asked
        // for, the trial factor 0.005 is raised to 0.1 and e gives 0.1 / 0.5 = 0.2.
        SbMatrix e = m3 * mat.inverse();
        // Takes out the conversion that appendConverted applies again below. Only the diagonal of
        // e is used, as a scale has no other entries.
        if (!isIdentity(conversion)) e = *conversion * e * conversion->inverse();
        used.setValue(e[0][0], e[1][1], e[2][2]);
    }
    s.setScale(used);
    return appendConverted(mat, aboutCenter(s, scaleCenter), conversion);
}

// ---- transform fields

void SoDragger::getTransformFast(const SbMatrix& mtx, SbVec3f& translationOut, SbRotation& rotation,
                                 SbVec3f& scaleFactor, SbRotation& scaleOrientation) {
    const bool affine =
        mtx[0][3] == 0.0f && mtx[1][3] == 0.0f && mtx[2][3] == 0.0f && mtx[3][3] == 1.0f;
    SbVec3f rows[3];
    for (int i = 0; i < 3; ++i) rows[i].setValue(mtx[i][0], mtx[i][1], mtx[i][2]);
    // Rows at right angles mean a scale followed by a rotation, without shear. Each row's length
    // is then a scale factor and the unit rows are the rotation: rows (2, 0, 0), (0, 3, 0) and (0,
    // 0, 4) give 2, 3, 4 and no turn.
    const bool orthogonal = std::fabs(rows[0].dot(rows[1])) <= 0.00001f &&
                            std::fabs(rows[0].dot(rows[2])) <= 0.00001f &&
                            std::fabs(rows[1].dot(rows[2])) <= 0.00001f;
    float lengths[3] = {rows[0].length(), rows[1].length(), rows[2].length()};
    // A mirror or a flattened axis has no rotation of its rows: factor in full.
    const bool direct = affine && orthogonal && lengths[0] > 0.0f && lengths[1] > 0.0f &&
                        lengths[2] > 0.0f && mtx.det3() > 0.0f;
    // A matrix that flips x alone also has row lengths 1, 1, 1, and only its determinant of -1
    // sends it here, where the flip is not lost.
    if (!direct) {
        mtx.getTransform(translationOut, rotation, scaleFactor, scaleOrientation);
        return;
    }
    translationOut.setValue(mtx[3][0], mtx[3][1], mtx[3][2]);
    scaleFactor.setValue(lengths[0], lengths[1], lengths[2]);
    SbMatrix unit = SbMatrix::identity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) unit[i][j] = rows[i][j] / lengths[i];
    rotation.setValue(unit);
    scaleOrientation = SbRotation::identity();
}

void SoDragger::getTransformFast(const SbMatrix& mtx, SbVec3f& translationOut, SbRotation& rotation,
                                 SbVec3f& scaleFactor, SbRotation& scaleOrientation,
                                 const SbVec3f& center) {
    if (center == SbVec3f(0.0f, 0.0f, 0.0f)) {
        getTransformFast(mtx, translationOut, rotation, scaleFactor, scaleOrientation);
        return;
    }
    // A transform about a centre is T(-c) · scale and rotation · T(t) · T(c). This product cancels
    // the two centre terms, so the rest can be factored about the origin.
    SbMatrix moved = translation(center) * mtx * translation(-center);
    getTransformFast(moved, translationOut, rotation, scaleFactor, scaleOrientation);
}

// Replaces only the components whose pointers are not null and keeps the others as they are in
// mtx. A null centre means the origin.
void SoDragger::workValuesIntoTransform(SbMatrix& mtx, const SbVec3f* translationPtr,
                                        const SbRotation* rotationPtr,
                                        const SbVec3f* scaleFactorPtr,
                                        const SbRotation* scaleOrientationPtr,
                                        const SbVec3f* centerPtr) {
    SbVec3f center = centerPtr != nullptr ? *centerPtr : SbVec3f(0.0f, 0.0f, 0.0f);
    SbVec3f t;
    SbVec3f s;
    SbRotation r;
    SbRotation so;
    // Factored about the same centre the matrix is rebuilt with, so the components that are not
    // replaced come back unchanged up to rounding.
    getTransformFast(mtx, t, r, s, so, center);
    if (translationPtr != nullptr) t = *translationPtr;
    if (rotationPtr != nullptr) r = *rotationPtr;
    if (scaleFactorPtr != nullptr) s = *scaleFactorPtr;
    if (scaleOrientationPtr != nullptr) so = *scaleOrientationPtr;
    mtx.setTransform(t, r, s, so, center);
}

namespace {

// Finds a field by name and points at its stored value, or gives null if there is no such field or
// it has another type. getValue has to return a reference, since its address is taken.
// workValuesIntoTransform reads the null as keep.
template <typename FieldType>
const auto* valueOf(SoFieldContainer* container, const char* name) {
    SoField* field = container->getField(name);
    using Value = std::remove_cvref_t<decltype(std::declval<FieldType>().getValue())>;
    if (field == nullptr || !field->isOfType(FieldType::getClassTypeId()))
        return static_cast<const Value*>(nullptr);
    return &static_cast<FieldType*>(field)->getValue();
}

}  // namespace

// Looking fields up by name lets one function serve draggers with different fields:
// SoDragPointDragger adds translation, SoDirectionalLightDragger rotation as well.
void SoDragger::workFieldsIntoTransform(SbMatrix& mtx) {
    workValuesIntoTransform(
        mtx, valueOf<SoSFVec3f>(this, "translation"), valueOf<SoSFRotation>(this, "rotation"),
        valueOf<SoSFVec3f>(this, "scaleFactor"), valueOf<SoSFRotation>(this, "scaleOrientation"),
        valueOf<SoSFVec3f>(this, "center"));
}

void SoDragger::setDefaultOnNonWritingFields() {
    // A field fed by an enabled connection is left alone below, even if its present value equals
    // the default.
    auto driven = [](const SoField* f) { return f->isConnected() && f->isConnectionEnabled(); };
    if (!driven(&isActive) && !isActive.getValue()) isActive.setDefault(TRUE);
    constexpr float tolerance = 0.00001f;
    struct VecDefault {
        const char* name;
        SbVec3f identity;
    };
    for (const VecDefault& d : {VecDefault{"translation", SbVec3f(0.0f, 0.0f, 0.0f)},
                                VecDefault{"scaleFactor", SbVec3f(1.0f, 1.0f, 1.0f)},
                                VecDefault{"center", SbVec3f(0.0f, 0.0f, 0.0f)}}) {
        // Fields are optional in subclasses, so a missing one or one of another type is skipped.
        // Values within the tolerance count as default, which absorbs rounding left by factoring
        // the matrix.
        SoField* f = getField(d.name);
        if (f == nullptr || !f->isOfType(SoSFVec3f::getClassTypeId()) || driven(f)) continue;
        if (static_cast<SoSFVec3f*>(f)->getValue().equals(d.identity, tolerance))
            f->setDefault(TRUE);
    }
    SoField* rotation = getField("rotation");
    if (rotation != nullptr && rotation->isOfType(SoSFRotation::getClassTypeId()) &&
        !driven(rotation) &&
        static_cast<SoSFRotation*>(rotation)->getValue().equals(SbRotation::identity(), tolerance))
        rotation->setDefault(TRUE);
    // The matrix is rebuilt from the fields by fieldSensorMotionCB, so it need not be written.
    motionMatrix.setDefault(TRUE);
    SoInteractionKit::setDefaultOnNonWritingFields();
}

// ---- helpers of the draggers with transform fields

SbBool SoDragger::setUpFieldConnections(SbBool onOff, SbBool doItAlways, SoFieldSensor* sensor,
                                        SoField* field) {
    // Serves draggers with one field and one sensor. doItAlways gets past this check; as in the
    // other versions, the result is onOff if nothing was done and !onOff after a switch.
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        // The motion matrix takes the field's current value.
        fieldSensorMotionCB(this, nullptr);
        if (sensor->getAttachedField() != field) sensor->attach(field);
    } else {
        if (sensor->getAttachedField() != nullptr) sensor->detach();
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

void SoDragger::fieldSensorMotionCB(void* data, SoSensor*) {
    auto* dragger = static_cast<SoDragger*>(data);
    // Starts from the present matrix, so components without a field survive a field change. If the
    // fields already agree with it, setMotionMatrix normally finds no difference and fires
    // nothing.
    SbMatrix motion = dragger->getMotionMatrix();
    dragger->workFieldsIntoTransform(motion);
    dragger->setMotionMatrix(motion);
}

SbVec3f SoDragger::projectLocater(SbProjector* projector) {
    // The working space maps local to world, so the projector's line or plane is taken in local
    // coordinates and the result is a local point. Without an event the cursor counts as (0, 0).
    projector->setViewVolume(getViewVolume());
    projector->setWorkingSpace(getLocalToWorldMatrix());
    return projector->project(getNormalizedLocaterPosition());
}
