#include <path/KxPathFeedback.h>
#include <path/KxPathPoint.h>
#include <scenecore/SbName.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoFaceSet.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoPointSet.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTextureCoordinate2.h>

#include <algorithm>

SO_NODE_SOURCE(KxPathFeedback, KxFeedback);

namespace {

// Children of a point subgraph and of a handle subgraph.
constexpr int kPointColorChild = 0;
constexpr int kPointCoordChild = 3;
constexpr int kSegmentCoordChild = 4;
constexpr int kHandleCoordChild = 1;

template <class Node>
Node* keep(Node* node) {
    node->ref();
    return node;
}

const char* sideName(bool left) { return left ? "left" : "right"; }

}  // namespace

void KxPathFeedback::initClass() {
    KxFeedback::initClass();
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxPathFeedback, KxFeedback, "KxPathFeedback");
}

KxPathFeedback::KxPathFeedback() {
    SO_NODE_CONSTRUCTOR(KxPathFeedback);
    root = keep(new SoSeparator);
    auto* texCoord = new SoTextureCoordinate2;
    texCoord->point.setValue(SbVec2f(0, 0));
    root->addChild(texCoord);
    handlesGroup = new SoSeparator;
    pointsGroup = new SoSeparator;
    segmentsGroup = new SoSeparator;
    root->addChild(handlesGroup);
    root->addChild(pointsGroup);
    root->addChild(segmentsGroup);
    backgroundSwitch = new SoSwitch;
    backgroundSwitch->whichChild.setValue(-1);
    root->addChild(backgroundSwitch);

    pointStyle = keep(new SoDrawStyle);
    pointStyle->pointSize.setValue(4);
    segmentStyle = keep(new SoDrawStyle);
    segmentStyle->pointSize.setValue(2);
    handleStyle = keep(new SoDrawStyle);
    handleStyle->pointSize.setValue(3);
    segmentPick = keep(new SoPickStyle);
    segmentPick->style.setValue(SoPickStyle::UNPICKABLE);
    lightModel = keep(new SoLightModel);
    lightModel->model.setValue(SoLightModel::BASE_COLOR);
    setOstrelGeom(root);
}

KxPathFeedback::~KxPathFeedback() {
    for (SoNode* n : std::initializer_list<SoNode*>{selected, unselected, pointStyle, segmentStyle,
                                                    handleStyle, segmentPick, lightModel})
        if (n != nullptr) n->unref();
    root->removeAllChildren();
    root->unref();
}

int KxPathFeedback::indexOfPoint(const KxPathPoint* point) const {
    auto it = std::find(points.begin(), points.end(), point);
    return it == points.end() ? -1 : static_cast<int>(it - points.begin());
}

int KxPathFeedback::indexOfSegment(const KxPathPoint* start, const KxPathPoint* end) const {
    for (size_t i = 0; i < segments.size(); ++i)
        if (segments[i].start == start && segments[i].end == end) return static_cast<int>(i);
    return -1;
}

int KxPathFeedback::indexOfHandles(const KxPathPoint* point) const {
    for (size_t i = 0; i < handles.size(); ++i)
        if (handles[i].point == point) return static_cast<int>(i);
    return -1;
}

SoBaseColor* KxPathFeedback::selectedColor() {
    if (selected == nullptr) {
        selected = keep(new SoBaseColor);
        selected->rgb.setValue(SbColor(0.8f, 0, 0));
    }
    return selected;
}

void KxPathFeedback::setPathColor(const SbColor& color) {
    pathColor = color;
    if (unselected != nullptr) unselected->rgb.setValue(color);
}

long KxPathFeedback::addPoint(KxPathPoint* point) {
    if (point == nullptr || indexOfPoint(point) >= 0) return -1;
    if (unselected == nullptr) {
        unselected = keep(new SoBaseColor);
        unselected->rgb.setValue(pathColor);
    }
    auto* sep = new SoSeparator;
    sep->addChild(unselected);
    sep->addChild(lightModel);
    sep->addChild(pointStyle);
    auto* coord = new SoCoordinate3;
    coord->point.setValue(point->getPoint());
    sep->addChild(coord);
    sep->addChild(new SoPointSet);
    pointsGroup->addChild(sep);
    points.push_back(point);
    return static_cast<long>(points.size()) - 1;
}

void KxPathFeedback::removePoint(KxPathPoint* point) {
    const int i = indexOfPoint(point);
    if (i < 0) return;
    hideBothHandles(point);
    // A handle record can outlive the counts when the point lost a handle.
    if (const int h = indexOfHandles(point); h >= 0) {
        handlesGroup->removeChild(h);
        handles.erase(handles.begin() + h);
    }
    pointsGroup->removeChild(i);
    points.erase(points.begin() + i);
}

void KxPathFeedback::updatePoint(KxPathPoint* point) {
    const int i = indexOfPoint(point);
    if (i < 0) return;
    auto* sep = static_cast<SoGroup*>(pointsGroup->getChild(i));
    static_cast<SoCoordinate3*>(sep->getChild(kPointCoordChild))->point.setValue(point->getPoint());
}

