/*
 * Lets the user select and drag the points, segments and handles of one path, looked up by assetId
 * through the meta manager. Events enter at handleEvent: a press decides what was hit and keeps it
 * in pointIndex, handleSide and a few flags, mouse moves past a small threshold turn it into edit
 * commands, and the release closes the edit. In a drag initTranslation has to come before
 * doTranslation, and endTranslation after it, since the later commands are chained to the first to
 * make one undo step. A press on the path that hits no part, or leaves none selected, is handed to
 * KxPicker.
 */
#include <app/KxDoc.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <handletool/KxPathSubSelectionTool.h>
#include <handletool/KxPicker.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <path/KxPathAsset.h>
#include <path/KxPathEditCmds.h>
#include <path/KxPathSelectCmds.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/ZvGroup.h>
#include <toolcommand/KxToolEvents.h>

SO_NODE_SOURCE(KxPathSubSelectionTool, KxAssetTool);

namespace {

const char* const kxPathSubModule = "handletool";

// Builds a path command already aimed at pathId. A localName of 0 means the command gets no local
// name; other values are set together with the module name.
template <class Cmd>
Cmd* kxPathSubCmd(KxMetaMgr* meta, const KxElementId* pathId, unsigned int localName = 0) {
    auto* cmd = new Cmd(QbString(), meta);
    cmd->setPathId(pathId);
    if (localName != 0) cmd->setLocalName(QbString(kxPathSubModule), localName);
    return cmd;
}

// Takes its argument by value because normalize changes the vector in place; the caller's vector
// stays as it was.
SbVec3f kxPathSubUnit(SbVec3f v) {
    v.normalize();
    return v;
}

}  // namespace

// The parent class is initialised first, as its type must exist before this one can be derived
// from it. The isBad test makes repeated calls harmless, which the constructor relies on.
void KxPathSubSelectionTool::initClass() {
    KxAssetTool::initClass();
    if (classTypeId.isBad())
        SO_NODE_INIT_CLASS(KxPathSubSelectionTool, KxAssetTool, "KxPathSubSelectionTool");
}

KxPathSubSelectionTool::KxPathSubSelectionTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxPathSubSelectionTool);
}

// The listener member detaches from the manager as it goes.
KxPathSubSelectionTool::~KxPathSubSelectionTool() = default;

// The manager passes the change as an untyped pointer, so the cast must match what
// SUBSELECTION_CHANGED_CB sends. A null change is ignored.
void KxPathSubSelectionTool::Listener::changed(QbCallbackObj*, void*, void* callData) {
    const auto* change = static_cast<const KxSubSelectionChange*>(callData);
    if (change != nullptr) tool->subSelectionChanged(change->newId, change->previousId);
}

// May be called again for the same tool, as bindInTools does on each bind: the base class gets the
// manager every time, while the callback is added only on the first call that finds a
// KxSubSelectionMgr.
void KxPathSubSelectionTool::setMetaMgr(KxMetaMgr* mgr) {
    KxAssetTool::setMetaMgr(mgr);
    auto* sub =
        mgr != nullptr ? dynamic_cast<KxSubSelectionMgr*>(mgr->getSubSelectionMgr()) : nullptr;
    // Registered once; the listener detaches itself when either side dies.
    if (sub == nullptr || listener.registeredWith != nullptr) return;
    sub->addCallback(KxSubSelectionMgr::SUBSELECTION_CHANGED_CB, &listener,
                     static_cast<QbCallbackObj::Method>(&Listener::changed), nullptr);
    // This pointer is also the guard tested above; without it the next bind would add the callback
    // a second time.
    listener.registeredWith = sub;
}

// Reuses the first path tool in the group and creates one only if there is none, so repeated binds
// do not pile up tools. The manager is set before the path id because setPathId looks the path up
// through it to count the selected parts.
void KxPathSubSelectionTool::bindInTools(ZvGroup* tools, KxMetaMgr* meta,
                                         const KxElementId* pathId) {
    if (tools == nullptr) return;
    for (int i = 0; i < tools->getNumChildren(); ++i)
        if (auto* tool = dynamic_cast<KxPathSubSelectionTool*>(tools->getChild(i))) {
            tool->setMetaMgr(meta);
            tool->setPathId(pathId);
            return;
        }
    auto* tool = new KxPathSubSelectionTool;
    tool->setMetaMgr(meta);
    tool->setPathId(pathId);
    // Index 0 puts the new tool ahead of the other children of the group.
    tools->insertChild(tool, 0);
}

