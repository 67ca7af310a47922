/*
 * Draws and extends paths with the mouse: a press adds a point, continues an open path from one of
 * its ends or closes it, and a drag before release shapes the handles of the current point. Each
 * press settles which point is current, and motion and shiftKey then work on that point until the
 * release. The ends are kept per document, outside the node, while assetId binds the node to its
 * path. A press that changes the path heads an undo step with its first command, and the commands
 * after it are chained. When the tool lets go of a path it created, it centres that path on its
 * own origin.
 */
#include <assetkit/KxAssetSetTransformCmd.h>
#include <basics/QbCallbackObj.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <path/KxCreatePathAssetCommand.h>
#include <path/KxPathAsset.h>
#include <path/KxPathEditCmds.h>
#include <path/KxPathSelectCmds.h>
#include <pathedittool/KxPenTool.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPickedPoint.h>
#include <selection/KxSetSelectionCmd.h>
#include <selection/KxSubSelectCmd.h>
#include <toolcommand/KxHideAtLoad.h>
#include <toolcommand/KxToolEvents.h>

#include <map>

SO_NODE_SOURCE(KxPenTool, KxPathEditTool);

namespace {

constexpr unsigned int kxPenUndoName = 8;
constexpr float kxPenEndPixels = 7.0f;

// The pen's ends by document. A document's entry is only read while one of
// its pen nodes is bound to a path.
std::map<const KxMetaMgr*, KxPenTool::Ends>& kxPenEnds() {
    // Looking up a document for the first time creates a default entry. A std::map does not move
    // its entries, so a reference from ends() stays good while other documents are added, and
    // assigning to ends() changes what that reference sees.
    static std::map<const KxMetaMgr*, KxPenTool::Ends> ends;
    return ends;
}

KxSubSelectionMgr* kxPenSubSelection(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSubSelectionMgr*>(meta->getSubSelectionMgr()) : nullptr;
}

}  // namespace

void KxPenTool::initClass() {
    KxPathEditTool::initClass();
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxPenTool, KxPathEditTool, "KxPenTool");
}

KxPenTool::KxPenTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxPenTool);
}

// The callback carries this node as its user data, so it must be removed before the node is gone.
KxPenTool::~KxPenTool() {
    if (KxSubSelectionMgr* sub = kxPenSubSelection(metaMgr))
        sub->removeCallback(KxSubSelectionMgr::SUBSELECTION_CHANGED_CB, &subSelectionChangedCB,
                            this);
}

KxPenTool::Ends& KxPenTool::ends() { return kxPenEnds()[metaMgr]; }

// The callback has to come off the old document before the base class replaces metaMgr, and go
// onto the new one afterwards.
void KxPenTool::setMetaMgr(KxMetaMgr* mgr) {
    if (KxSubSelectionMgr* old = kxPenSubSelection(metaMgr))
        old->removeCallback(KxSubSelectionMgr::SUBSELECTION_CHANGED_CB, &subSelectionChangedCB,
                            this);
    KxPathEditTool::setMetaMgr(mgr);
    if (KxSubSelectionMgr* sub = kxPenSubSelection(metaMgr))
        sub->addCallback(KxSubSelectionMgr::SUBSELECTION_CHANGED_CB, &subSelectionChangedCB, this);
}

void KxPenTool::subSelectionChangedCB(QbCallbackObj*, void* tool, void* change) {
    if (tool != nullptr)
        static_cast<KxPenTool*>(tool)->subSelectionChanged(
            static_cast<const KxSubSelectionChange*>(change));
}

void KxPenTool::subSelectionChanged(const KxSubSelectionChange* change) {
    if (change == nullptr || !assetId.isValid() || assetId.getIdNum() == change->newId.getIdNum())
        return;
    // An existing path without points keeps the binding. createPath depends on this: it changes
    // the selection after setting assetId but before the first point is added, and a reset there
    // would drop the new path.
    KxPathAsset* path = findPath();
    // A path that is gone (deleted or undone) is let go as well.
    if (path == nullptr || path->getNumPoints() > 0) reInitialize();
}

// centerPath works on the bound path, so it must run before the base class resets the tool.
void KxPenTool::reInitialize() {
    centerPath();
    KxAssetTool::reInitialize();
    ends() = Ends();
}

