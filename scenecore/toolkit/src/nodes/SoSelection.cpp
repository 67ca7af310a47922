/*
 * Holds a list of selected paths that start at this node, and changes it on program calls or mouse
 * button 1 events. Paths from callers and picks are cut to start here by copyFromThis; additions
 * and removals run through addPath and removePath, which keep the node's count balanced and fire
 * the callbacks. An event goes from handleEvent through pickPathOf to handleRelease, which hands
 * the policy a path, or null for a click on nothing. With pickMatching the press is recorded
 * first, and the release must land on the same path.
 */
#include <scenecore/SoSelection.h>

#include <scenecore/SoCallbackList.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoSearchAction.h>

SO_NODE_SOURCE(SoSelection, SoSeparator)

SoSearchAction* SoSelection::searchAction = nullptr;

void SoSelection::initClass() { SO_NODE_INIT_CLASS(SoSelection, SoSeparator, "Selection"); }

SoSelection::SoSelection() { constructorCommon(); }

SoSelection::SoSelection(int numChildren) : SoSeparator(numChildren) { constructorCommon(); }

void SoSelection::constructorCommon() {
    SO_NODE_CONSTRUCTOR(SoSelection);
    SO_NODE_ADD_FIELD(policy, (SHIFT));
    SO_NODE_DEFINE_ENUM_VALUE(Policy, SINGLE);
    SO_NODE_DEFINE_ENUM_VALUE(Policy, TOGGLE);
    SO_NODE_DEFINE_ENUM_VALUE(Policy, SHIFT);
    SO_NODE_SET_SF_ENUM_TYPE(policy, Policy);
    SO_NODE_IS_BUILT_IN();
}

SoSelection::~SoSelection() {
    delete selCBList;
    delete deselCBList;
    delete startCBList;
    delete finishCBList;
    delete changeCBList;
    // The held paths release this node as they go: give each its count
    // back, and one more, so that none of them starts a second deletion.
    ref();
    // With a press recorded and two paths selected the count rises by 1 + 1 + 2 = 4; three paths
    // going away take back 3, and the one left over keeps the count above zero.
    if (mouseDownPickPath != nullptr) {
        ref();
        mouseDownPickPath->unref();
    }
    for (int i = 0; i < getNumSelected(); ++i) ref();
    selectionList.truncate(0);
}

// Every path the node holds begins at the node and so references it; that
// count is taken back while the node holds the path, or a selection with
// anything selected (or a press recorded) would keep itself alive for ever.
void SoSelection::heldPathTaken() { unrefNoDelete(); }

// Call this before the path is let go: the path's release takes one count from the node, and
// without the count restored first that could delete the node in mid-call.
void SoSelection::heldPathLeaving() { ref(); }

// ---- selecting from the program ------------------------------------------------

SoPath* SoSelection::pathTo(SoNode* node) const {
    if (searchAction == nullptr) searchAction = new SoSearchAction;
    // The caller's node may have a count of zero; holding it here keeps references taken and
    // dropped during the search from deleting it.
    node->ref();
    searchAction->reset();
    searchAction->setNode(node);
    searchAction->setInterest(SoSearchAction::SEARCH_FIRST);
    searchAction->apply(const_cast<SoSelection*>(this));
    SoPath* path = nullptr;
    // The copy outlives the reset below and comes back with one reference, which the caller must
    // drop. A node that is not under this one yields null.
    if (searchAction->getPath() != nullptr) {
        path = searchAction->getPath()->copy();
        path->ref();
    }
    // The shared search lets go of its path (and of this node) at once.
    searchAction->reset();
    node->unref();
    return path;
}

void SoSelection::select(const SoPath* path) {
    SoPath* part = copyFromThis(path);
    if (part == nullptr) return;
    part->ref();
    // A path of length 1 is this node alone, which cannot be selected.
    if (part->getLength() > 1) addPath(part);
    part->unref();
}

void SoSelection::select(SoNode* node) {
    SoPath* path = node != nullptr ? pathTo(node) : nullptr;
    if (path == nullptr) return;
    if (path->getLength() > 1) addPath(path);
    path->unref();
}

void SoSelection::deselect(int which) { removePath(which); }

void SoSelection::deselect(const SoPath* path) {
    if (path == nullptr) return;
    int which = findPath(path);
    if (which >= 0) removePath(which);
}

// Looks at the first path the search finds to the node; if the node is also selected through
// another parent, that selection stays.
void SoSelection::deselect(SoNode* node) {
    SoPath* path = node != nullptr ? pathTo(node) : nullptr;
    if (path == nullptr) return;
    deselect(path);
    path->unref();
}

void SoSelection::toggle(const SoPath* path) {
    SoPath* part = copyFromThis(path);
    if (part == nullptr) return;
    part->ref();
    if (part->getLength() > 1) {
        int which = findPath(part);
        if (which < 0)
            addPath(part);
        else
            removePath(which);
    }
    part->unref();
}