// Removes at most one tool, the first met from the chosen end, and returns at once because the
// removal shifts the indices behind it. With three children and fromLast set, the indices tried
// are 2, 1, 0.
void KxPathSubSelectionTool::removeFromTools(ZvGroup* tools, bool fromLast) {
    if (tools == nullptr) return;
    const int n = tools->getNumChildren();
    for (int k = 0; k < n; ++k) {
        const int i = fromLast ? n - 1 - k : k;
        if (tools->getChild(i)->isOfType(getClassTypeId())) {
            tools->removeChild(i);
            return;
        }
    }
}

// The path is looked up by id at each use instead of being kept as a pointer, so a caller must
// expect null: without a manager, with an invalid id, or when the id names something other than a
// path.
KxPathAsset* KxPathSubSelectionTool::findPath() const {
    if (metaMgr == nullptr || !assetId.isValid()) return nullptr;
    auto* assets = dynamic_cast<KxAssetMgrServices*>(metaMgr->getAssetMgr());
    return assets != nullptr ? dynamic_cast<KxPathAsset*>(assets->findAsset(assetId.getIdNum()))
                             : nullptr;
}

// Executes the command through the manager's command queue and reports success for every result
// but Failed and Cancelled. Callers use this to keep selectedPartCount in step with what really
// happened.
bool KxPathSubSelectionTool::run(KxCmd* cmd) const {
    const QbCmd::Result result = KxCmdMgr::executeFor(metaMgr, cmd);
    return result != QbCmd::Failed && result != QbCmd::Cancelled;
}

// Rebinds the tool. reInitialize runs before the new id is stored, and the part count is then
// rebuilt from the path itself: two selected points and one selected segment give 3. If the path
// can't be found the count stays 0.
void KxPathSubSelectionTool::setPathId(const KxElementId* id) {
    reInitialize();
    if (id != nullptr) assetId = *id;
    selectedPartCount = 0;
    if (KxPathAsset* path = findPath())
        selectedPartCount = path->getNumSelectedPoints() + path->getNumSelectedSegments();
}

void KxPathSubSelectionTool::subSelectionChanged(const KxElementId& newId,
                                                 const KxElementId& oldId) {
    // KxPicker binds the tool before it runs the sub-select command, so the notice for that
    // command names the path already bound. Returning here keeps the tool's state instead of
    // resetting it.
    if (assetId.isValid() && newId.getIdNum() == assetId.getIdNum()) return;
    if (newId.isValid()) {
        auto* assets = metaMgr != nullptr
                           ? dynamic_cast<KxAssetMgrServices*>(metaMgr->getAssetMgr())
                           : nullptr;
        KxAsset* asset = assets != nullptr ? assets->findAsset(newId.getIdNum()) : nullptr;
        // A new element that is not a path, or can't be found, unbinds the tool by giving it the
        // invalid id; handleEvent then lets events pass.
        setPathId(dynamic_cast<KxPathAsset*>(asset) != nullptr ? &newId
                                                               : &KxElementId::mygInvalidID);
    }
    if (oldId.isValid()) setPathId(&KxElementId::mygInvalidID);
}

// ---- events ----

void KxPathSubSelectionTool::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    // With no bound path, or when another node has already taken the event, the tool leaves it
    // untouched.
    if (event == nullptr || !assetId.isValid() || action->isHandled()) return;
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1))
        press(action);
    else if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1))
        release(action);
    else if (event->isOfType(SoLocation2Event::getClassTypeId()))
        mouseMove(action);
    else if (event->isOfType(SoKeyboardEvent::getClassTypeId()))
        keyEvent(action);
}

