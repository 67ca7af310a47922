#include <path/KxPathAsset.h>
#include <path/KxPathEditCmds.h>
#include <scenecore/SoSFVec3f.h>

#include <algorithm>
#include <new>

namespace {

std::unique_ptr<KxPathPoint> copyOf(const std::unique_ptr<KxPathPoint>& p) {
    return p != nullptr ? std::make_unique<KxPathPoint>(*p) : nullptr;
}

// The template setters that add and append point share.
void placeTemplate(std::unique_ptr<KxPathPoint>& slot, const SbVec3f& position) {
    if (slot == nullptr)
        slot = std::make_unique<KxPathPoint>(position);
    else
        slot->setPoint(position);
}

void copyIntoTemplate(std::unique_ptr<KxPathPoint>& slot, const KxPathPoint* point) {
    if (point == nullptr) return;
    if (slot == nullptr) {
        slot = std::make_unique<KxPathPoint>(*point);
        return;
    }
    slot->setPoint(point->getPoint());
    if (point->hasLeftHandle()) slot->setLeftHandle(point->getLeftHandle());
    if (point->hasRightHandle()) slot->setRightHandle(point->getRightHandle());
}

// After a change of the point list: the curve only when points remain.
void rebuildIfAny(KxPathAsset* path) {
    if (path->getNumPoints() == 0) return;
    path->updatePath();
    path->reparamPath();
}

void shiftHandles(KxPathPoint* p, const SbVec3f& delta) {
    if (p->hasLeftHandle()) p->setLeftHandle(p->getLeftHandle() + delta);
    if (p->hasRightHandle()) p->setRightHandle(p->getRightHandle() + delta);
}

}  // namespace

// ---- add point ------------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathAddPointCmd)

KxPathAddPointCmd::KxPathAddPointCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 21, 0) {}

KxPathAddPointCmd::KxPathAddPointCmd(const KxPathAddPointCmd& other)
    : KxPathCmd(other),
      pointTemplate(copyOf(other.pointTemplate)),
      index(other.indexGiven ? other.index : kUnresolved),
      indexGiven(other.indexGiven) {}

KxPathAddPointCmd::~KxPathAddPointCmd() {
    if (!insertedInPath) delete inserted;
}

void KxPathAddPointCmd::setPoint(const SbVec3f& position) {
    placeTemplate(pointTemplate, position);
}

void KxPathAddPointCmd::setPoint(const SbVec3f& position, const SbVec3f& left,
                                 const SbVec3f& right) {
    placeTemplate(pointTemplate, position);
    pointTemplate->setLeftHandle(left);
    pointTemplate->setRightHandle(right);
}

void KxPathAddPointCmd::setPoint(const KxPathPoint* point) {
    copyIntoTemplate(pointTemplate, point);
}

void KxPathAddPointCmd::setLeftHandle(const SbVec3f& handle) {
    if (pointTemplate != nullptr) pointTemplate->setLeftHandle(handle);
}

void KxPathAddPointCmd::setRightHandle(const SbVec3f& handle) {
    if (pointTemplate != nullptr) pointTemplate->setRightHandle(handle);
}

void KxPathAddPointCmd::setIndex(unsigned long at) {
    index = static_cast<uint32_t>(at);
    indexGiven = true;
}

QbCmd::Result KxPathAddPointCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr || (inserted == nullptr && pointTemplate == nullptr)) return Failed;
    if (!indexGiven) index = static_cast<uint32_t>(path->getNumPoints());
    if (index > static_cast<uint32_t>(path->getNumPoints())) return Failed;
    if (inserted == nullptr) inserted = new KxPathPoint(*pointTemplate);
    path->insertPoint(inserted, static_cast<int>(index));
    insertedInPath = true;
    path->updatePath();
    path->reparamPath();
    refreshProperties(path);
    updateDraggerSizes();
    return Executed;
}

QbCmd::Result KxPathAddPointCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    path->removePoint(static_cast<int>(index));
    insertedInPath = false;
    rebuildIfAny(path);
    refreshProperties(path);
    updateDraggerSizes();
    return Unexecuted;
}

// ---- append point ---------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathAppendPointCmd)

KxPathAppendPointCmd::KxPathAppendPointCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 12, 13) {}

KxPathAppendPointCmd::KxPathAppendPointCmd(const KxPathAppendPointCmd& other)
    : KxPathCmd(other), pointTemplate(copyOf(other.pointTemplate)) {}

KxPathAppendPointCmd::~KxPathAppendPointCmd() {
    if (!appendedInPath) delete appended;
}

void KxPathAppendPointCmd::setPoint(const SbVec3f& position) {
    placeTemplate(pointTemplate, position);
}

