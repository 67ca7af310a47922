/*
 * Keeps a path as an ordered list of points with Bezier handles, tracks which points and segments
 * are selected, and moves the points to and from the node's fields. The list is the working copy:
 * edits go there, then updatePath rewrites the stored and drawn fields and reparamPath rebuilds
 * the arc-length tables, so a change of shape needs both. Selecting changes the points and the
 * feedback node together, with a count on each handle of the reasons to show it. Loading runs the
 * other way: reconnect rebuilds the list from the stored fields.
 */
#include <assetkit/KxAssetFrame.h>
#include <framework/KxApp.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMotionMgrServices.h>
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>
#include <path/KxPathPropPage.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>

namespace {

ZvProtoDef* pathDefinition = nullptr;
const KxAssetFrame::ProtoDefRelease pathDefinitionRelease(pathDefinition);

constexpr unsigned long kPathMissingProtoMessage = 19;
constexpr unsigned long kPathDefaultNameString = 24;
// A facet count read from a file is kept to what can be drawn.
constexpr int kMaxFacets = 1000;

}  // namespace

KX_ELEMENT_SOURCE(KxPathAsset, KxAsset, &KxPathAsset::createInstance);

const char* const KxPathAsset::mygImplFile = "pathProto.wrl";
const char* const KxPathAsset::mygProtoName = "Path";

KxPathAsset::KxPathAsset(KxMetaMgr* mgr) : KxAsset(mgr) {
    if (!KxAssetFrame::requireProtoDef(pathDefinition, QbString(mygImplFile),
                                       QbString(mygProtoName), getDllName(),
                                       kPathMissingProtoMessage))
        return;
    // Reached only with a proto definition. Without one the asset has no feedback node, so later
    // methods test feedback before using it.
    feedback = new KxPathFeedback;
    feedback->ref();
    feedback->setAsset(this);
    setPickableParts(true);
}

KxPathPropPage* KxPathAsset::mygInspProp = nullptr;

KxPathAsset::~KxPathAsset() {
    delete propPage;
    for (KxPathPoint* p : points) delete p;
    points.clear();
    selectedSegments.clear();
    if (feedback != nullptr) {
        if (ZvTransform* scale = getScaleTransform(); scale != nullptr) {
            // showPartsFeedback puts the node under the scale transform when parts are first
            // shown, so a path whose parts were never shown has nothing to remove here.
            const int at = scale->findChild(feedback);
            if (at >= 0) scale->removeChild(at);
        }
        feedback->unref();
    }
}

KxElement* KxPathAsset::createInstance(KxMetaMgr* mgr) { return new KxPathAsset(mgr); }

void KxPathAsset::loadProtoDef() {
    KxAssetFrame::loadProtoDef(pathDefinition, QbString(mygImplFile), QbString(mygProtoName));
}

void KxPathAsset::releaseProtoDef() {
    if (pathDefinition != nullptr) pathDefinition->unref();
    pathDefinition = nullptr;
}

ZvProtoDef* KxPathAsset::getProtoDef() const { return pathDefinition; }

QbString KxPathAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kPathDefaultNameString);
}

void KxPathAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(propPage, getDllName(), meta, sheet, this);
}

// This page is static and shared by the paths, unlike propPage above, which the destructor deletes
// with its asset.
void KxPathAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(mygInspProp, getDllName(), meta, sheet, this);
}

void KxPathAsset::genVrml() {
    KxAsset::genVrml();
    updateCapabilities();
}

// ---- point list -------------------------------------------------------------

KxPathPoint* KxPathAsset::getPoint(int index) const {
    if (index < 0 || index >= getNumPoints()) return nullptr;
    return points[static_cast<size_t>(index)];
}

// Returns the number of points, not -1, when the point is null or not in the list, so callers
// compare the result with getNumPoints().
int KxPathAsset::getPointIndex(const KxPathPoint* point) const {
    return static_cast<int>(std::find(points.begin(), points.end(), point) - points.begin());
}