void KxPathFeedback::selectPoint(KxPathPoint* point) {
    int i = indexOfPoint(point);
    if (i < 0) i = static_cast<int>(addPoint(point));
    if (i < 0) return;
    static_cast<SoGroup*>(pointsGroup->getChild(i))
        ->replaceChild(kPointColorChild, selectedColor());
}

void KxPathFeedback::deselectPoint(KxPathPoint* point) {
    int i = indexOfPoint(point);
    if (i < 0) i = static_cast<int>(addPoint(point));
    if (i < 0) return;
    static_cast<SoGroup*>(pointsGroup->getChild(i))->replaceChild(kPointColorChild, unselected);
}

void KxPathFeedback::deselectAllPoints() {
    for (int i = 0; i < pointsGroup->getNumChildren(); ++i)
        static_cast<SoGroup*>(pointsGroup->getChild(i))->replaceChild(kPointColorChild, unselected);
}

void KxPathFeedback::setSegmentCoords(SoCoordinate3* c, KxPathPoint* start, KxPathPoint* end,
                                      const SoMFVec3f* coords, int first, int count, bool wraps) {
    c->point.setNum(0);
    if (coords == nullptr) {
        c->point.set1Value(0, start->getPoint());
        c->point.set1Value(1, end->getPoint());
        return;
    }
    const int n = coords->getNum();
    // Only vertices that exist are read, whatever the caller's range says.
    const int fromRange = wraps ? count - 1 : count;
    int k = 0;
    for (int j = 0; j < fromRange; ++j)
        if (first + j >= 0 && first + j < n) c->point.set1Value(k++, (*coords)[first + j]);
    if (wraps && n > 0) c->point.set1Value(k, (*coords)[0]);
}

void KxPathFeedback::selectSegment(KxPathPoint* start, KxPathPoint* end, const SoMFVec3f* coords,
                                   int first, int count, bool wraps) {
    if (indexOfSegment(start, end) >= 0) return;
    auto* sep = new SoSeparator;
    sep->addChild(selectedColor());
    sep->addChild(lightModel);
    sep->addChild(segmentStyle);
    sep->addChild(segmentPick);
    auto* c = new SoCoordinate3;
    setSegmentCoords(c, start, end, coords, first, count, wraps);
    sep->addChild(c);
    sep->addChild(new SoLineSet);
    segmentsGroup->addChild(sep);
    segments.push_back({start, end});
}

void KxPathFeedback::deselectSegment(KxPathPoint* start, KxPathPoint* end) {
    const int i = indexOfSegment(start, end);
    if (i < 0) return;
    segmentsGroup->removeChild(i);
    segments.erase(segments.begin() + i);
}

void KxPathFeedback::deselectAllSegments() {
    segmentsGroup->removeAllChildren();
    segments.clear();
}

void KxPathFeedback::updateSegment(KxPathPoint* start, KxPathPoint* end, const SoMFVec3f* coords,
                                   int first, int count, bool wraps) {
    const int i = indexOfSegment(start, end);
    if (i < 0) return;
    auto* sep = static_cast<SoGroup*>(segmentsGroup->getChild(i));
    setSegmentCoords(static_cast<SoCoordinate3*>(sep->getChild(kSegmentCoordChild)), start, end,
                     coords, first, count, wraps);
}

std::vector<SbVec3f> KxPathFeedback::getSegmentVertices(const KxPathPoint* start,
                                                        const KxPathPoint* end) const {
    std::vector<SbVec3f> out;
    const int i = indexOfSegment(start, end);
    if (i < 0) return out;
    auto* sep = static_cast<SoGroup*>(segmentsGroup->getChild(i));
    const SoMFVec3f& p = static_cast<SoCoordinate3*>(sep->getChild(kSegmentCoordChild))->point;
    for (int j = 0; j < p.getNum(); ++j) out.push_back(p[j]);
    return out;
}

void KxPathFeedback::setHandleCoords(SoGroup* handle, KxPathPoint* point, bool left) {
    auto* c = static_cast<SoCoordinate3*>(handle->getChild(kHandleCoordChild));
    c->point.setNum(0);
    c->point.set1Value(0, left ? point->getLeftHandle() : point->getRightHandle());
    c->point.set1Value(1, point->getPoint());
}

SoGroup* KxPathFeedback::makeHandle(KxPathPoint* point, bool left) {
    auto* g = new SoGroup;
    g->setName(SbName(sideName(left)));
    g->addChild(selectedColor());
    g->addChild(new SoCoordinate3);
    g->addChild(new SoLineSet);
    g->addChild(handleStyle);
    auto* dot = new SoPointSet;
    dot->numPoints.setValue(1);
    g->addChild(dot);
    setHandleCoords(g, point, left);
    return g;
}

namespace {
int findSide(SoGroup* group, bool left) {
    for (int i = 0; i < group->getNumChildren(); ++i)
        if (group->getChild(i)->getName() == SbName(sideName(left))) return i;
    return -1;
}
}  // namespace