void KxPathAppendPointCmd::setPoint(const SbVec3f& position, const SbVec3f& left,
                                    const SbVec3f& right) {
    placeTemplate(pointTemplate, position);
    pointTemplate->setLeftHandle(left);
    pointTemplate->setRightHandle(right);
}

void KxPathAppendPointCmd::setPoint(const KxPathPoint* point) {
    copyIntoTemplate(pointTemplate, point);
}

void KxPathAppendPointCmd::setLeftHandle(const SbVec3f& handle) {
    if (pointTemplate != nullptr) pointTemplate->setLeftHandle(handle);
}

void KxPathAppendPointCmd::setRightHandle(const SbVec3f& handle) {
    if (pointTemplate != nullptr) pointTemplate->setRightHandle(handle);
}

QbCmd::Result KxPathAppendPointCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr || (appended == nullptr && pointTemplate == nullptr)) return Failed;
    if (appended == nullptr) appended = new KxPathPoint(*pointTemplate);
    path->appendPoint(appended);
    appendedInPath = true;
    index = static_cast<uint32_t>(path->getPointIndex(appended));
    path->updatePath();
    path->reparamPath();
    refreshProperties(path);
    updateDraggerSizes();
    transformChanged(path);
    return Executed;
}

QbCmd::Result KxPathAppendPointCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    path->removePoint(static_cast<int>(index));
    appendedInPath = false;
    rebuildIfAny(path);
    refreshProperties(path);
    updateDraggerSizes();
    transformChanged(path);
    return Unexecuted;
}

// ---- insert point ---------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathInsertPointCmd)

KxPathInsertPointCmd::KxPathInsertPointCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 10, 11) {}

KxPathInsertPointCmd::KxPathInsertPointCmd(const KxPathInsertPointCmd& other)
    : KxPathCmd(other), where(other.where) {}

QbCmd::Result KxPathInsertPointCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    KxPathPoint* added = path->subdivideAtPoint(where, oldRight, oldLeft);
    if (added == nullptr) return Failed;
    index = static_cast<uint32_t>(path->getPointIndex(added));
    path->updatePath();
    path->reparamPath();
    refreshProperties(path);
    return Executed;
}

QbCmd::Result KxPathInsertPointCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    const int at = static_cast<int>(index);
    const int n = path->getNumPoints();
    KxPathPoint* before = path->getPoint(at - 1);
    KxPathPoint* after = at + 1 < n ? path->getPoint(at + 1) : path->getPoint(0);
    if (before != nullptr && before->hasRightHandle()) before->setRightHandle(oldRight);
    if (after != nullptr && after->hasLeftHandle()) after->setLeftHandle(oldLeft);
    path->deletePoint(at);
    path->updatePath();
    path->reparamPath();
    refreshProperties(path);
    return Unexecuted;
}

// ---- delete points --------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathDeletePointsCmd)

KxPathDeletePointsCmd::KxPathDeletePointsCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 8, 9) {}

KxPathDeletePointsCmd::KxPathDeletePointsCmd(const KxPathDeletePointsCmd& other)
    : KxPathCmd(other), start(other.start), numPoints(other.numPoints) {}

KxPathDeletePointsCmd::~KxPathDeletePointsCmd() {
    for (KxPathPoint* p : removed) delete p;
}

QbCmd::Result KxPathDeletePointsCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    const uint64_t end = static_cast<uint64_t>(start) + numPoints;
    if (end > static_cast<uint64_t>(path->getNumPoints())) return Failed;
    // The points take their selection with them; remember it for undo.
    wasSelected.clear();
    segmentsWere.clear();
    auto inRun = [&](const KxPathPoint* p) {
        const int i = path->getPointIndex(p);
        return i >= static_cast<int>(start) && static_cast<uint64_t>(i) < end;
    };
    for (uint32_t i = start; i < end; ++i)
        if (path->getPoint(static_cast<int>(i))->isSelected())
            wasSelected.push_back(path->getPoint(static_cast<int>(i)));
    for (const KxPathAsset::KxPathSegment& s : path->getSelectedSegments())
        if (inRun(s.start) || inRun(s.end)) segmentsWere.emplace_back(s.start, s.end);
    for (uint32_t i = 0; i < numPoints; ++i) {
        removed.push_back(path->getPoint(static_cast<int>(start)));
        path->removePoint(static_cast<int>(start));
    }
    rebuildIfAny(path);
    refreshProperties(path);
    updateDraggerSizes();
    transformChanged(path);
    return Executed;
}