KxPathPoint* KxPathAsset::appendPoint(const SbVec3f& position) {
    return appendPoint(new KxPathPoint(position));
}

KxPathPoint* KxPathAsset::appendPoint(const SbVec3f& position, const SbVec3f& left,
                                      const SbVec3f& right) {
    auto* p = new KxPathPoint(position);
    p->setLeftHandle(left);
    p->setRightHandle(right);
    return appendPoint(p);
}

// Takes ownership: removePoint gives a point back, while deletePoint and the destructor delete it.
// Neither the drawn line nor the arc-length tables change until updatePath and reparamPath run.
KxPathPoint* KxPathAsset::appendPoint(KxPathPoint* point) {
    if (point == nullptr) return nullptr;
    points.push_back(point);
    if (feedback != nullptr) feedback->addPoint(point);
    return point;
}

void KxPathAsset::insertPoint(KxPathPoint* point, int index) {
    if (point == nullptr) return;
    // An index outside the list is moved to the nearest end: in a path of 3 points, -2 becomes 0
    // and 9 becomes 3, which appends.
    index = std::clamp(index, 0, getNumPoints());
    points.insert(points.begin() + index, point);
    if (feedback != nullptr) feedback->addPoint(point);
}

void KxPathAsset::deselectAt(KxPathPoint* point) {
    // Goes backwards because deselectSegment erases from this same list; a forward loop would skip
    // the entry that slides into the gap.
    for (size_t i = selectedSegments.size(); i-- > 0;) {
        const KxPathSegment s = selectedSegments[i];
        if (s.start == point || s.end == point) deselectSegment(s.start, s.end);
    }
    deselectPoint(point);
}

KxPathPoint* KxPathAsset::removePoint(int index) {
    KxPathPoint* p = getPoint(index);
    if (p == nullptr) return nullptr;
    // Must come before the erase: deselecting finds the point and its neighbours by index to take
    // back the handles they were showing.
    deselectAt(p);
    if (feedback != nullptr) feedback->removePoint(p);
    points.erase(points.begin() + index);
    return p;
}

void KxPathAsset::deletePoint(int index) { delete removePoint(index); }

void KxPathAsset::deletePoint(KxPathPoint* point) {
    const int index = getPointIndex(point);
    if (index < getNumPoints()) deletePoint(index);
}

void KxPathAsset::closePath(bool closed) {
    if (auto* f = field<SoSFBool>("closed")) f->setValue(closed);
}

bool KxPathAsset::isClosed() const {
    auto* f = field<SoSFBool>("closed");
    return f != nullptr && f->getValue();
}

void KxPathAsset::setColor(const SbColor& color) {
    if (auto* f = field<SoSFColor>("color")) f->setValue(color);
}

SbColor KxPathAsset::getColor() const {
    auto* f = field<SoSFColor>("color");
    return f != nullptr ? f->getValue() : SbColor(0, 0, 0);
}

void KxPathAsset::setNumFacets(int n) {
    // The value is stored as given, and getNumFacets limits it on reading. The arc-length tables
    // stay valid because they are computed from the control points, not from the drawn pieces.
    if (auto* f = field<SoSFInt32>("numFacets")) f->setValue(n);
    updatePath();
}

int KxPathAsset::getNumFacets() const {
    auto* f = field<SoSFInt32>("numFacets");
    // A stored 0 reads as 1 and 5000 as 1000. The lower limit also keeps tessellateSegment from
    // dividing by zero.
    return f != nullptr ? std::clamp(static_cast<int>(f->getValue()), 1, kMaxFacets) : 1;
}

// ---- selection --------------------------------------------------------------

void KxPathAsset::extendByHandle(const SbVec3f& h, bool& shown) {
    // Growing the box is enough while handles appear; hiding one can shrink it, so the deselect
    // methods recompute it. The flag lets a caller push the box once after several handles.
    bbox.extendBy(h);
    shown = true;
}

void KxPathAsset::pushBbox() {
    if (feedback == nullptr) return;
    if (bbox.isEmpty())
        feedback->updateBbox(SbVec3f(0, 0, 0), SbVec3f(0, 0, 0));
    else
        feedback->updateBbox(bbox.getMin(), bbox.getMax());
}

