// The tri-skewer's picking, drags and the commands they issue.

#include <stageframer/KxTriSkewerDragger.h>

#include <assetkit/KxSetAxisCmd.h>
#include <framework/KxEffectLimitGesture.h>
#include <framework/KxTranslateCenterGesture.h>
#include <motion/KxMotionCmds.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoEvent.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Stage codes handed to sendMotion with each command. A pivot or limit drag sends one start, a
// middle for each motion, and one end.
enum DragStage { kDragStart = 0, kDragMiddle = 1, kDragEnd = 2 };
// Screen distance used in two ways: pointsSnap joins points that are closer than this, and
// snapToLimitLine treats a limit no farther than this from its face as zero.
constexpr int kSkewerSnapPixels = 6;

// Directions are numbered 1 to 6 as +X, -X, +Y, -Y, +Z, -Z. Direction 4 gives (4 - 1) / 2 = 1, the
// Y coordinate, and being even it is the negative side. Both helpers expect a value in that range,
// so part codes for planes and limits must first be reduced to a direction.
int skewerCoord(int axis) { return (axis - 1) / 2; }
bool skewerPositive(int axis) { return axis % 2 == 1; }

// The two coordinates that lie in a handle's plane, in the order they
// snap: z then y (±X), z then x (±Y), x then y (±Z).
void inPlaneCoords(int coord, int& first, int& second) {
    switch (coord) {
        case 0: first = 2, second = 1; break;
        case 1: first = 2, second = 0; break;
        default: first = 0, second = 1; break;
    }
}

}  // namespace

// ---- events ----

int KxTriSkewerDragger::preProcessEvent(SoHandleEventAction* action) {
    if (action == nullptr) return 0;
    const SoEvent* event = action->getEvent();
    if (event == nullptr) return 0;
    // A press counts only when it lands on a pickable part, so presses elsewhere return 0.
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) {
        const SoPickedPoint* picked = action->getPickedPoint();
        return picked != nullptr && findPickedPart(picked) != NONE ? 1 : 0;
    }
    // hitKind stays HIT_PLANE from the press until dragFinish resets it, so pointer moves are
    // claimed for the length of a plane drag.
    if (event->isOfType(SoLocation2Event::getClassTypeId()) && hitKind == HIT_PLANE) return 1;
    return 0;
}

// The hit is recorded before the base class sees the event, because dragStart chooses its action
// from hitKind and must find it already set if the base starts a drag. A press that hits no part
// leaves the earlier hit state alone.
void KxTriSkewerDragger::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (event != nullptr &&
        SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) {
        const SoPickedPoint* picked = action->getPickedPoint();
        const int part = picked != nullptr ? findPickedPart(picked) : NONE;
        if (part != NONE) setHitAction(part);
    }
    KxDragger::handleEvent(action);
}

// Tests the picked path against each direction in turn and returns the first match: a plane code,
// a limit code, or the bare direction number for axis geometry. Null picks and unmatched paths
// give NONE.
int KxTriSkewerDragger::findPickedPart(const SoPickedPoint* picked) const {
    const SoPath* path = picked != nullptr ? picked->getPath() : nullptr;
    if (path == nullptr) return NONE;
    for (int axis = 1; axis <= 6; ++axis) {
        SoSeparator* plane = getPlaneSeparator(axis);
        if (plane != nullptr && path->containsNode(plane)) return POS_X_PLANE + axis - 1;
        SoSwitch* limit = getLimitSwitch(axis);
        if (limit != nullptr && path->containsNode(limit)) return POS_X_LIMIT + axis - 1;
        // Turning axisPicking off disables only arrows, inactive geometry and shafts; planes and
        // limits were already tested above.
        if (!axisPicking) continue;
        SoNode* arrow = getArrow(axis);
        SoNode* inactive = getInactiveGeom(axis);
        if ((arrow != nullptr && path->containsNode(arrow)) ||
            (inactive != nullptr && path->containsNode(inactive)))
            return axis;
        if (axisGeometryType == SPINNER) {
            SoGroup* spinner = getSpinner(axis);
            // The shaft is taken from child index 9, so a spinner with fewer than ten children is
            // treated as having none.
            SoNode* shaft = spinner != nullptr && spinner->getNumChildren() > 9
                                ? spinner->getChild(9)
                                : nullptr;
            if (shaft != nullptr && path->containsNode(shaft)) return axis;
        }
    }
    return NONE;
}

