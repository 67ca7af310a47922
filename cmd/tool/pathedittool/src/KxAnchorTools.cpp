/*
 * Turns mouse and Shift key events into path edits for three tools that add, delete and convert
 * points. A press goes through pickPath, and its result decides between an edit, a message and,
 * for a refused path, a quiet end. An edit opens with a deselect command that carries an undo
 * name; the commands after it have none, so they are chained into the same undo step. The commands
 * name their path by assetId, which must therefore still be the picked path when the release or a
 * move arrives.
 */
#include <path/KxPathAsset.h>
#include <path/KxPathEditCmds.h>
#include <path/KxPathSelectCmds.h>
#include <pathedittool/KxAnchorTools.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <toolcommand/KxToolEvents.h>

SO_NODE_SOURCE(KxAddAnchorTool, KxPathEditTool);
SO_NODE_SOURCE(KxDeleteAnchorTool, KxPathEditTool);
SO_NODE_SOURCE(KxConvertAnchorTool, KxPathEditTool);

namespace {

// Squared object-space distances within which a press is on a point.
constexpr float kxAddAnchorTolerance = 0.0001f;
// As squares these are ten times the value for adding, which makes the distance about three times
// as long: roughly 0.032 against 0.01 units.
constexpr float kxDeleteAnchorTolerance = 0.001f;
constexpr float kxConvertAnchorTolerance = 0.001f;

// Messages and undo names of the anchor tools.
constexpr unsigned int kxAddAnchorMessage = 1, kxDeleteAnchorMessage = 2,
                       kxConvertAnchorMessage = 4, kxSinglePointMessage = 11;
// These must not be 0, because run takes 0 as no name and would chain the command to the step
// before.
constexpr unsigned int kxConvertUndoName = 5, kxAddUndoName = 6, kxDeleteUndoName = 7;

bool kxAnchorPress(const SoEvent* event) {
    return SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1);
}

bool kxAnchorRelease(const SoEvent* event) {
    return SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1);
}

}  // namespace

// ---- add anchor ----

void KxAddAnchorTool::initClass() {
    // The parent type is set up first because the new type derives from it. Every constructor
    // calls this, so the test for a bad type id keeps the class from being registered twice.
    KxPathEditTool::initClass();
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxAddAnchorTool, KxPathEditTool, "KxAddAnchorTool");
}

KxAddAnchorTool::KxAddAnchorTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxAddAnchorTool);
}

KxAddAnchorTool::~KxAddAnchorTool() = default;

void KxAddAnchorTool::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (event == nullptr) return;
    if (kxAnchorPress(event)) {
        // Cleared before the pick, so that a press that finds nothing cannot leave an earlier
        // place for the next release.
        pressFound = false;
        PathPick pick;
        const PickResult result = pickPath(action, kxAddAnchorTolerance, pick);
        if (pick.path != nullptr) insertPoint = pick.objectPoint;
        // A press on an existing point has both ends equal. It counts as a miss here and gets the
        // message, since a new point needs a segment.
        if (result == PickResult::Found && !pick.onPoint()) {
            insertIndex = static_cast<unsigned long>(pick.first) + 1;
            pressPosition = event->getPosition();
            pressFound = true;
        } else if (result != PickResult::Refused) {
            postMessage(kxAddAnchorMessage);
        }
        // The press is taken even when it found nothing, so that it is not offered to others as
        // well.
        action->setHandled();
    } else if (kxAnchorRelease(event)) {
        action->setHandled();
        // Only a click whose press found a segment inserts.
        if (pressFound && isClick(pressPosition, event->getPosition())) insert();
        pressFound = false;
    }
}

// Runs up to three commands as one undo step: deselect, insert, select the new point. If the
// deselection fails, nothing is inserted.
void KxAddAnchorTool::insert() {
    if (!succeeded(run(pathCmd<KxPathDeselectAllCmd>(metaMgr, &assetId), kxAddUndoName))) return;
    auto* add = pathCmd<KxPathInsertPointCmd>(metaMgr, &assetId);
    add->setPoint(insertPoint);
    if (!succeeded(run(add))) {
        postMessage(kxAddAnchorMessage);
        return;
    }
    // Looked up only after the insertion, since insertIndex counts the new point. If it is not
    // found, the insertion stands and just the selection is left out.
    KxPathAsset* path = findPath();
    KxPathPoint* inserted =
        path != nullptr ? path->getPoint(static_cast<int>(insertIndex)) : nullptr;
    if (inserted == nullptr) return;
    auto* select = pathCmd<KxPathSelectPointCmd>(metaMgr, &assetId);
    select->setPoint(inserted);
    run(select);
}