// Shows the point's own handles and handles facing it on neighbouring points. They are counted,
// not switched: if point 2 has a left handle and points 1 and 2 are selected, its count is 2, and
// deselecting 1 leaves it at 1, still visible. Returns false only for a point that is not in the
// path.
bool KxPathAsset::selectPoint(KxPathPoint* point) {
    const int index = getPointIndex(point);
    if (point == nullptr || index >= getNumPoints()) return false;
    // A second count for the same selection would never be taken back, because deselectPoint
    // lowers it once.
    if (point->isSelected()) return true;
    point->select();
    ++numSelectedPoints;
    if (feedback != nullptr) feedback->selectPoint(point);
    bool shown = false;
    if (point->hasLeftHandle() || point->hasRightHandle()) {
        if (feedback != nullptr) feedback->showBothHandles(point);
        if (point->hasLeftHandle()) {
            point->showLeftHandle();
            extendByHandle(point->getLeftHandle(), shown);
        }
        if (point->hasRightHandle()) {
            point->showRightHandle();
            extendByHandle(point->getRightHandle(), shown);
        }
    }
    const int n = getNumPoints();
    KxPathPoint* prev = index > 0 ? points[index - 1] : (isClosed() ? points[n - 1] : nullptr);
    if (prev != nullptr && prev->hasRightHandle()) {
        if (feedback != nullptr) feedback->showRightHandle(prev);
        prev->showRightHandle();
        extendByHandle(prev->getRightHandle(), shown);
    }
    KxPathPoint* next = index < n - 1 ? points[index + 1] : nullptr;
    if (next != nullptr && next->hasLeftHandle()) {
        if (feedback != nullptr) feedback->showLeftHandle(next);
        next->showLeftHandle();
        extendByHandle(next->getLeftHandle(), shown);
    }
    if (shown) pushBbox();
    return true;
}

// Undoes selectPoint step by step, with the same tests for handles and neighbours; the two must
// stay alike or the show counts drift.
bool KxPathAsset::deselectPoint(KxPathPoint* point) {
    const int index = getPointIndex(point);
    if (point == nullptr || index >= getNumPoints()) return false;
    if (!point->isSelected()) return true;
    point->deselect();
    --numSelectedPoints;
    if (feedback != nullptr) feedback->deselectPoint(point);
    bool hidden = false;
    if (point->hasLeftHandle() || point->hasRightHandle()) {
        if (feedback != nullptr) feedback->hideBothHandles(point);
        if (point->hasLeftHandle()) point->hideLeftHandle();
        if (point->hasRightHandle()) point->hideRightHandle();
        hidden = true;
    }
    const int n = getNumPoints();
    KxPathPoint* prev = index > 0 ? points[index - 1] : (isClosed() ? points[n - 1] : nullptr);
    if (prev != nullptr && prev->hasRightHandle()) {
        if (feedback != nullptr) feedback->hideRightHandle(prev);
        prev->hideRightHandle();
        hidden = true;
    }
    KxPathPoint* next = index < n - 1 ? points[index + 1] : nullptr;
    if (next != nullptr && next->hasLeftHandle()) {
        if (feedback != nullptr) feedback->hideLeftHandle(next);
        next->hideLeftHandle();
        hidden = true;
    }
    if (hidden) {
        // A hidden handle may have been what stretched the box, so it is measured afresh from the
        // drawn line and the handles still visible.
        computeBbox();
        pushBbox();
    }
    return true;
}