QbCmd::Result KxPathDeletePointsCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    for (size_t i = 0; i < removed.size(); ++i)
        path->insertPoint(removed[i], static_cast<int>(start + i));
    removed.clear();
    path->updatePath();
    path->reparamPath();
    for (KxPathPoint* p : wasSelected) path->selectPoint(p);
    for (const auto& [a, b] : segmentsWere) path->selectSegment(a, b);
    refreshProperties(path);
    updateDraggerSizes();
    transformChanged(path);
    return Unexecuted;
}

// ---- one point -----------------------------------------------------------------

KxPathPoint* KxPathPointCmd::resolvePoint(KxPathAsset* path) {
    if (index == kUnresolved) index = static_cast<uint32_t>(path->getPointIndex(point));
    return path->getPoint(static_cast<int>(index));
}

KxPathPoint* KxPathPointCmd::pointAt(KxPathAsset* path) const {
    return path != nullptr ? path->getPoint(static_cast<int>(index)) : nullptr;
}

void KxPathPointCmd::handlesChanged(KxPathAsset* path) const {
    path->updatePath();
    path->reparamPath();
    updateDraggerSizes();
}

// ---- move point -----------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathPointMoveCmd)

KxPathPointMoveCmd::KxPathPointMoveCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathPointCmd(name, meta, 28, 0) {}

KxPathPointMoveCmd::KxPathPointMoveCmd(const KxPathPointMoveCmd& other)
    : KxPathPointCmd(other), newPosition(other.newPosition) {}

QbCmd::Result KxPathPointMoveCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    KxPathPoint* p = resolvePoint(path);
    if (p == nullptr) return Failed;
    oldPosition = p->getPoint();
    p->setPoint(newPosition);
    shiftHandles(p, newPosition - oldPosition);
    path->updatePathPoint(p);
    updateDraggerSizes();
    return Executed;
}

QbCmd::Result KxPathPointMoveCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    KxPathPoint* p = pointAt(path);
    if (p == nullptr) return Failed;
    const SbVec3f now = p->getPoint();
    p->setPoint(oldPosition);
    shiftHandles(p, oldPosition - now);
    path->updatePathPoint(p);
    updateDraggerSizes();
    return Unexecuted;
}

// ---- add handles ----------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathPointAddHandlesCmd)

KxPathPointAddHandlesCmd::KxPathPointAddHandlesCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathPointCmd(name, meta, 22, 0) {}

KxPathPointAddHandlesCmd::KxPathPointAddHandlesCmd(const KxPathPointAddHandlesCmd& other)
    : KxPathPointCmd(other),
      addLeft(other.addLeft),
      addRight(other.addRight),
      left(other.left),
      right(other.right) {}

QbCmd::Result KxPathPointAddHandlesCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    const bool firstRun = !isResolved();
    KxPathPoint* p = resolvePoint(path);
    if (p == nullptr) return Failed;
    if (firstRun) {
        leftOffset = left - p->getPoint();
        rightOffset = right - p->getPoint();
    }
    bool changed = false;
    leftMissing = !p->hasLeftHandle();
    if (addLeft && leftMissing) {
        p->setLeftHandle(p->getPoint() + leftOffset);
        if (p->isSelected()) p->showLeftHandle();
        changed = true;
    }
    rightMissing = !p->hasRightHandle();
    if (addRight && rightMissing) {
        p->setRightHandle(p->getPoint() + rightOffset);
        if (p->isSelected()) p->showRightHandle();
        changed = true;
    }
    if (changed) handlesChanged(path);
    return Executed;
}

QbCmd::Result KxPathPointAddHandlesCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    KxPathPoint* p = pointAt(path);
    if (p == nullptr) return Failed;
    bool changed = false;
    if (addLeft && leftMissing) p->deleteLeftHandle(), changed = true;
    if (addRight && rightMissing) p->deleteRightHandle(), changed = true;
    if (changed) handlesChanged(path);
    return Unexecuted;
}

// ---- delete handles -------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathPointDeleteHandlesCmd)

KxPathPointDeleteHandlesCmd::KxPathPointDeleteHandlesCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathPointCmd(name, meta, 20, 0) {}

KxPathPointDeleteHandlesCmd::KxPathPointDeleteHandlesCmd(const KxPathPointDeleteHandlesCmd& other)
    : KxPathPointCmd(other), removeLeft(other.removeLeft), removeRight(other.removeRight) {}

QbCmd::Result KxPathPointDeleteHandlesCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    KxPathPoint* p = resolvePoint(path);
    if (p == nullptr) return Failed;
    bool changed = false;
    hadLeft = p->hasLeftHandle();
    if (removeLeft && hadLeft) {
        oldLeft = p->getLeftHandle();
        p->deleteLeftHandle();
        changed = true;
    }
    hadRight = p->hasRightHandle();
    if (removeRight && hadRight) {
        oldRight = p->getRightHandle();
        p->deleteRightHandle();
        changed = true;
    }
    if (changed) handlesChanged(path);
    return Executed;
}