// Translates a part code into the state that the drag methods read: hitKind picks the action,
// hitNode is filled for axes and planes, and dragPlane is set for planes only. Limits leave
// hitNode null.
void KxTriSkewerDragger::setHitAction(int part) {
    hitPart = part;
    hitNode = nullptr;
    if (part >= POS_X_AXIS && part <= NEG_Z_AXIS) {
        hitKind = HIT_AXIS;
        hitNode = getAxis(part);
    } else if (part >= POS_X_PLANE && part <= NEG_Z_PLANE) {
        const int axis = part - POS_X_PLANE + 1;
        const int k = skewerCoord(axis);
        hitKind = HIT_PLANE;
        hitNode = getPlaneSeparator(axis);
        SbVec3f normal(0, 0, 0);
        normal[k] = skewerPositive(axis) ? 1.0f : -1.0f;
        // The plane distance is measured along the outward normal, so the offset changes sign on
        // negative sides. With dimension 2 and offset 0.5, +X gets 2.5 and -X gets 1.5, which is
        // the plane x = -1.5.
        const float face = skewerPositive(axis) ? dimension[k] + offsetToBBoxCenter[k]
                                                : dimension[k] - offsetToBBoxCenter[k];
        dragPlane = SbPlane(normal, face);
    } else if (part >= POS_X_LIMIT && part <= NEG_Z_LIMIT) {
        hitKind = HIT_LIMIT;
    } else {
        hitKind = HIT_NONE;
    }
}

// The three static callbacks expect data to be the dragger itself and forward to the matching
// member function.
void KxTriSkewerDragger::skewerStartCB(void* data, SoDragger*) {
    static_cast<KxTriSkewerDragger*>(data)->dragStart();
}

void KxTriSkewerDragger::skewerMotionCB(void* data, SoDragger*) {
    static_cast<KxTriSkewerDragger*>(data)->drag();
}

void KxTriSkewerDragger::skewerFinishCB(void* data, SoDragger*) {
    static_cast<KxTriSkewerDragger*>(data)->dragFinish();
}

// An axis click does all its work here, while plane and limit hits open a gesture that drag and
// dragFinish carry on.
void KxTriSkewerDragger::dragStart() {
    switch (hitKind) {
        case HIT_AXIS: clickAxis(); break;
        case HIT_PLANE:
            if (moveCenterEnabled) startCenterDrag();
            break;
        case HIT_LIMIT: startLimitDrag(); break;
        default: break;
    }
}

void KxTriSkewerDragger::drag() {
    if (hitKind == HIT_PLANE && moveCenterEnabled && centerGesture != nullptr)
        moveCenter();
    else if (hitKind == HIT_LIMIT)
        moveLimit();
}

void KxTriSkewerDragger::dragFinish() {
    if (hitKind == HIT_PLANE && moveCenterEnabled && centerGesture != nullptr)
        finishCenterDrag();
    else if (hitKind == HIT_LIMIT)
        finishLimitDrag();
    // Cleared for each kind of hit, so that later pointer moves are not taken for part of this
    // drag. The gesture is deleted only after finishCenterDrag, which still reads its matrix and
    // plane through newCenterGesture.
    hitKind = HIT_NONE;
    hitNode = nullptr;
    delete centerGesture;
    centerGesture = nullptr;
}

// ---- axis click ----