// Ends are named by -1 for the first point and -2 for the last, so the names stay right as the
// path grows. An empty path gives null.
KxPathPoint* KxPenTool::endPoint(KxPathAsset* path, long index) const {
    if (path == nullptr || path->getNumPoints() == 0) return nullptr;
    if (index == -1) return path->getPoint(0);
    if (index == -2) return path->getPoint(path->getNumPoints() - 1);
    return path->getPoint(static_cast<int>(index));
}

// ---- events ----

void KxPenTool::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (event == nullptr) return;
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) {
        press(action);
    } else if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1)) {
        if (!pressed) return;
        // Handle updates during a drag are marked intermediate, and the path is reparametrised
        // once here instead of on each motion.
        if (handlesUpdated) {
            if (KxPathAsset* path = findPath()) path->reparamPath();
            handlesUpdated = false;
        }
        keepOppositeLength = false;
        pressed = false;
        action->setHandled();
    } else if (event->isOfType(SoLocation2Event::getClassTypeId())) {
        if (pressed) motion(action);
    } else if (event->isOfType(SoKeyboardEvent::getClassTypeId())) {
        const auto* key = static_cast<const SoKeyboardEvent*>(event);
        if (KxToolEvents::isShiftKey(key->getKey()))
            shiftKey(action, key->getState() == SoButtonEvent::DOWN);
    }
}

void KxPenTool::press(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    pressPosition = event->getPosition();
    pressed = true;
    handlesUpdated = keepOppositeLength = dragging = false;
    const SbVec2f at = event->getNormalizedPosition(action->getViewportRegion());
    // A bound tool first tests the ends of its own path, and an unbound one looks for another path
    // to continue. If neither takes the press, it adds a point. A bound path that is gone or
    // closed is let go first.
    if (assetId.isValid()) {
        KxPathAsset* path = findPath();
        if (path == nullptr || path->isClosed()) {
            reInitialize();
        } else if (handlePickEndPoint(action, at, path)) {
            action->setHandled();
            return;
        }
    } else if (handleAddToPath(action, at)) {
        action->setHandled();
        return;
    }
    if (drawPlane == nullptr) getDrawPlaneFromMousePick(action);
    const SbVec3f point =
        event->wasShiftDown()
            ? getClosestLinePoint(ends().currentPoint, event, action->getState(), action)
            : getWorldSpacePoint(event, action->getState(), action);
    // Clearing pressed after a failure makes the motions and the release that follow do nothing,
    // so no handles are pulled from a point that was not added.
    if (!addPoint(point)) pressed = false;
    action->setHandled();
}

void KxPenTool::motion(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    const long current = ends().currentPoint;
    // Handles appear once the cursor is more than 4 pixels from the press. Coming back to 4 pixels
    // or less removes them, but only after a real drag, so a slightly shaky click changes nothing.
    if (isDrag(pressPosition, event->getPosition())) {
        dragging = true;
        constrained = event->wasShiftDown();
        const SbVec3f handle = constrained
                                   ? getClosestLinePoint(current, event, action->getState(), action)
                                   : getWorldSpacePoint(event, action->getState(), action);
        setPointHandles(current, handle);
    } else if (dragging) {
        // Back at the point: the handles go again.
        KxPathAsset* path = findPath();
        if (KxPathPoint* point = endPoint(path, current == -1 ? -1 : -2)) {
            auto* remove = pathCmd<KxPathPointDeleteHandlesCmd>(nullptr, &assetId);
            remove->setPoint(point);
            // With keepOppositeLength set, the point had its incoming handle before this press, so
            // only the outgoing one goes. That is the left handle when drawing from the beginning
            // and the right one otherwise.
            if (!keepOppositeLength) {
                remove->deleteLeft(true);
                remove->deleteRight(true);
            } else if (ends().addPointsToBeginning) {
                remove->deleteLeft(true);
            } else {
                remove->deleteRight(true);
            }
            run(remove);
        }
        dragging = false;
    }
    action->setHandled();
}

void KxPenTool::shiftKey(SoHandleEventAction* action, bool down) {
    // Pressing or releasing shift in mid-drag moves the handle at once, without waiting for a
    // mouse motion. The constrained flag makes repeated key-down events harmless.
    if (!pressed || !dragging) return;
    const SoEvent* event = action->getEvent();
    const long current = ends().currentPoint;
    if (down && !constrained) {
        setPointHandles(current, getClosestLinePoint(current, event, action->getState(), action));
        constrained = true;
    } else if (!down && constrained) {
        setPointHandles(current, getWorldSpacePoint(event, action->getState(), action));
        constrained = false;
    }
}