// Tests the hit in order of priority: handle, then anchor point or segment, then the path as a
// whole. A pick on anything but the bound path returns without marking the event handled, so that
// others can still use it.
void KxPathSubSelectionTool::press(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    dragging = false;
    pressPosition = event->getPosition();
    const SoPickedPoint* picked = action->getPickedPoint();
    if (picked == nullptr) return;
    const KxElementType pathType = KxElementType::fromName(QbString("PathAsset"));
    KxAsset* asset = pickedAsset(picked->getPath(), pathType, true);
    // The pick may land on the path itself or on the feedback drawn for it; both lead to the same
    // asset, which must then equal the bound path.
    if (asset == nullptr) asset = pickedFeedback(picked->getPath(), pathType, true);
    KxPathAsset* path = findPath();
    if (asset == nullptr || path == nullptr || asset != path) return;

    const SbMatrix objectToWorld = picked->getObjectToWorld();
    SbVec3f local;
    // The find functions compare with the path's own coordinates, so the picked world point is
    // taken back through the inverse of the object matrix first.
    objectToWorld.inverse().multVecMatrix(picked->getPoint(), local);
    SbVec3f world;
    objectToWorld.multVecMatrix(local, world);
    if (drawPlane == nullptr) getDrawPlane(world, objectToWorld);

    int index = 0, which = 0;
    // Side 1 is the left handle and 2 the right one, the meaning handleSide has in the rest of the
    // tool. Another value falls through to the point test.
    if (path->findCloseHandle(local, index, which, 0.001f) && (which == 1 || which == 2)) {
        pointIndex = static_cast<uint32_t>(index);
        handleSide = static_cast<uint32_t>(which);
        handlePicked = true;
        // Decided once at the press and kept for the whole drag: the opposite handle follows only
        // if the two were already in line and Alt was not down.
        keepColinear = !event->wasAltDown() && areHandlesColinear(path->getPoint(index));
        buttonDown = true;
        action->setHandled();
        return;
    }
    const bool shift = event->wasShiftDown();
    int first = 0, second = 0;
    // Equal indices mean an anchor was hit, different ones the segment between them: 3 and 3 is
    // point 3, while 3 and 4 is the segment from 3 to 4.
    if (path->findClosePoint(local, first, second, 0.00001f, 0.001f) && first >= 0 && second >= 0) {
        if (first == second) {
            pointIndex = static_cast<uint32_t>(first);
            pickAnchor(pointIndex, shift);
            buttonDown = true;
        } else {
            pickSegment(static_cast<uint32_t>(first), static_cast<uint32_t>(second), shift);
            // A segment can be selected but not dragged here; with buttonDown false the following
            // moves are ignored.
            buttonDown = false;
        }
        // A Shift click may just have deselected the last part. The count is then 0 and the press
        // goes on to the picker below, which drags the whole path.
        if (selectedPartCount != 0) {
            action->setHandled();
            translating = false;
            return;
        }
    }
    auto* doc = metaMgr != nullptr ? dynamic_cast<KxDoc*>(metaMgr->getDoc()) : nullptr;
    if (auto* picker = doc != nullptr ? dynamic_cast<KxPicker*>(doc->getPickerGroup()) : nullptr)
        picker->initDragFromSubSelection(world,
                                         event->getNormalizedPosition(action->getViewportRegion()),
                                         SoViewVolumeElement::get(action->getState()));
    // With its id invalid this tool ignores the rest of the drag, which leaves the moves and the
    // release to the picker.
    assetId.makeInvalid();
    buttonDown = false;
    action->setHandled();
}

// Acts only on a press this tool kept. A click without a drag has started no edit, so translating
// is false and there is no edit to end.
void KxPathSubSelectionTool::release(SoHandleEventAction* action) {
    if (!buttonDown) return;
    if (translating) endTranslation();
    translating = false;
    buttonDown = false;
    handlePicked = false;
    action->setHandled();
}