void KxTriSkewerDragger::clickAxis() {
    if (hitNode == nullptr) return;
    // The last direction (or pair) cannot be switched off.
    if (numActiveAxes() == 1 && axisIsActive(hitPart)) return;
    auto* cmd = new KxSetAxisCmd(QbString("set axis"), getMetaMgr());
    // The command receives the active flags twice: slot 1 before the toggles and slot 0 after
    // them. This loop must therefore run before anything below changes an axis.
    for (int axis = 1; axis <= 6; ++axis) cmd->setAxisActive(1, axis, axisIsActive(axis));
    // Clearing first makes the toggle below switch the clicked direction on. With only +X active,
    // a click on +Y leaves only +Y.
    if (singleAxisMode) clearActiveAxes();
    toggleAxis(hitPart);
    // Opposite directions are neighbours in the numbering, so the partner of 3 (+Y) is 4 and the
    // partner of 4 is 3.
    if (symmetricAxisMode) toggleAxis(skewerPositive(hitPart) ? hitPart + 1 : hitPart - 1);
    hitNode = nullptr;
    for (int axis = 1; axis <= 6; ++axis) cmd->setAxisActive(0, axis, axisIsActive(axis));
    executeCmd(cmd);
}

// ---- cursor and screen ----

SbLine KxTriSkewerDragger::cursorRay() const {
    // The locater and matrix getters are called through a non-const pointer so that this query can
    // itself stay const.
    auto* self = const_cast<KxTriSkewerDragger*>(this);
    SbLine world;
    getViewVolume().projectPointToLine(self->getNormalizedLocaterPosition(), world);
    SbLine local;
    self->getWorldToLocalMatrix().multLineMatrix(world, local);
    return local;
}

// Gives the point in dragger-local space where the cursor ray meets the handle's plane. It returns
// false when the ray runs parallel to the plane, and callers must then not use the point.
bool KxTriSkewerDragger::getSnapPoint(SbVec3f& point) const {
    return dragPlane.intersect(cursorRay(), point) != FALSE;
}

SbVec2f KxTriSkewerDragger::toScreenPixels(const SbVec3f& local) const {
    auto* self = const_cast<KxTriSkewerDragger*>(this);
    SbVec3f world, screen;
    self->getLocalToWorldMatrix().multVecMatrix(local, world);
    getViewVolume().projectToScreen(world, screen);
    const SbVec2s& size = getViewportRegion().getViewportSizePixels();
    // projectToScreen yields normalized coordinates from 0 to 1 across the view, so 0.25 in an 800
    // pixel wide viewport becomes 200.
    return SbVec2f(screen[0] * size[0], screen[1] * size[1]);
}

bool KxTriSkewerDragger::pointsSnap(const SbVec3f& a, const SbVec3f& b) const {
    const SbVec2f pa = toScreenPixels(a);
    const SbVec2f pb = toScreenPixels(b);
    const int dx = std::abs(static_cast<int>(pa[0]) - static_cast<int>(pb[0]));
    const int dy = std::abs(static_cast<int>(pa[1]) - static_cast<int>(pb[1]));
    // Approximates the distance without a square root, as the larger difference plus half the
    // smaller in integer arithmetic. Differences of 4 and 3 give 4 + 1 = 5 and snap; 5 and 2 give
    // 6 and do not.
    return std::max(dx, dy) + std::min(dx, dy) / 2 < kSkewerSnapPixels;
}

// ---- pivot drag ----

KxTranslateCenterGesture* KxTriSkewerDragger::newCenterGesture() const {
    // Needs a live centerGesture, whose matrix and plane are copied so that they stay fixed for
    // the whole drag. The amount is the total move since startCenter, not the step since the last
    // motion.
    auto* g =
        new KxTranslateCenterGesture(centerGesture->getWorkingToWorld(), centerGesture->getPlane());
    g->setWhatToMove(JwMotionGesture::CENTER);
    g->setMotionAmount(center - startCenter);
    g->setCenter(center);
    g->setOldCenter(startCenter);
    return g;
}