bool KxPathAsset::selectSegment(KxPathPoint* start, KxPathPoint* end) {
    const int n = getNumPoints();
    const int a = getPointIndex(start), b = getPointIndex(end);
    // An index of n means the point is not in the list. The end must directly follow the start,
    // counted round the list: with 4 points, 2 to 3 and 3 to 0 pass, 3 to 2 does not.
    if (start == nullptr || end == nullptr || a >= n || b >= n || b != (a + 1) % n) return false;
    selectedSegments.push_back({start, end});
    int first = 0, count = 0;
    bool wraps = false;
    const SoMFVec3f* coords = getSegmentCoords(start, first, count, wraps);
    if (feedback != nullptr) feedback->selectSegment(start, end, coords, first, count, wraps);
    bool shown = false;
    if (start->hasRightHandle()) {
        if (feedback != nullptr) feedback->showRightHandle(start);
        start->showRightHandle();
        extendByHandle(start->getRightHandle(), shown);
    }
    if (end->hasLeftHandle()) {
        if (feedback != nullptr) feedback->showLeftHandle(end);
        end->showLeftHandle();
        extendByHandle(end->getLeftHandle(), shown);
    }
    if (shown) pushBbox();
    return true;
}

bool KxPathAsset::deselectSegment(int start, int end) {
    KxPathPoint* a = getPoint(start);
    KxPathPoint* b = getPoint(end);
    if (a == nullptr || b == nullptr) return false;
    return deselectSegment(a, b);
}

bool KxPathAsset::deselectSegment(KxPathPoint* start, KxPathPoint* end) {
    const int n = getNumPoints();
    const int a = getPointIndex(start), b = getPointIndex(end);
    if (start == nullptr || end == nullptr || a >= n || b >= n || b != (a + 1) % n) return false;
    auto it =
        std::find_if(selectedSegments.begin(), selectedSegments.end(),
                     [&](const KxPathSegment& s) { return s.start == start && s.end == end; });
    // A valid segment that is not selected counts as done; false is kept for pairs that form no
    // segment.
    if (it == selectedSegments.end()) return true;
    selectedSegments.erase(it);
    if (feedback != nullptr) feedback->deselectSegment(start, end);
    bool hidden = false;
    if (start->hasRightHandle()) {
        if (feedback != nullptr) feedback->hideRightHandle(start);
        start->hideRightHandle();
        hidden = true;
    }
    if (end->hasLeftHandle()) {
        if (feedback != nullptr) feedback->hideLeftHandle(end);
        end->hideLeftHandle();
        hidden = true;
    }
    if (hidden) {
        computeBbox();
        pushBbox();
    }
    return true;
}

bool KxPathAsset::isSegmentSelected(const KxPathPoint* start, const KxPathPoint* end) const {
    if (start == nullptr || end == nullptr) return false;
    return std::any_of(selectedSegments.begin(), selectedSegments.end(),
                       [&](const KxPathSegment& s) { return s.start == start && s.end == end; });
}

void KxPathAsset::showHandle(KxPathPoint* point, int which, bool show) {
    if (point == nullptr) return;
    // 1 means the left handle, anything else the right one; findCloseHandle reports 1 and 2.
    const bool left = which == 1;
    const bool visible = left ? point->hasVisibleLeftHandle() : point->hasVisibleRightHandle();
    if (show && !visible) {
        if (left) {
            if (feedback != nullptr) feedback->showLeftHandle(point);
            point->showLeftHandle();
        } else {
            if (feedback != nullptr) feedback->showRightHandle(point);
            point->showRightHandle();
        }
    } else if (!show && visible) {
        // Takes away one reason only, so a handle with a count of 2 is still visible afterwards.
        if (left) {
            if (feedback != nullptr) feedback->hideLeftHandle(point);
            point->hideLeftHandle();
        } else {
            if (feedback != nullptr) feedback->hideRightHandle(point);
            point->hideRightHandle();
        }
    }
}

// Clears the counts outright instead of deselecting one by one, so the points, the segment list
// and the feedback node must all be reset here together.
void KxPathAsset::deselectAllParts() {
    for (KxPathPoint* p : points) {
        p->deselect();
        p->hideAllHandles();
    }
    numSelectedPoints = 0;
    selectedSegments.clear();
    if (feedback != nullptr) {
        feedback->deselectAllPoints();
        feedback->deselectAllSegments();
        feedback->hideAllHandles();
    }
    computeBbox();
    pushBbox();
    KxApp* app = KxApp::getApp();
    KxMetaMgr* mgr = app != nullptr ? app->getActiveMetaMgr() : nullptr;
    if (mgr != nullptr)
        if (auto* motion = dynamic_cast<KxMotionMgrServices*>(mgr->getMotionMgr()))
            motion->updateDraggerSizes();
}