void KxPathFeedback::showSide(KxPathPoint* point, bool left) {
    int h = indexOfHandles(point);
    if (h < 0) {
        handles.push_back({point, 0, 0});
        handlesGroup->addChild(new SoGroup);
        h = static_cast<int>(handles.size()) - 1;
    }
    auto* group = static_cast<SoGroup*>(handlesGroup->getChild(h));
    if (findSide(group, left) < 0) group->addChild(makeHandle(point, left));
    ++(left ? handles[h].left : handles[h].right);
}

void KxPathFeedback::hideSide(KxPathPoint* point, bool left) {
    const int h = indexOfHandles(point);
    if (h < 0) return;
    uint32_t& count = left ? handles[h].left : handles[h].right;
    if (count == 0) return;
    if (--count > 0) return;
    auto* group = static_cast<SoGroup*>(handlesGroup->getChild(h));
    if (const int side = findSide(group, left); side >= 0) group->removeChild(side);
    if (group->getNumChildren() == 0) {
        handlesGroup->removeChild(h);
        handles.erase(handles.begin() + h);
    }
}

void KxPathFeedback::showLeftHandle(KxPathPoint* point) {
    if (point->hasLeftHandle()) showSide(point, true);
}

void KxPathFeedback::showRightHandle(KxPathPoint* point) {
    if (point->hasRightHandle()) showSide(point, false);
}

void KxPathFeedback::hideLeftHandle(KxPathPoint* point) {
    if (handlesGroup->getNumChildren() > 0) hideSide(point, true);
}

void KxPathFeedback::hideRightHandle(KxPathPoint* point) {
    if (handlesGroup->getNumChildren() > 0) hideSide(point, false);
}

void KxPathFeedback::showBothHandles(KxPathPoint* point) {
    showLeftHandle(point);
    showRightHandle(point);
}

void KxPathFeedback::hideBothHandles(KxPathPoint* point) {
    if (indexOfHandles(point) < 0) return;
    hideSide(point, true);
    hideSide(point, false);
}

void KxPathFeedback::updateHandles(KxPathPoint* point) {
    const bool leftVisible = point->hasVisibleLeftHandle();
    const bool rightVisible = point->hasVisibleRightHandle();
    int h = indexOfHandles(point);
    if (!leftVisible && !rightVisible) {
        if (h >= 0) hideBothHandles(point);
        return;
    }
    if (h < 0) {
        handles.push_back({point, 0, 0});
        handlesGroup->addChild(new SoGroup);
        h = static_cast<int>(handles.size()) - 1;
    }
    auto* group = static_cast<SoGroup*>(handlesGroup->getChild(h));
    bool hadLeft = false, hadRight = false;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        auto* child = static_cast<SoGroup*>(group->getChild(i));
        const bool left = child->getName() == SbName("left");
        setHandleCoords(child, point, left);
        (left ? hadLeft : hadRight) = true;
    }
    if (!hadLeft && leftVisible) {
        group->addChild(makeHandle(point, true));
        ++handles[h].left;
    }
    if (!hadRight && rightVisible) {
        group->addChild(makeHandle(point, false));
        ++handles[h].right;
    }
}

void KxPathFeedback::hideAllHandles() {
    handlesGroup->removeAllChildren();
    handles.clear();
}

uint32_t KxPathFeedback::getHandleCount(const KxPathPoint* point, int which) const {
    const int h = indexOfHandles(point);
    if (h < 0) return 0;
    return which == 1 ? handles[h].left : handles[h].right;
}

bool KxPathFeedback::isBackgroundShown() const {
    return backgroundSwitch->whichChild.getValue() == 0;
}

void KxPathFeedback::updateBbox(const SbVec3f& min, const SbVec3f& max) {
    const SbVec3f d = max - min;
    if (points.size() <= 1 || d[0] == 0 || d[1] == 0) {
        backgroundSwitch->whichChild.setValue(-1);
        return;
    }
    if (backgroundCoords == nullptr) {
        auto* sep = new SoSeparator;
        auto* style = new SoDrawStyle;
        style->style.setValue(SoDrawStyle::INVISIBLE);
        sep->addChild(style);
        backgroundCoords = new SoCoordinate3;
        sep->addChild(backgroundCoords);
        auto* face = new SoFaceSet;
        face->numVertices.setValue(4);
        face->startIndex.setValue(0);
        sep->addChild(face);
        backgroundSwitch->addChild(sep);
    }
    const SbVec3f a = min + SbVec3f(-0.015f, -0.015f, -0.0001f);
    const SbVec3f b = max + SbVec3f(0.015f, 0.015f, -0.0001f);
    backgroundCoords->point.setNum(0);
    backgroundCoords->point.set1Value(0, a);
    backgroundCoords->point.set1Value(1, SbVec3f(b[0], a[1], a[2]));
    backgroundCoords->point.set1Value(2, b);
    backgroundCoords->point.set1Value(3, SbVec3f(a[0], b[1], a[2]));
    backgroundSwitch->whichChild.setValue(0);
}