QbCmd::Result KxPathPointDeleteHandlesCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    KxPathPoint* p = pointAt(path);
    if (p == nullptr) return Failed;
    bool changed = false;
    if (removeLeft && hadLeft) p->setLeftHandle(oldLeft), changed = true;
    if (removeRight && hadRight) p->setRightHandle(oldRight), changed = true;
    if (changed) handlesChanged(path);
    return Unexecuted;
}

// ---- update handles -------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathPointUpdateHandlesCmd)

KxPathPointUpdateHandlesCmd::KxPathPointUpdateHandlesCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathPointCmd(name, meta, 23, 0) {}

KxPathPointUpdateHandlesCmd::KxPathPointUpdateHandlesCmd(const KxPathPointUpdateHandlesCmd& other)
    : KxPathPointCmd(other),
      setLeft(other.setLeft),
      setRight(other.setRight),
      intermediate(other.intermediate),
      left(other.left),
      right(other.right) {}

QbCmd::Result KxPathPointUpdateHandlesCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    const bool firstRun = !isResolved();
    KxPathPoint* p = resolvePoint(path);
    if (p == nullptr) return Failed;
    if (firstRun) {
        newLeftOffset = left - p->getPoint();
        newRightOffset = right - p->getPoint();
    }
    if (setLeft) {
        oldLeftOffset = p->getLeftHandle() - p->getPoint();
        p->setLeftHandle(p->getPoint() + newLeftOffset);
    }
    if (setRight) {
        oldRightOffset = p->getRightHandle() - p->getPoint();
        p->setRightHandle(p->getPoint() + newRightOffset);
    }
    path->updatePathPoint(p);
    if (!intermediate) path->reparamPath();
    updateDraggerSizes();
    return Executed;
}

QbCmd::Result KxPathPointUpdateHandlesCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    KxPathPoint* p = pointAt(path);
    if (p == nullptr) return Failed;
    if (setLeft) p->setLeftHandle(p->getPoint() + oldLeftOffset);
    if (setRight) p->setRightHandle(p->getPoint() + oldRightOffset);
    path->updatePathPoint(p);
    updateDraggerSizes();
    return Unexecuted;
}

// ---- scale points ---------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathScalePointsCmd)

KxPathScalePointsCmd::KxPathScalePointsCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 33, 0) {}

QbCmd::Result KxPathScalePointsCmd::scaleBy(const SbVec3f& factor, bool multiply) {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    const SbVec3f f = multiply ? factor : SbVec3f(1 / factor[0], 1 / factor[1], 1 / factor[2]);
    path->scaleGeometry(f);
    if (auto* scale =
            dynamic_cast<SoSFVec3f*>(path->getPropertyTable().getField(QbString("scale")))) {
        const SbVec3f s = scale->getValue();
        scale->setValue(SbVec3f(s[0] * f[0], s[1] * f[1], s[2] * f[2]));
    }
    updateDraggerSizes();
    return multiply ? Executed : Unexecuted;
}

QbCmd::Result KxPathScalePointsCmd::doExecute() {
    // Undo divides by the factor, so a zero component cannot be taken back.
    if (scaleFactor[0] == 0 || scaleFactor[1] == 0 || scaleFactor[2] == 0) return Failed;
    return scaleBy(scaleFactor, true);
}

QbCmd::Result KxPathScalePointsCmd::doUnexecute() { return scaleBy(scaleFactor, false); }

// ---- close path -----------------------------------------------------------------

KX_PATH_CMD_SOURCE(KxPathClosePathCmd)

KxPathClosePathCmd::KxPathClosePathCmd(const QbString& name, KxMetaMgr* meta)
    : KxPathCmd(name, meta, 4, 7) {}

KxPathClosePathCmd::KxPathClosePathCmd(const KxPathClosePathCmd& other)
    : KxPathCmd(other), requested(other.requested) {}

QbCmd::Result KxPathClosePathCmd::doExecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    found = path->isClosed() ? 1 : 0;
    if (found == (requested != 0 ? 1 : 0)) return Executed;
    path->closePath(requested != 0);
    path->updatePath();
    path->reparamPath();
    refreshProperties(path);
    updateDraggerSizes();
    return Executed;
}

QbCmd::Result KxPathClosePathCmd::doUnexecute() {
    KxPathAsset* path = findPath();
    if (path == nullptr) return Failed;
    if ((path->isClosed() ? 1 : 0) == found) return Unexecuted;
    path->closePath(found != 0);
    path->updatePath();
    path->reparamPath();
    refreshProperties(path);
    updateDraggerSizes();
    return Unexecuted;
}