// ---- a press on an open path ----

bool KxPenTool::handlePickEndPoint(SoHandleEventAction* action, const SbVec2f& at,
                                   KxPathAsset* path) {
    // With a single point both ends are the same, so there is nothing to close and the press goes
    // on to add a second point.
    if (path->getNumPoints() < 2) return false;
    Ends& e = ends();
    KxPathPoint* current = endPoint(path, e.addPointsToBeginning ? -1 : -2);
    KxPathPoint* far = endPoint(path, e.addPointsToBeginning ? -2 : -1);
    // The far end is tested first, so closing wins when both ends lie within 7 pixels of the
    // cursor. It also becomes the current point: when appending, currentPoint turns from -2 to -1
    // and the drag shapes the first point.
    if (distanceOnScreen(at, toWorld(far->getPoint()), action) < kxPenEndPixels) {
        e.currentPoint = e.addPointsToBeginning ? -2 : -1;
        if (!closePath(path)) pressed = false;
        return true;
    }
    if (distanceOnScreen(at, toWorld(current->getPoint()), action) < kxPenEndPixels) {
        e.currentPoint = e.addPointsToBeginning ? -1 : -2;
        const bool outgoing =
            e.addPointsToBeginning ? current->hasLeftHandle() : current->hasRightHandle();
        // Pressing the current end again drops its outgoing handle. A drag then pulls a new one,
        // while the handle on the other side turns with it but keeps its length.
        if (outgoing) {
            auto* remove = pathCmd<KxPathPointDeleteHandlesCmd>(nullptr, &assetId);
            remove->setPoint(current);
            if (e.addPointsToBeginning)
                remove->deleteLeft(true);
            else
                remove->deleteRight(true);
            run(remove, kxPenUndoName);
        }
        keepOppositeLength = true;
        return true;
    }
    return false;
}

bool KxPenTool::handleAddToPath(SoHandleEventAction* action, const SbVec2f& at) {
    const SoPickedPoint* picked = action->getPickedPoint();
    if (picked == nullptr) return false;
    const KxElementType type = KxPathAsset::getClassTypeId();
    KxAsset* asset = pickedAsset(picked->getPath(), type, false);
    if (asset == nullptr) asset = pickedFeedback(picked->getPath(), type, false);
    auto* path = dynamic_cast<KxPathAsset*>(asset);
    if (path == nullptr) {
        reInitialize();
        return false;
    }
    // Only an open path with points can be continued.
    if (path->getNumPoints() == 0 || path->isClosed()) return false;
    const SbMatrix toWorld = picked->getObjectToWorld();
    SbVec3f first, last;
    toWorld.multVecMatrix(path->getPoint(0)->getPoint(), first);
    toWorld.multVecMatrix(path->getPoint(path->getNumPoints() - 1)->getPoint(), last);
    Ends& e = ends();
    SbVec3f end;
    // The first point is tested before the last, so it wins when both are in reach. Continuing
    // from it means that new points go in at index 0.
    if (distanceOnScreen(at, first, action) < kxPenEndPixels) {
        e.addPointsToBeginning = true;
        e.currentPoint = -1;
        end = first;
    } else if (distanceOnScreen(at, last, action) < kxPenEndPixels) {
        e.addPointsToBeginning = false;
        e.currentPoint = -2;
        end = last;
    } else {
        return false;
    }
    // The press counts as used even if the binding is refused or the selection fails, so no new
    // path is started on top of the picked one. Only the drag is called off.
    if (updateAssetId(path)) {
        e.pathNumber = path->getId()->getIdNum();
        getDrawPlane(end, toWorld);
        if (!startAddToPath(path)) pressed = false;
    } else {
        pressed = false;
    }
    return true;
}

bool KxPenTool::startAddToPath(KxPathAsset* path) {
    if (!succeeded(run(pathCmd<KxPathDeselectAllCmd>(metaMgr, &assetId), kxPenUndoName)))
        return false;
    auto* select = pathCmd<KxPathSelectPointCmd>(metaMgr, &assetId);
    select->setPoint(endPoint(path, ends().currentPoint == -1 ? -1 : -2));
    return succeeded(run(select));
}