// ---- delete anchor ----

void KxDeleteAnchorTool::initClass() {
    KxPathEditTool::initClass();
    if (classTypeId.isBad())
        SO_NODE_INIT_CLASS(KxDeleteAnchorTool, KxPathEditTool, "KxDeleteAnchorTool");
}

KxDeleteAnchorTool::KxDeleteAnchorTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxDeleteAnchorTool);
}

KxDeleteAnchorTool::~KxDeleteAnchorTool() = default;

void KxDeleteAnchorTool::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (event == nullptr) return;
    if (kxAnchorPress(event)) {
        action->setHandled();
        pressFound = false;
        press(action);
    } else if (kxAnchorRelease(event)) {
        action->setHandled();
        // Deletion waits for the release, so moving the mouse away after the press calls it off.
        if (!pressFound || !isClick(pressPosition, event->getPosition())) return;
        pressFound = false;
        if (!succeeded(run(pathCmd<KxPathDeselectAllCmd>(metaMgr, &assetId), kxDeleteUndoName)))
            return;
        auto* remove = pathCmd<KxPathDeletePointsCmd>(metaMgr, &assetId);
        remove->setStartingIndex(pointIndex);
        run(remove);
    }
}

void KxDeleteAnchorTool::press(SoHandleEventAction* action) {
    PathPick pick;
    const PickResult result = pickPath(action, kxDeleteAnchorTolerance, pick);
    // A refused path ends the press without a message, unlike a press that found no path or no
    // place.
    if (result == PickResult::Refused) return;
    if (result != PickResult::Found) {
        postMessage(kxDeleteAnchorMessage);
        return;
    }
    // The last remaining point is not deleted; the user gets a message of its own for this case.
    if (pick.path->getNumPoints() == 1) {
        postMessage(kxSinglePointMessage);
        return;
    }
    // On a point both ends are the same index, so the first will do. On a segment the nearer end
    // counts if it is close enough on the screen: a press just beside point 3 on the segment from
    // 2 to 3 gives 3. Otherwise the result is -1 and the message follows.
    const int chosen = pick.onPoint() ? pick.first : nearerEnd(action, pick);
    if (chosen < 0) {
        postMessage(kxDeleteAnchorMessage);
        return;
    }
    pointIndex = static_cast<unsigned long>(chosen);
    pressPosition = action->getEvent()->getPosition();
    pressFound = true;
}

// ---- convert anchor ----

void KxConvertAnchorTool::initClass() {
    KxPathEditTool::initClass();
    if (classTypeId.isBad())
        SO_NODE_INIT_CLASS(KxConvertAnchorTool, KxPathEditTool, "KxConvertAnchorTool");
}

KxConvertAnchorTool::KxConvertAnchorTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxConvertAnchorTool);
}

KxConvertAnchorTool::~KxConvertAnchorTool() = default;

// The point is fetched by index on each use, so no pointer is held between events. Null when the
// path or the point is gone, and callers must allow for that.
KxPathPoint* KxConvertAnchorTool::point() const {
    KxPathAsset* path = findPath();
    return path != nullptr ? path->getPoint(static_cast<int>(pointIndex)) : nullptr;
}

void KxConvertAnchorTool::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (event == nullptr) return;
    if (kxAnchorPress(event)) {
        press(action);
    } else if (kxAnchorRelease(event)) {
        // Without a converted point there is nothing to finish, and the release is left unhandled.
        if (!dragging) return;
        // The end of the edit bracket reparametrises the path.
        if (moved) run(pathCmd<KxPathEndEditCmd>(metaMgr, &assetId));
        editStarted = false;
        dragging = false;
        action->setHandled();
    } else if (event->isOfType(SoLocation2Event::getClassTypeId())) {
        if (dragging) motion(action);
    } else if (event->isOfType(SoKeyboardEvent::getClassTypeId())) {
        const auto* key = static_cast<const SoKeyboardEvent*>(event);
        if (!dragging || !KxToolEvents::isShiftKey(key->getKey())) return;
        const bool down = key->getState() == SoButtonEvent::DOWN;
        // Comparing with the present state makes a repeated key-down do nothing. The handles jump
        // to the line at once instead of waiting for the next mouse move.
        if (down && !constrained) {
            setPointHandles(getClosestLinePoint(static_cast<long>(pointIndex), event,
                                                action->getState(), action));
            constrained = true;
        } else if (!down && constrained) {
            // Letting go of Shift puts the handle back under the cursor.
            setPointHandles(getWorldSpacePoint(event, action->getState(), action));
            constrained = false;
        }
    }
}