void KxTriSkewerDragger::startCenterDrag() {
    if (centerGesture != nullptr) return;
    startCenter = center;
    grabOffset.setValue(0, 0, 0);
    SbVec3f cursor;
    // Remembers how far the cursor is from the shifted center projected onto the plane, so the
    // pivot does not jump to the cursor when grabbed. If the projection is at y = 1 and the cursor
    // hits y = 1.5, the offset is -0.5 and the first update gives y = 1 again. Without an
    // intersection the offset stays zero.
    if (getSnapPoint(cursor)) {
        const SbVec3f through = center + offsetToBBoxCenter;
        SbVec3f onPlane;
        const SbLine normalLine(through, through + dragPlane.getNormal());
        if (dragPlane.intersect(normalLine, onPlane)) grabOffset = onPlane - cursor;
    }
    // Must exist before sendMotion is called, since newCenterGesture takes its matrix and plane
    // from it.
    centerGesture = new KxTranslateCenterGesture(getLocalToWorldMatrix(), dragPlane);
    centerGesture->setWhatToMove(JwMotionGesture::CENTER);
    centerGesture->setCenter(center);
    centerGesture->setOldCenter(center);
    sendMotion(new KxTranslateInPlaneCmd(QbString(""), getMetaMgr()), newCenterGesture(),
               kDragStart);
}

void KxTriSkewerDragger::updateCenterFromDrag() {
    SbVec3f cursor;
    if (!getSnapPoint(cursor)) return;
    const SbVec3f p = cursor + grabOffset;
    int first = 0, second = 0;
    inPlaneCoords(skewerCoord(hitPart - POS_X_PLANE + 1), first, second);
    // Starting from the current center keeps the coordinate along the handle's normal; only the
    // two in-plane coordinates follow the cursor.
    SbVec3f pivot = center;
    pivot[first] = p[first] - offsetToBBoxCenter[first];
    pivot[second] = p[second] - offsetToBBoxCenter[second];
    setCenter(snapCenterToBoundingBox(pivot));
}

// Pulls the pivot to a box face or to the middle in each in-plane coordinate when the two are
// close on screen. Holding Shift turns this off and returns the point as given.
SbVec3f KxTriSkewerDragger::snapCenterToBoundingBox(const SbVec3f& p) const {
    const SoEvent* event = const_cast<KxTriSkewerDragger*>(this)->getEvent();
    if (event != nullptr && event->wasShiftDown()) return p;
    // Work on the plane of the handle, in dragger-local space.
    SbVec3f q;
    const SbVec3f local = p + offsetToBBoxCenter;
    const SbLine normalLine(local, local + dragPlane.getNormal());
    if (!dragPlane.intersect(normalLine, q)) return p;
    const int coord = skewerCoord(hitPart - POS_X_PLANE + 1);
    int order[2] = {0, 0};
    inPlaneCoords(coord, order[0], order[1]);
    // The second coordinate is tested from the point the first one may already have snapped, which
    // lets the pivot reach a corner or an edge middle.
    for (int i : order) {
        // Only the face on the pivot's own side is a candidate. With dimension 2 and offset 0.5, a
        // pivot at 1.9 has q at 2.4, the face is at 2.5, and a snap makes the resulting pivot
        // coordinate 2.
        const float sign = q[i] - offsetToBBoxCenter[i] < 0.0f ? -1.0f : 1.0f;
        SbVec3f face = q;
        face[i] = offsetToBBoxCenter[i] + sign * dimension[i];
        SbVec3f middle = q;
        middle[i] = offsetToBBoxCenter[i];
        // The face wins when both targets are near. In planar mode z has no face to snap to, but
        // its middle still works.
        if (!(i == 2 && planar) && pointsSnap(face, q))
            q = face;
        else if (pointsSnap(middle, q))
            q = middle;
    }
    SbVec3f result = p;
    // Only the in-plane coordinates are copied back, because q was moved onto the handle's plane
    // and its normal coordinate is not the pivot's.
    for (int i : order) result[i] = q[i] - offsetToBBoxCenter[i];
    return result;
}

void KxTriSkewerDragger::moveCenter() {
    ++motionCount;
    // The center has to be updated before the gestures are built, as their motion amount is read
    // from it.
    updateCenterFromDrag();
    updateHandleGeom(true);
    // Two equal gestures are made: one is sent, the other replaces centerGesture. Both must be
    // built before the old one is deleted, since they copy from it.
    KxTranslateCenterGesture* running = newCenterGesture();
    sendMotion(new KxTranslateInPlaneCmd(QbString(""), getMetaMgr()), newCenterGesture(),
               kDragMiddle);
    delete centerGesture;
    centerGesture = running;
}

