/*
 * Implements undoable commands that change a path's point and segment selection, handle
 * visibility, parts feedback and facet count, plus a pair that brackets an edit. The commands find
 * their path through findPath when they run instead of holding a pointer to it, and answer Failed
 * if it is not found. Where undo needs more than the request, doExecute records it, such as
 * resolved indices, the old selection or the old count, so those undos rely on an earlier execute.
 * Select and deselect share one apply method, with a stored flag giving the direction.
 */
#include <path/KxPathAsset.h>
#include <path/KxPathSelectCmds.h>

#include <new>

// ---- select and deselect point ----------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathSelectPointCmd)
KX_PATH_CMD_SOURCE(KxPathDeselectPointCmd)

KxPathSelectPointCmd::KxPathSelectPointCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathSelectPointCmd(name, meta, 14, true) {}

// selects is the direction of doExecute; the deselect command passes false here and inherits the
// rest.
KxPathSelectPointCmd::KxPathSelectPointCmd(const QbString& name, KxMetaMgr* meta,
                                           unsigned int nameId, bool select)
    : KxPathCmd(name, meta, nameId, 0), selects(select) {}

// index is not copied, so a copy does not take over the position resolved by the original.
KxPathSelectPointCmd::KxPathSelectPointCmd(const KxPathSelectPointCmd& other)
    : KxPathCmd(other), point(other.point), selects(other.selects) {}

KxPathDeselectPointCmd::KxPathDeselectPointCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathSelectPointCmd(name, meta, 15, false) {}

// A refused index is a failure, not a done step: nothing changed.
QbCmd::Result KxPathSelectPointCmd::apply(bool select) {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    // The index is looked up on the first run and kept, so undo and redo act on the same position
    // without a new search.
    if (index == kUnresolved) index = static_cast<uint32_t>(path->getPointIndex(point));
    const int at = static_cast<int>(index);
    const bool done = select ? path->selectPoint(at) : path->deselectPoint(at);
    if (!done) return Failed;
    updateDraggerSizes();
    // The result depends on whether this run goes the command's own way. For a deselect command
    // selects is false: doExecute calls apply(false), which matches and gives Executed, while
    // doUnexecute calls apply(true) and gives Unexecuted.
    return select == selects ? Executed : Unexecuted;
}

QbCmd::Result KxPathSelectPointCmd::doExecute() { return apply(selects); }
QbCmd::Result KxPathSelectPointCmd::doUnexecute() { return apply(!selects); }
QbCmd::Result KxPathDeselectPointCmd::doExecute() { return KxPathSelectPointCmd::doExecute(); }
QbCmd::Result KxPathDeselectPointCmd::doUnexecute() { return KxPathSelectPointCmd::doUnexecute(); }

// ---- select and deselect segment --------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathSelectSegmentCmd)
KX_PATH_CMD_SOURCE(KxPathDeselectSegmentCmd)

KxPathSelectSegmentCmd::KxPathSelectSegmentCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathSelectSegmentCmd(name, meta, 30, true) {}

KxPathSelectSegmentCmd::KxPathSelectSegmentCmd(const QbString& name, KxMetaMgr* meta,
                                               unsigned int nameId, bool select)
    : KxPathCmd(name, meta, nameId, 0), selects(select) {}

KxPathSelectSegmentCmd::KxPathSelectSegmentCmd(const KxPathSelectSegmentCmd& other)
    : KxPathCmd(other), first(other.first), second(other.second), selects(other.selects) {}

KxPathDeselectSegmentCmd::KxPathDeselectSegmentCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathSelectSegmentCmd(name, meta, 25, false) {}

// refuse decides whether a false answer from the path counts as a failure. doExecute passes true;
// doUnexecute passes false, so undo reports Unexecuted even if the path did not take the change.
QbCmd::Result KxPathSelectSegmentCmd::apply(bool select, bool refuse) {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    // Both indices are resolved together, so testing the first is enough.
    if (firstIndex == kUnresolved) {
        firstIndex = static_cast<uint32_t>(path->getPointIndex(first));
        secondIndex = static_cast<uint32_t>(path->getPointIndex(second));
    }
    const int a = static_cast<int>(firstIndex), b = static_cast<int>(secondIndex);
    const bool done = select ? path->selectSegment(a, b) : path->deselectSegment(a, b);
    if (!done && refuse) return Failed;
    updateDraggerSizes();
    return select == selects ? Executed : Unexecuted;
}

QbCmd::Result KxPathSelectSegmentCmd::doExecute() { return apply(selects, true); }
QbCmd::Result KxPathSelectSegmentCmd::doUnexecute() { return apply(!selects, false); }
QbCmd::Result KxPathDeselectSegmentCmd::doExecute() { return KxPathSelectSegmentCmd::doExecute(); }
QbCmd::Result KxPathDeselectSegmentCmd::doUnexecute() {
    return KxPathSelectSegmentCmd::doUnexecute();
}

// ---- deselect all -------------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathDeselectAllCmd)

KxPathDeselectAllCmd::KxPathDeselectAllCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 15, 0) {}

KxPathDeselectAllCmd::KxPathDeselectAllCmd(const KxPathDeselectAllCmd& other) : KxPathCmd(other) {}