void KxPathSubSelectionTool::mouseMove(SoHandleEventAction* action) {
    if (!buttonDown) return;
    const SoEvent* event = action->getEvent();
    if (!dragging) {
        const SbVec2s at = event->getPosition();
        const int dx = at[0] - pressPosition[0], dy = at[1] - pressPosition[1];
        // Compares squared pixel distances, so the drag starts beyond 4 pixels: (3, 2) gives 13
        // and waits, (4, 1) gives 17 and starts. Once started it stays started, even if the mouse
        // returns to the press position.
        if (dx * dx + dy * dy <= 16) {
            action->setHandled();
            return;
        }
        dragging = true;
    }
    SbVec3f p;
    if (event->wasShiftDown()) {
        p = getClosestLinePoint(action);
        lineConstraint = true;
    } else {
        p = getWorldSpacePoint(action);
        lineConstraint = false;
    }
    // Points in the half space of the view volume's plane at distance 0 are dropped: the event is
    // consumed but the path is left as it is.
    if (SoViewVolumeElement::get(action->getState()).getPlane(0).isInHalfSpace(p)) {
        action->setHandled();
        return;
    }
    KxPathAsset* path = findPath();
    KxPathPoint* point = path != nullptr ? path->getPoint(static_cast<int>(pointIndex)) : nullptr;
    if (point == nullptr) {
        action->setHandled();
        return;
    }
    // Dragging a handle to within 4 of its anchor on screen deletes that handle. The drag goes on,
    // and moving away again makes doTranslation add the handle anew.
    if (handlePicked && distanceOnScreen(p, toWorld(point->getPoint()), action) <= 4) {
        const bool exists = handleSide == 1 ? point->hasLeftHandle() : point->hasRightHandle();
        if (exists) {
            // The delete joins the edit's own undo step, never the one before.
            if (!translating) {
                initTranslation();
                translating = true;
            }
            auto* cmd = kxPathSubCmd<KxPathPointDeleteHandlesCmd>(metaMgr, &assetId);
            cmd->setPoint(point);
            if (handleSide == 1)
                cmd->deleteLeft(true);
            else
                cmd->deleteRight(true);
            cmd->setChained(true);
            run(cmd);
        }
        action->setHandled();
        return;
    }
    if (!translating) {
        initTranslation();
        translating = true;
    }
    doTranslation(p);
    action->setHandled();
}

// Applies a Shift change at once, without waiting for the next mouse move. Comparing with
// lineConstraint drops key repeats and changes already seen by mouseMove.
void KxPathSubSelectionTool::keyEvent(SoHandleEventAction* action) {
    const auto* key = static_cast<const SoKeyboardEvent*>(action->getEvent());
    if (!KxToolEvents::isShiftKey(key->getKey())) return;
    // Before the drag has started there is no edit to add the move to.
    if (!buttonDown || !translating) return;
    const bool down = key->getState() == SoButtonEvent::DOWN;
    if (down && !lineConstraint) {
        doTranslation(getClosestLinePoint(action));
        lineConstraint = true;
    } else if (!down && lineConstraint) {
        doTranslation(getWorldSpacePoint(action));
        lineConstraint = false;
    }
}

// ---- picking ----

void KxPathSubSelectionTool::pickAnchor(uint32_t index, bool shift) {
    KxPathAsset* path = findPath();
    KxPathPoint* point = path != nullptr ? path->getPoint(static_cast<int>(index)) : nullptr;
    if (point == nullptr) return;
    auto invisible = [](KxCmd* cmd) {
        cmd->setVisible(false);
        return cmd;
    };
    if (!shift) {
        // A point already selected keeps the selection as it is, so that a drag from it can move
        // all the selected points together.
        if (point->isSelected()) return;
        if (!run(invisible(kxPathSubCmd<KxPathDeselectAllCmd>(metaMgr, &assetId, 5)))) return;
        auto* select = kxPathSubCmd<KxPathSelectPointCmd>(metaMgr, &assetId);
        select->setPoint(point);
        if (run(invisible(select))) selectedPartCount = 1;
    } else if (point->isSelected()) {
        auto* cmd = kxPathSubCmd<KxPathDeselectPointCmd>(metaMgr, &assetId, 4);
        cmd->setPoint(point);
        if (run(invisible(cmd))) --selectedPartCount;
    } else {
        auto* cmd = kxPathSubCmd<KxPathSelectPointCmd>(metaMgr, &assetId, 5);
        cmd->setPoint(point);
        if (run(invisible(cmd))) ++selectedPartCount;
    }
}