void SoSelection::toggle(SoNode* node) {
    SoPath* path = node != nullptr ? pathTo(node) : nullptr;
    if (path == nullptr) return;
    toggle(path);
    path->unref();
}

void SoSelection::deselectAll() {
    // Going from the end keeps the indices still to visit valid as entries drop out; should a
    // callback shorten the list meanwhile, removePath ignores an index past its end.
    for (int i = getNumSelected() - 1; i >= 0; --i) removePath(i);
}

SbBool SoSelection::isSelected(const SoPath* path) const { return findPath(path) >= 0; }

SbBool SoSelection::isSelected(SoNode* node) const {
    SoPath* path = node != nullptr ? pathTo(node) : nullptr;
    if (path == nullptr) return FALSE;
    SbBool selected = findPath(path) >= 0;
    path->unref();
    return selected;
}

SoPath* SoSelection::getPath(int index) const {
    if (index < 0 || index >= getNumSelected()) return nullptr;
    return selectionList[index];
}

// ---- the list ------------------------------------------------------------------

SoPath* SoSelection::copyFromThis(const SoPath* path) const {
    if (path == nullptr) return nullptr;
    // Scans the full length, hidden nodes included, and cuts at the first occurrence of this node:
    // a path root, this, A, B is copied from index 1 as this, A, B. The copy is returned
    // unreferenced, so callers ref it.
    for (int i = 0; i < path->getFullLength(); ++i)
        if (path->getNode(i) == this) return path->copy(i, 0);
    return nullptr;
}

int SoSelection::findPath(const SoPath* path) const {
    if (path == nullptr) return -1;
    if (path->getHead() == this) {
        // Raising the count and lowering it without deletion hands an unreferenced path back to
        // the caller intact; a plain unref would delete it.
        path->ref();
        int which = selectionList.findPath(*path);
        path->unrefNoDelete();
        return which;
    }
    SoPath* part = copyFromThis(path);
    if (part == nullptr) return -1;
    part->ref();
    int which = selectionList.findPath(*part);
    part->unref();
    return which;
}

void SoSelection::addPath(SoPath* path) {
    // A path already listed changes nothing and fires no callback. The path must begin at this
    // node, since heldPathTaken drops one count of the node for it.
    if (selectionList.findPath(*path) >= 0) return;
    path->ref();
    selectionList.append(path);
    heldPathTaken();
    if (selCBList != nullptr) selCBList->invokeCallbacks(path);
    path->unref();
    if (changeCBList != nullptr) changeCBList->invokeCallbacks(this);
}

void SoSelection::removePath(int which) {
    // An index past the list would read beyond it and release nothing real.
    if (which < 0 || which >= getNumSelected()) return;
    SoPath* path = selectionList[which];
    // Once the list drops its reference this one may be the last, and the deselection callbacks
    // still need the path. They run after the removal, so they see the list without it.
    path->ref();
    heldPathLeaving();
    selectionList.remove(which);
    if (deselCBList != nullptr) deselCBList->invokeCallbacks(path);
    path->unref();
    if (changeCBList != nullptr) changeCBList->invokeCallbacks(this);
}

// ---- policies --------------------------------------------------------------------

void SoSelection::invokeSelectionPolicy(SoPath* path, SbBool shiftDown) {
    switch (policy.getValue()) {
        case SINGLE: performSingleSelection(path); break;
        case TOGGLE: performToggleSelection(path); break;
        case SHIFT:
            if (shiftDown)
                performToggleSelection(path);
            else
                performSingleSelection(path);
            break;
        default: break;
    }
}

void SoSelection::performSingleSelection(SoPath* path) {
    // Clicking on nothing with nothing selected is no change, so not even the start and finish
    // callbacks run.
    if (getNumSelected() == 0 && path == nullptr) return;
    if (startCBList != nullptr) startCBList->invokeCallbacks(this);
    if (path == nullptr) {
        deselectAll();
    } else if (int kept = findPath(path); kept >= 0) {
        // The kept path stays selected and gets no callback of its own. Removing downwards keeps
        // the comparison right: with three paths and kept = 1, index 2 goes, then 0, before the
        // shift of the kept entry can matter.
        for (int i = getNumSelected() - 1; i >= 0; --i)
            if (i != kept) removePath(i);
    } else {
        deselectAll();
        addPath(path);
    }
    if (finishCBList != nullptr) finishCBList->invokeCallbacks(this);
}

void SoSelection::performToggleSelection(SoPath* path) {
    if (path == nullptr) return;
    if (startCBList != nullptr) startCBList->invokeCallbacks(this);
    int which = findPath(path);
    if (which >= 0)
        removePath(which);
    else
        addPath(path);
    if (finishCBList != nullptr) finishCBList->invokeCallbacks(this);
}