QbCmd::Result KxPathDeselectAllCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    // Redo runs this method again, so the lists are emptied first; otherwise a second set would be
    // appended to the old one.
    selectedPoints.clear();
    selectedSegments.clear();
    // Both lists must be filled before deselectAllParts, since they are read from the selection it
    // clears.
    for (int i = 0; i < path->getNumPoints(); ++i)
        if (path->getPoint(i)->isSelected()) selectedPoints.push_back(path->getPoint(i));
    for (const KxPathAsset::KxPathSegment& s : path->getSelectedSegments())
        selectedSegments.emplace_back(s.start, s.end);
    path->deselectAllParts();
    updateDraggerSizes();
    return Executed;
}

// The segments come back too, so undo restores the whole sub-selection.
QbCmd::Result KxPathDeselectAllCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    // Adds the saved parts to whatever is selected now; nothing is cleared first.
    for (KxPathPoint* p : selectedPoints) path->selectPoint(p);
    for (const auto& [a, b] : selectedSegments) path->selectSegment(a, b);
    updateDraggerSizes();
    return Unexecuted;
}

// ---- edit bracket -------------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathStartEditCmd)
KX_PATH_CMD_SOURCE(KxPathEndEditCmd)

KxPathStartEditCmd::KxPathStartEditCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 26, 0) {}

KxPathEndEditCmd::KxPathEndEditCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 27, 0) {}

// Going forward there is nothing to do yet, because the edits are still to come.
QbCmd::Result KxPathStartEditCmd::doExecute() { return Executed; }

// Undo runs in reverse, so this comes after the edits inside the bracket have been taken back, and
// the path is reparametrised once from the restored points.
QbCmd::Result KxPathStartEditCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    path->reparamPath();
    updateDraggerSizes();
    return Unexecuted;
}

// Runs after the edits inside the bracket, so one reparametrisation covers them together.
QbCmd::Result KxPathEndEditCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    path->reparamPath();
    updateDraggerSizes();
    return Executed;
}

// The rebuild is left to the start command's undo, which comes later; here the edits inside the
// bracket have not been taken back yet.
QbCmd::Result KxPathEndEditCmd::doUnexecute() { return Unexecuted; }

// ---- show handles -------------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathPointShowHandlesCmd)

KxPathPointShowHandlesCmd::KxPathPointShowHandlesCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 29, 0) {}

// The request is copied, but not the resolved index or the four flags that record what a run
// changed.
KxPathPointShowHandlesCmd::KxPathPointShowHandlesCmd(const KxPathPointShowHandlesCmd& other)
    : KxPathCmd(other),
      point(other.point),
      leftValue(other.leftValue),
      rightValue(other.rightValue),
      leftRequested(other.leftRequested),
      rightRequested(other.rightRequested) {}

QbCmd::Result KxPathPointShowHandlesCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    if (index == kUnresolved) index = static_cast<uint32_t>(path->getPointIndex(point));
    KxPathPoint* p = path->getPoint(static_cast<int>(index));
    if (p == nullptr) return Failed;
    // Cleared on each run so that a redo records its own changes and not those of an earlier run.
    leftShown = leftHidden = rightShown = rightHidden = false;
    if (leftRequested) {
        const bool visible = p->hasVisibleLeftHandle();
        // The second argument picks the side, 1 for left and 2 for right. visible is read once
        // before both tests, so at most one of them acts, and a handle already in the wanted state
        // sets no flag.
        if (leftValue && !visible) path->showHandle(p, 1, true), leftShown = true;
        if (!leftValue && visible) path->showHandle(p, 1, false), leftHidden = true;
    }
    if (rightRequested) {
        const bool visible = p->hasVisibleRightHandle();
        if (rightValue && !visible) path->showHandle(p, 2, true), rightShown = true;
        if (!rightValue && visible) path->showHandle(p, 2, false), rightHidden = true;
    }
    return Executed;
}

// Reverses just the flagged changes, at the index found by doExecute; it does not resolve the
// point itself.
QbCmd::Result KxPathPointShowHandlesCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    KxPathPoint* p = path != nullptr ? path->getPoint(static_cast<int>(index)) : nullptr;
    if (p == nullptr) return Failed;
    if (leftShown) path->showHandle(p, 1, false);
    if (leftHidden) path->showHandle(p, 1, true);
    if (rightShown) path->showHandle(p, 2, false);
    if (rightHidden) path->showHandle(p, 2, true);
    return Unexecuted;
}

// ---- parts feedback ---------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathShowFeedbackCmd)

KxPathShowFeedbackCmd::KxPathShowFeedbackCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 18, 0) {}

QbCmd::Result KxPathShowFeedbackCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    path->showPartsFeedback(showing != 0);
    return Executed;
}

// Undo sends the opposite of showing; no earlier state is saved.
QbCmd::Result KxPathShowFeedbackCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    path->showPartsFeedback(showing == 0);
    return Unexecuted;
}

// ---- resolution ---------------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathSetResCmd)

KxPathSetResCmd::KxPathSetResCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 31, 32) {}

KxPathSetResCmd::KxPathSetResCmd(const KxPathSetResCmd& other)
    : KxPathCmd(other), numFacets(other.numFacets) {}

QbCmd::Result KxPathSetResCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    // Must be read before setNumFacets overwrites it. Going from 5 facets to 12, saved is 5 and
    // undo sets 5 again.
    saved = path->getNumFacets();
    path->setNumFacets(static_cast<int>(numFacets));
    refreshProperties(path);
    return Executed;
}

QbCmd::Result KxPathSetResCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    path->setNumFacets(saved);
    refreshProperties(path);
    return Unexecuted;
}