// Follows the same rules as pickAnchor, for the segment between two points. The deselect command
// goes through runSegment too, as it converts to the select command's type.
void KxPathSubSelectionTool::pickSegment(uint32_t first, uint32_t second, bool shift) {
    KxPathAsset* path = findPath();
    if (path == nullptr) return;
    KxPathPoint* a = path->getPoint(static_cast<int>(first));
    KxPathPoint* b = path->getPoint(static_cast<int>(second));
    if (a == nullptr || b == nullptr) return;
    const bool selected = path->isSegmentSelected(a, b);
    auto runSegment = [&](KxPathSelectSegmentCmd* cmd) {
        cmd->setSegment(a, b);
        cmd->setVisible(false);
        return run(cmd);
    };
    if (!shift) {
        if (selected) return;
        auto* clear = kxPathSubCmd<KxPathDeselectAllCmd>(metaMgr, &assetId, 6);
        clear->setVisible(false);
        if (!run(clear)) return;
        if (runSegment(kxPathSubCmd<KxPathSelectSegmentCmd>(metaMgr, &assetId, 6)))
            selectedPartCount = 1;
    } else if (selected) {
        if (runSegment(kxPathSubCmd<KxPathDeselectSegmentCmd>(metaMgr, &assetId, 7)))
            --selectedPartCount;
    } else if (runSegment(kxPathSubCmd<KxPathSelectSegmentCmd>(metaMgr, &assetId, 6))) {
        ++selectedPartCount;
    }
}

// The handles are in line when the unit vectors from them to the anchor point in opposite
// directions, that is when their dot product is near -1. A missing handle counts as not in line.
bool KxPathSubSelectionTool::areHandlesColinear(const KxPathPoint* point) {
    if (point == nullptr || !point->hasLeftHandle() || !point->hasRightHandle()) return false;
    const SbVec3f u = kxPathSubUnit(point->getPoint() - point->getLeftHandle());
    const SbVec3f v = kxPathSubUnit(point->getPoint() - point->getRightHandle());
    // The cast cuts off the fraction: -0.992 gives -99 and is accepted, -0.985 gives -98 and is
    // not. The lower bound of -101 leaves room for rounding just past -1.
    const int k = static_cast<int>(u.dot(v) * 100);
    return k >= -101 && k <= -99;
}

// ---- dragging ----

SbVec3f KxPathSubSelectionTool::toWorld(const SbVec3f& pathPoint) const {
    // Without an asset transform, path coordinates already are world coordinates.
    if (!hasTransform) return pathPoint;
    SbVec3f world;
    assetTransform.multVecMatrix(pathPoint, world);
    return world;
}

// Opens the edit. The start command is the only one of the drag that is not chained, so it begins
// the undo step the others join.
void KxPathSubSelectionTool::initTranslation() {
    run(kxPathSubCmd<KxPathStartEditCmd>(metaMgr, &assetId, 8));
    KxPathAsset* path = findPath();
    KxPathPoint* point = path != nullptr ? path->getPoint(static_cast<int>(pointIndex)) : nullptr;
    // Kept in path coordinates; getClosestLinePoint takes it to world space as the origin of the
    // Shift constraint.
    if (point != nullptr) dragStartPoint = point->getPoint();
    showedOtherHandle = false;
    if (point == nullptr || !handlePicked || !keepColinear) return;
    const bool otherShown =
        handleSide == 1 ? point->hasVisibleRightHandle() : point->hasVisibleLeftHandle();
    if (otherShown) return;
    // Remembers that the opposite handle was shown only for this drag, so that endTranslation
    // hides it again and leaves one that was already visible alone.
    showedOtherHandle = true;
    auto* show = kxPathSubCmd<KxPathPointShowHandlesCmd>(metaMgr, &assetId);
    show->setPoint(point);
    if (handleSide == 1)
        show->showRight(true);
    else
        show->showLeft(true);
    show->setChained(true);
    run(show);
}