void KxTriSkewerDragger::finishCenterDrag() {
    // Sends the center as the last motion left it, without reading the cursor again.
    sendMotion(new KxTranslateInPlaneCmd(QbString(""), getMetaMgr()), newCenterGesture(), kDragEnd);
}

// ---- limit drag ----

bool KxTriSkewerDragger::snapToLimitLine(float& absolute, float& relative) const {
    const int axis = hitPart - POS_X_LIMIT + 1;
    absolute = 0.0f;
    relative = 0.0f;
    if (axis < 1 || axis > 6) return false;
    const int k = skewerCoord(axis);
    const float sign = skewerPositive(axis) ? 1.0f : -1.0f;
    // The limit line starts on the box face and points away from the box. For -X with dimension 2
    // and offset 0.5, the face is at x = -1.5, and a closest point at x = -4.5 gives absolute 3
    // and relative 1.5.
    SbVec3f face = offsetToBBoxCenter;
    face[k] += sign * dimension[k];
    SbVec3f outward(0, 0, 0);
    outward[k] = sign;
    const SbLine limitLine(face, face + outward);
    SbVec3f onLimit, onRay;
    // Fails when the cursor ray is parallel to the limit line, leaving both outputs at zero.
    if (!limitLine.getClosestPoints(cursorRay(), onLimit, onRay)) return false;
    // Points on the inner side of the face keep the amount at zero, so a limit never becomes
    // negative here.
    if ((onLimit - face).dot(outward) > 0.0f) {
        const SbVec2f a = toScreenPixels(onLimit);
        const SbVec2f b = toScreenPixels(face);
        if ((a - b).length() > kSkewerSnapPixels) absolute = (onLimit - face).length();
    }
    const float d = dimension[k];
    // A flat box has no size to divide by, so its relative amount is zero.
    relative = d != 0.0f ? absolute / d : 0.0f;
    return true;
}

// Start and current amounts must be in the same unit, fractions of the dimension or local
// distance, as told by relativeLimitMode. The gesture gets the limit part code, not the 1 to 6
// direction.
void KxTriSkewerDragger::sendLimitStage(int stage, float amount) {
    auto* g = new KxEffectLimitGesture(getLocalToWorldMatrix());
    g->setLimitAxis(hitPart);
    g->setStartLimitAmount(startLimit);
    g->setLimitAmount(amount);
    g->setRelative(relativeLimitMode);
    sendMotion(new KxEffectLimitCmd(QbString(""), getMetaMgr()), g, stage);
}

void KxTriSkewerDragger::startLimitDrag() {
    motionCount = 0;
    startLimit = relativeLimitMode ? getRelativeLimitDistance(hitPart) : getLimitDistance(hitPart);
    sendLimitStage(kDragStart, startLimit);
}

void KxTriSkewerDragger::moveLimit() {
    ++motionCount;
    float absolute = 0.0f, relative = 0.0f;
    // When the cursor gives no usable point, the previous limit stays and is sent again.
    if (snapToLimitLine(absolute, relative)) {
        if (relativeLimitMode)
            setRelativeLimitDistance(hitPart, relative);
        else
            setLimitDistance(hitPart, absolute);
    }
    updateHandleGeom(true);
    sendLimitStage(kDragMiddle, relativeLimitMode ? getRelativeLimitDistance(hitPart)
                                                  : getLimitDistance(hitPart));
}

void KxTriSkewerDragger::finishLimitDrag() {
    // A press and release without motion ends with the starting amount, so merely clicking a limit
    // does not change it. After motion the cursor is read once more, with the stored limit as
    // fallback.
    float amount = startLimit;
    if (motionCount > 0) {
        float absolute = 0.0f, relative = 0.0f;
        if (snapToLimitLine(absolute, relative))
            amount = relativeLimitMode ? relative : absolute;
        else
            amount =
                relativeLimitMode ? getRelativeLimitDistance(hitPart) : getLimitDistance(hitPart);
    }
    sendLimitStage(kDragEnd, amount);
}