void KxPathAsset::showPartsFeedback(bool show) {
    if (show == showingFeedback || feedback == nullptr) return;
    ZvTransform* scale = getScaleTransform();
    if (show && scale != nullptr && scale->findChild(feedback) < 0) scale->addChild(feedback);
    feedback->enable(show);
    showingFeedback = show;
    if (show) {
        computeBbox();
        pushBbox();
    }
}

// ---- asset overrides ----------------------------------------------------------

void KxPathAsset::scaleGeometry(const SbVec3f& s) {
    auto mul = [&](const SbVec3f& v) { return SbVec3f(v[0] * s[0], v[1] * s[1], v[2] * s[2]); };
    for (KxPathPoint* p : points) {
        p->setPoint(mul(p->getPoint()));
        // The test is needed: a missing handle reads as the point itself, and writing that back
        // would create a real handle.
        if (p->hasLeftHandle()) p->setLeftHandle(mul(p->getLeftHandle()));
        if (p->hasRightHandle()) p->setRightHandle(mul(p->getRightHandle()));
    }
    updatePath();
    reparamPath();
}

void KxPathAsset::setVisibility(int visible) {
    if (auto* f = field<SoSFInt32>("choice")) f->setValue(visible != 0 ? 0 : -1);
    KxAsset::setVisibility(visible);
}

void KxPathAsset::updateCapabilities() { setCapabilityBits(0x140708u); }

int KxPathAsset::okToChange(Attributes attribute) const {
    // Scale is worked into the coordinates by scaleGeometry rather than left on the transform.
    if (attribute == ATTR_SCALE_BY_TRANSFORM) return 0;
    return KxAsset::okToChange(attribute);
}

void KxPathAsset::markDerivedDefault(bool isDefault) {
    for (const char* derived : {"coord", "coordIndex"})
        if (SoField* f = getPropertyTable().getField(QbString(derived))) f->setDefault(isDefault);
}

// The drawn polyline is derived, so the project file leaves it out; an
// exported page keeps it so that it draws without this program.
void KxPathAsset::preWrite(KxWriteKind kind) {
    KxAsset::preWrite(kind);
    markDerivedDefault(kind != SAVE_COPY);
}

void KxPathAsset::postWrite(KxWriteKind kind) {
    KxAsset::postWrite(kind);
    // Only a copy had the default mark removed, so only then does it need to be put back.
    if (kind == SAVE_COPY) markDerivedDefault(true);
}

int KxPathAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    if (!KxAsset::reconnect(root, fileVersion)) return 0;
    auto* stored = field<SoMFVec3f>("point");
    auto* types = field<SoMFInt32>("pointType");
    // Selections refer to the old points, so they are cleared before those are deleted.
    deselectAllParts();
    while (getNumPoints() > 0) deletePoint(getNumPoints() - 1);
    if (stored != nullptr && types != nullptr) {
        const int n = std::min(stored->getNum(), types->getNum());
        // A type of 0 is a point, 1 a left handle just before its point, 2 a right handle just
        // after it. Types 1 0 2 0 1 0 give three points: the first with both handles, the second
        // with none, the third with a left one.
        for (int i = 0; i < n; ++i) {
            if ((*types)[i] != 0) continue;
            auto* p = new KxPathPoint((*stored)[i]);
            if (i > 0 && (*types)[i - 1] == 1) p->setLeftHandle((*stored)[i - 1]);
            if (i + 1 < n && (*types)[i + 1] == 2) p->setRightHandle((*stored)[i + 1]);
            appendPoint(p);
        }
    }
    // Only now may these fields be rewritten: updatePath empties point and pointType, which the
    // loop was still reading.
    updatePath();
    reparamPath();
    return 1;
}