// Applies one drag position, given in world space and converted to path coordinates first. It
// moves a handle, a single point, or all selected points, and is called again for each new mouse
// position.
void KxPathSubSelectionTool::doTranslation(const SbVec3f& worldPoint) {
    SbVec3f q = worldPoint;
    if (hasTransform) assetTransformInverse.multVecMatrix(worldPoint, q);
    KxPathAsset* path = findPath();
    KxPathPoint* point = path != nullptr ? path->getPoint(static_cast<int>(pointIndex)) : nullptr;
    if (point == nullptr) return;
    if (handlePicked) {
        const bool left = handleSide == 1;
        bool added = false;
        if (left ? !point->hasLeftHandle() : !point->hasRightHandle()) {
            auto* add = kxPathSubCmd<KxPathPointAddHandlesCmd>(metaMgr, &assetId);
            add->setPoint(point);
            if (left)
                add->addLeftHandle(q);
            else
                add->addRightHandle(q);
            add->setChained(true);
            // A new handle is added at the drag position already, so without a colinear partner
            // there is nothing left to update.
            if (!run(add) || !keepColinear) return;
            added = true;
        }
        auto* update = kxPathSubCmd<KxPathPointUpdateHandlesCmd>(metaMgr, &assetId);
        update->setPoint(point);
        update->setIntermediate(true);
        if (!added) {
            if (left)
                update->setLeftHandle(q);
            else
                update->setRightHandle(q);
        }
        if (keepColinear) {
            const SbVec3f anchor = point->getPoint();
            const float length =
                ((left ? point->getRightHandle() : point->getLeftHandle()) - anchor).length();
            // The opposite handle turns to the far side of the anchor but keeps its own length.
            // With the anchor at the origin, q at (3, 4, 0) and a length of 10, it goes to (-6,
            // -8, 0).
            const SbVec3f other = anchor - kxPathSubUnit(q - anchor) * length;
            if (left)
                update->setRightHandle(other);
            else
                update->setLeftHandle(other);
        }
        update->setChained(true);
        run(update);
        return;
    }
    if (path->getNumSelectedPoints() == 1) {
        auto* move = kxPathSubCmd<KxPathPointMoveCmd>(nullptr, &assetId);
        move->setPoint(point);
        move->setPosition(q);
        move->setChained(true);
        run(move);
        return;
    }
    // The offset must be fixed before the loop, since the loop may move the pressed point itself.
    // If that point is at x = 1 and q at x = 1.5, every selected point is to move by 0.5.
    const SbVec3f d = q - point->getPoint();
    for (int i = path->getNumPoints() - 1; i >= 0; --i) {
        KxPathPoint* each = path->getPoint(i);
        if (each == nullptr || !each->isSelected()) continue;
        auto* move = kxPathSubCmd<KxPathPointMoveCmd>(metaMgr, &assetId);
        move->setPoint(each);
        move->setPosition(each->getPoint() + d);
        move->setChained(true);
        if (!run(move)) break;
    }
}

// Undoes the temporary handle display first, then closes the edit; hiding after the end command
// would fall outside the edit. The transform callbacks run last, when the path has its final
// shape.
void KxPathSubSelectionTool::endTranslation() {
    KxPathAsset* path = findPath();
    KxPathPoint* point = path != nullptr ? path->getPoint(static_cast<int>(pointIndex)) : nullptr;
    if (handlePicked && showedOtherHandle && point != nullptr) {
        auto* hide = kxPathSubCmd<KxPathPointShowHandlesCmd>(metaMgr, &assetId);
        hide->setPoint(point);
        if (handleSide == 1)
            hide->showRight(false);
        else
            hide->showLeft(false);
        // Chained too, so the drag stays one undo step.
        hide->setChained(true);
        run(hide);
    }
    auto* end = kxPathSubCmd<KxPathEndEditCmd>(metaMgr, &assetId);
    end->setChained(true);
    run(end);
    auto* assets = metaMgr != nullptr ? dynamic_cast<KxAssetMgr*>(metaMgr->getAssetMgr()) : nullptr;
    if (assets != nullptr && path != nullptr) assets->invokeTransformChangedCallbacks(path);
}

SbVec3f KxPathSubSelectionTool::getClosestLinePoint(SoHandleEventAction* action) {
    return closestOnPlaneLines(toWorld(dragStartPoint), getWorldSpacePoint(action));
}