void KxConvertAnchorTool::press(SoHandleEventAction* action) {
    pressPosition = action->getEvent()->getPosition();
    moved = false;
    dragging = false;
    action->setHandled();
    PathPick pick;
    const PickResult result = pickPath(action, kxConvertAnchorTolerance, pick);
    if (result == PickResult::Refused) return;
    // Chooses as the delete tool does: the point that was hit, else the near end of the segment,
    // else -1.
    const int chosen = result != PickResult::Found ? -1
                       : pick.onPoint()            ? pick.first
                                                   : nearerEnd(action, pick);
    if (chosen < 0) {
        postMessage(kxConvertAnchorMessage);
        return;
    }
    // Must be set before convertToCorner, which finds the point through it.
    pointIndex = static_cast<unsigned long>(chosen);
    // Only a successful conversion starts a drag. After a failure the moves and the release are
    // ignored.
    dragging = convertToCorner(pick.path);
    editStarted = false;
}

void KxConvertAnchorTool::motion(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    // The distance is always measured from the press, so this can turn false again when the mouse
    // comes back.
    if (isDrag(pressPosition, event->getPosition())) {
        moved = true;
        constrained = event->wasShiftDown();
        setPointHandles(constrained ? getClosestLinePoint(static_cast<long>(pointIndex), event,
                                                          action->getState(), action)
                                    : getWorldSpacePoint(event, action->getState(), action));
    } else if (moved) {
        // The mouse has returned to the press after a drag. Taking the handles off again makes the
        // gesture count as a click, which leaves a corner.
        if (KxPathPoint* p = point()) {
            auto* remove = pathCmd<KxPathPointDeleteHandlesCmd>(nullptr, &assetId);
            remove->setPoint(p);
            remove->deleteLeft(true);
            remove->deleteRight(true);
            run(remove);
        }
        moved = false;
    }
    action->setHandled();
}

// Removes both handles already at the press, so a click without a drag needs nothing more to give
// a corner. Returns false as soon as one command fails, and then no drag begins.
bool KxConvertAnchorTool::convertToCorner(KxPathAsset* path) {
    KxPathPoint* p = path != nullptr ? path->getPoint(static_cast<int>(pointIndex)) : nullptr;
    if (p == nullptr) return false;
    if (!succeeded(run(pathCmd<KxPathDeselectAllCmd>(metaMgr, &assetId), kxConvertUndoName)))
        return false;
    auto* remove = pathCmd<KxPathPointDeleteHandlesCmd>(metaMgr, &assetId);
    remove->setPoint(p);
    remove->deleteLeft(true);
    remove->deleteRight(true);
    if (!succeeded(run(remove))) return false;
    auto* select = pathCmd<KxPathSelectPointCmd>(metaMgr, &assetId);
    select->setPoint(p);
    return succeeded(run(select));
}

// Puts the right handle at the given world point and the left one opposite, which keeps the curve
// smooth through the point.
void KxConvertAnchorTool::setPointHandles(const SbVec3f& world) {
    KxPathPoint* p = point();
    if (p == nullptr) return;
    const SbVec3f h = toObject(world);
    // Reflects the handle through the point in object space: with the point at (2, 1, 0) and the
    // handle at (5, 3, 0) the mirror is (-1, -1, 0).
    const SbVec3f mirror = p->getPoint() * 2.0f - h;
    // The press took the handles off, so the first call of a drag adds them below and later calls
    // update them here.
    if (p->hasLeftHandle() || p->hasRightHandle()) {
        // The start command has to come before the first update. The flag is set only when an
        // update succeeds, so after a failure the next move runs the start command again.
        if (!editStarted) run(pathCmd<KxPathStartEditCmd>(metaMgr, &assetId));
        auto* update = pathCmd<KxPathPointUpdateHandlesCmd>(metaMgr, &assetId);
        update->setPoint(p);
        update->setRightHandle(h);
        update->setLeftHandle(mirror);
        update->setIntermediate(true);
        if (succeeded(run(update))) editStarted = true;
        return;
    }
    auto* add = pathCmd<KxPathPointAddHandlesCmd>(metaMgr, &assetId);
    add->setPoint(p);
    add->addRightHandle(h);
    add->addLeftHandle(mirror);
    run(add);
}