// The selection moves from the end being drawn to the far end, where the loop joins. Deselecting
// heads the undo step, so one undo brings back both the open path and its selection.
bool KxPenTool::closePath(KxPathAsset* path) {
    const bool beginning = ends().addPointsToBeginning;
    KxPathPoint* current = endPoint(path, beginning ? -1 : -2);
    KxPathPoint* far = endPoint(path, beginning ? -2 : -1);
    auto* deselect = pathCmd<KxPathDeselectPointCmd>(metaMgr, &assetId);
    deselect->setPoint(current);
    if (!succeeded(run(deselect, kxPenUndoName))) return false;
    auto* close = pathCmd<KxPathClosePathCmd>(metaMgr, &assetId);
    close->setClose(1);
    if (!succeeded(run(close))) return false;
    auto* select = pathCmd<KxPathSelectPointCmd>(metaMgr, &assetId);
    select->setPoint(far);
    return succeeded(run(select));
}

// ---- adding points ----

bool KxPenTool::createPath() {
    auto* create = new KxCreatePathAssetCommand(QbString(), metaMgr);
    if (!succeeded(run(create, kxPenUndoName))) return false;
    auto* path = dynamic_cast<KxPathAsset*>(create->getAsset());
    if (path == nullptr) return false;
    // assetId must be set before the selection commands below, because subSelectionChanged
    // compares each change with it. createdPathId marks the path as made here, which centerPath
    // requires.
    assetId = *path->getId();
    createdPathId = assetId;
    // A new path has no end to go on at yet.
    ends() = Ends();
    ends().pathNumber = assetId.getIdNum();
    auto* select = new KxSetSelectionCmd(QbString("SetSelection"), nullptr);
    select->setSelection(path);
    if (!succeeded(run(select))) return false;
    auto* subSelect = new KxSubSelectCmd(QbString(), nullptr);
    subSelect->setElement(path);
    if (!succeeded(run(subSelect))) return false;
    // addPoint stores points in object space, so the new path needs the same transform for them to
    // appear where they were pressed.
    if (hasTransform) {
        auto* place = new KxAssetSetTransformCmd(QbString(), nullptr);
        place->setAssetId(&assetId);
        place->setTransform(assetTransform);
        if (!succeeded(run(place))) return false;
    }
    return kxHideAtLoad(metaMgr, path);
}

bool KxPenTool::addPoint(const SbVec3f& world) {
    const SbVec3f local = toObject(world);
    // Tells whether a command has already headed this undo step. For a new path createPath does
    // so, for a path with points the deselection does, and for a bound path still empty the added
    // point itself does.
    bool stepOpen = false;
    if (!assetId.isValid()) {
        if (!createPath()) return false;
        stepOpen = true;
    }
    KxPathAsset* path = findPath();
    if (path == nullptr) return false;
    Ends& e = ends();
    if (path->getNumPoints() > 0) {
        auto* deselect = pathCmd<KxPathDeselectPointCmd>(metaMgr, &assetId);
        deselect->setPoint(endPoint(path, e.addPointsToBeginning ? -1 : -2));
        if (!succeeded(run(deselect, stepOpen ? 0 : kxPenUndoName))) return false;
        stepOpen = true;
    }
    QbCmd::Result added;
    if (e.addPointsToBeginning) {
        e.currentPoint = -1;
        auto* add = pathCmd<KxPathAddPointCmd>(metaMgr, &assetId);
        add->setIndex(0);
        add->setPoint(local);
        added = run(add, stepOpen ? 0 : kxPenUndoName);
    } else {
        e.currentPoint = -2;
        auto* append = pathCmd<KxPathAppendPointCmd>(metaMgr, &assetId);
        append->setPoint(local);
        added = run(append, stepOpen ? 0 : kxPenUndoName);
    }
    if (!succeeded(added)) return false;
    auto* select = pathCmd<KxPathSelectPointCmd>(metaMgr, &assetId);
    // The end is looked up again after the command, so that it yields the point just added and not
    // the former end.
    select->setPoint(endPoint(path, e.addPointsToBeginning ? -1 : -2));
    return succeeded(run(select));
}