// ---- events ------------------------------------------------------------------------

SoPath* SoSelection::pickPathOf(SoHandleEventAction* action) {
    const SoPickedPoint* pick = action->getPickedPoint();
    if (pick == nullptr) return nullptr;
    SoPath* path = nullptr;
    // A filter callback may replace the picked path or return null, which then counts as a click
    // on nothing. When it is limited to selectable picks, a pick outside this node also gives
    // null, without calling it.
    if (pickCBFunc == nullptr)
        path = pick->getPath();
    else if (!callPickCBOnlyIfSelectable || pick->getPath()->containsNode(this))
        path = pickCBFunc(pickCBData, pick);
    if (path != nullptr) path->ref();
    return path;
}

void SoSelection::handleEvent(SoHandleEventAction* action) {
    // The children first: a dragger among them may take the click.
    SoSeparator::handleEvent(action);

    const SoEvent* event = action->getEvent();
    const bool press = SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1);
    const bool release =
        SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1);
    if (!(release || (press && pickMatching))) return;

    SoPath* pickPath = pickPathOf(action);
    // A new press replaces the recorded one, and a press that misses this node leaves none. The
    // press is taken even if a child handled it, while a release is used only if still unhandled.
    if (press) {
        releasePressPath();
        mouseDownPickPath = copyFromThis(pickPath);
        if (mouseDownPickPath != nullptr) {
            mouseDownPickPath->ref();
            heldPathTaken();
            action->setHandled();
        }
    } else if (!action->isHandled()) {
        handleRelease(action, pickPath);
        releasePressPath();
    }
    if (pickPath != nullptr) pickPath->unref();
}

void SoSelection::releasePressPath() {
    if (mouseDownPickPath == nullptr) return;
    SoPath* path = mouseDownPickPath;
    mouseDownPickPath = nullptr;
    heldPathLeaving();
    path->unref();
}

void SoSelection::handleRelease(SoHandleEventAction* action, SoPath* pickPath) {
    const SbBool shift = action->getEvent()->wasShiftDown();
    if (pickPath == nullptr) {
        // With matching on, a press on an object followed by a release over nothing changes
        // nothing; a press and release both over nothing pass null to the policy.
        if (!pickMatching || mouseDownPickPath == nullptr) {
            invokeSelectionPolicy(nullptr, shift);
            action->setHandled();
        }
        return;
    }
    // The press missed this node, so a release on an object is not a click.
    if (pickMatching && mouseDownPickPath == nullptr) return;
    SoPath* part = copyFromThis(pickPath);
    if (part == nullptr) return;
    part->ref();
    if (!pickMatching || *mouseDownPickPath == *part) {
        // A path that ends at this node hit nothing selectable: the policy gets null and the event
        // is not marked handled.
        if (part->getLength() == 1) {
            invokeSelectionPolicy(nullptr, shift);
        } else {
            invokeSelectionPolicy(part, shift);
            action->setHandled();
        }
    }
    part->unref();
}

// ---- callbacks -----------------------------------------------------------------------

void SoSelection::add(SoCallbackList*& list, void* f, void* userData) {
    if (list == nullptr) list = new SoCallbackList;
    list->addCallback(reinterpret_cast<SoCallbackListCB*>(f), userData);
}

void SoSelection::remove(SoCallbackList* list, void* f, void* userData) {
    if (list != nullptr) list->removeCallback(reinterpret_cast<SoCallbackListCB*>(f), userData);
}

#define SO_SELECTION_CALLBACKS(Name, list, Type)                        \
    void SoSelection::add##Name##Callback(Type* f, void* userData) {    \
        add(list, reinterpret_cast<void*>(f), userData);                \
    }                                                                   \
    void SoSelection::remove##Name##Callback(Type* f, void* userData) { \
        remove(list, reinterpret_cast<void*>(f), userData);             \
    }

SO_SELECTION_CALLBACKS(Selection, selCBList, SoSelectionPathCB)
SO_SELECTION_CALLBACKS(Deselection, deselCBList, SoSelectionPathCB)
SO_SELECTION_CALLBACKS(Start, startCBList, SoSelectionClassCB)
SO_SELECTION_CALLBACKS(Finish, finishCBList, SoSelectionClassCB)
SO_SELECTION_CALLBACKS(Change, changeCBList, SoSelectionClassCB)

void SoSelection::setPickFilterCallback(SoSelectionPickCB* f, void* userData,
                                        SbBool callOnlyIfSelectable) {
    // One filter is held at a time, and a null function restores the plain picked path.
    pickCBFunc = f;
    pickCBData = userData;
    callPickCBOnlyIfSelectable = callOnlyIfSelectable;
}