void KxPenTool::setPointHandles(long index, const SbVec3f& world) {
    KxPathPoint* point = endPoint(findPath(), index);
    if (point == nullptr) return;
    const bool beginning = ends().addPointsToBeginning;
    const SbVec3f h = toObject(world);
    const SbVec3f p = point->getPoint();
    // By default the opposite handle mirrors the dragged one through the point: p = (1,0,0) and h
    // = (3,0,0) give (-1,0,0).
    SbVec3f opposite = p * 2.0f - h;
    // Here the opposite handle keeps its own length and only its direction follows. With p at the
    // origin, h = (3,4,0) and an old handle 2 long, the direction is (0.6,0.8,0) and the result
    // (-1.2,-1.6,0).
    if (keepOppositeLength) {
        const SbVec3f e = beginning ? point->getRightHandle() : point->getLeftHandle();
        SbVec3f direction = h - p;
        direction.normalize();
        opposite = p - direction * (e - p).length();
    }
    // Once both handles exist, each motion updates the pair. Until then the missing ones are
    // added, and a handle already there is left as it is, so it starts to turn only with the next
    // motion.
    if (point->hasLeftHandle() && point->hasRightHandle()) {
        auto* update = pathCmd<KxPathPointUpdateHandlesCmd>(metaMgr, &assetId);
        update->setPoint(point);
        if (beginning) {
            update->setLeftHandle(h);
            update->setRightHandle(opposite);
        } else {
            update->setRightHandle(h);
            update->setLeftHandle(opposite);
        }
        update->setIntermediate(true);
        if (succeeded(run(update))) handlesUpdated = true;
        return;
    }
    auto* add = pathCmd<KxPathPointAddHandlesCmd>(metaMgr, &assetId);
    add->setPoint(point);
    if (beginning) {
        add->addLeftHandle(h);
        if (!point->hasRightHandle()) add->addRightHandle(opposite);
    } else {
        add->addRightHandle(h);
        if (!point->hasLeftHandle()) add->addLeftHandle(opposite);
    }
    run(add);
}

// ---- centring and resuming ----

void KxPenTool::centerPath() {
    // Only a path made by this tool is centred, so a path picked up to be continued keeps its
    // origin.
    if (!assetId.isValid() || !createdPathId.isValid() ||
        createdPathId.getIdNum() != assetId.getIdNum())
        return;
    KxPathAsset* path = findPath();
    if (path == nullptr || path->getNumPoints() == 0) return;
    SbBox3f box;
    for (int i = 0; i < path->getNumPoints(); ++i) box.extendBy(path->getPoint(i)->getPoint());
    const SbVec3f centre = box.getCenter();
    // The centre comes from the anchor points alone and is fixed before any of them moves. Points
    // at x = 2 and x = 6 have their centre at 4 and end up at -2 and 2.
    for (int i = 0; i < path->getNumPoints(); ++i) {
        KxPathPoint* point = path->getPoint(i);
        auto* move = pathCmd<KxPathPointMoveCmd>(nullptr, path->getId());
        move->setPoint(point);
        move->setPosition(point->getPoint() - centre);
        run(move);
    }
    SbMatrix transform = SbMatrix::identity();
    transform.setTranslate(centre);
    // multLeft applies the shift by the centre before the existing transform. This undoes the move
    // in object space, so the path stays where it was in the world.
    if (hasTransform) {
        SbMatrix moved = assetTransform;
        moved.multLeft(transform);
        transform = moved;
    }
    auto* place = new KxAssetSetTransformCmd(QbString(), nullptr);
    place->setAssetId(path->getId());
    place->setTransform(transform);
    run(place);
    // Clearing the mark keeps the same path from being centred a second time.
    createdPathId = KxElementId::mygInvalidID;
}

void KxPenTool::resume() {
    auto* selection =
        metaMgr != nullptr ? dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr()) : nullptr;
    KxSubSelectionMgr* sub = kxPenSubSelection(metaMgr);
    if (selection == nullptr || sub == nullptr || selection->numSelectedElems() == 0) return;
    KxElement* element = selection->getSelectedElement(0);
    auto* path = dynamic_cast<KxPathAsset*>(element);
    // Only the first selected element counts, and it must be sub-selected and have points. A
    // closed path is accepted too, but the next press lets it go.
    if (path == nullptr || !sub->elementIsSubSelected(path) || path->getNumPoints() == 0) return;
    if (!updateAssetId(path)) return;
    // The ends kept are another path's: draw on at its last point.
    if (ends().pathNumber != assetId.getIdNum()) {
        ends() = Ends();
        ends().pathNumber = assetId.getIdNum();
    }
    const SbMatrix toWorld = path->getLclToWorldMatrix(0);
    SbVec3f first;
    toWorld.multVecMatrix(path->getPoint(0)->getPoint(), first);
    getDrawPlane(first, toWorld);
}
