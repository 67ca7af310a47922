/*
 * Holds the steps that path-editing tools share: picking a path under the cursor, converting
 * between world and object space, telling clicks from drags and running undoable commands. The
 * tool is bound to a path through assetId, which findPath looks up afresh on each call. pickPath
 * may change that binding and fills a PathPick, which nearerEnd can narrow to one point.
 * handleEvent does nothing here, so derived tools supply the reaction to events.
 */
#include <app/KxDoc.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <path/KxPathAsset.h>
#include <path/KxPathPoint.h>
#include <pathedittool/KxPathEditTool.h>
#include <scenecore/SoEvent.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoPickedPoint.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxSetAssetCommand.h>
#include <visibility/KxVisibilityEffects.h>

SO_NODE_SOURCE(KxPathEditTool, KxAssetTool);

const char* const KxPathEditTool::kModule = "pathedittool";

namespace {

const QbStartupTask kxPathEditToolDllTask("FuncRegisterKxPathEditToolDll", 10,
                                          &RegisterKxPathEditToolDll);

// Squared distance along a segment within which a press is on the path.
constexpr float kxPathEditSegmentTolerance = 0.00001f;
// Pixels within which a press is on a point.
constexpr float kxPathEditEndPixels = 7.0f;

// Coordinates are widened to int first, since the difference of two shorts may not fit a short.
// The result is in squared pixels: (0,0) to (3,4) gives 25.
int kxPathEditDistance2(const SbVec2s& a, const SbVec2s& b) {
    const int dx = int(b[0]) - int(a[0]), dy = int(b[1]) - int(a[1]);
    return dx * dx + dy * dy;
}

}  // namespace

// The constructor calls this for each node, so the isBad test keeps the setup to a single run. The
// base class goes first because the derived type names it as parent.
void KxPathEditTool::initClass() {
    KxAssetTool::initClass();
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxPathEditTool, KxAssetTool, "KxPathEditTool");
}

KxPathEditTool::KxPathEditTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxPathEditTool);
}

KxPathEditTool::~KxPathEditTool() = default;

void KxPathEditTool::handleEvent(SoHandleEventAction*) {}

// Returns null without a document or a valid assetId, and when the id names no path, so callers
// must test the result on each call.
KxPathAsset* KxPathEditTool::findPath() const {
    if (metaMgr == nullptr || !assetId.isValid()) return nullptr;
    auto* assets = dynamic_cast<KxAssetMgrServices*>(metaMgr->getAssetMgr());
    return assets != nullptr ? dynamic_cast<KxPathAsset*>(assets->findAsset(assetId.getIdNum()))
                             : nullptr;
}

SbVec3f KxPathEditTool::toObject(const SbVec3f& world) const {
    if (!hasTransform) return world;
    SbVec3f local;
    assetTransformInverse.multVecMatrix(world, local);
    return local;
}

SbVec3f KxPathEditTool::toWorld(const SbVec3f& object) const {
    if (!hasTransform) return object;
    SbVec3f world;
    assetTransform.multVecMatrix(object, world);
    return world;
}

KxPathPoint KxPathEditTool::copyPoint(const KxPathPoint& point) {
    KxPathPoint copy(point.getPoint());
    if (point.hasLeftHandle()) copy.setLeftHandle(point.getLeftHandle());
    if (point.hasRightHandle()) copy.setRightHandle(point.getRightHandle());
    return copy;
}

// The limit is 4 pixels, squared. A move of exactly 4, such as (0,0) to (4,0), gives 16 and counts
// neither as a click nor as a drag.
bool KxPathEditTool::isClick(const SbVec2s& press, const SbVec2s& now) {
    return kxPathEditDistance2(press, now) < 16;
}

bool KxPathEditTool::isDrag(const SbVec2s& press, const SbVec2s& now) {
    return kxPathEditDistance2(press, now) > 16;
}

// A nonzero undoName names the command and leaves it unchained, so it heads a new undo step; zero
// chains it to the step before. A sequence that is to undo as one therefore names only its first
// command.
QbCmd::Result KxPathEditTool::run(KxCmd* cmd, unsigned int undoName) {
    if (undoName != 0) cmd->setLocalName(QbString(kModule), undoName);
    cmd->setChained(undoName == 0);
    return KxCmdMgr::executeFor(metaMgr, cmd);
}

void KxPathEditTool::postMessage(unsigned int stringId) const {
    KxErrorMgr::postErrorMessage(QbString(kModule), stringId, nullptr, 0);
}

// The binding is updated before the place on the path is known. NoPlace can thus leave the tool on
// a newly picked path, with path, objectToWorld and objectPoint filled in but first and second
// unset. Refused and NoPath leave pick untouched.
KxPathEditTool::PickResult KxPathEditTool::pickPath(SoHandleEventAction* action,
                                                    float anchorTolerance, PathPick& pick) {
    const SoPickedPoint* picked = action->getPickedPoint();
    if (picked == nullptr) return PickResult::NoPath;
    const KxElementType type = KxPathAsset::getClassTypeId();
    KxAsset* asset = pickedAsset(picked->getPath(), type, false);
    if (asset == nullptr) asset = pickedFeedback(picked->getPath(), type, false);
    auto* path = dynamic_cast<KxPathAsset*>(asset);
    if (path == nullptr) return PickResult::NoPath;
    if (!assetId.isValid() || assetId.getIdNum() != path->getId()->getIdNum()) {
        if (!updateAssetId(path)) return PickResult::Refused;
    }
    pick.path = path;
    pick.objectToWorld = picked->getObjectToWorld();
    pick.objectToWorld.inverse().multVecMatrix(picked->getPoint(), pick.objectPoint);
    if (drawPlane == nullptr) getDrawPlane(picked->getPoint(), pick.objectToWorld);
    int first = -1, second = -1;
    if (!path->findClosePoint(pick.objectPoint, first, second, kxPathEditSegmentTolerance,
                              anchorTolerance))
        return PickResult::NoPlace;
    const int n = path->getNumPoints();
    if (first < 0 || second < 0 || first >= n || second >= n) return PickResult::NoPlace;
    pick.first = first;
    pick.second = second;
    return PickResult::Found;
}

// The candidate is chosen by squared distance in object space, a tie going to second, but accepted
// by its distance on screen. At 7 pixels or more the result is -1.
int KxPathEditTool::nearerEnd(SoHandleEventAction* action, const PathPick& pick) {
    if (pick.path == nullptr) return -1;
    KxPathPoint* a = pick.path->getPoint(pick.first);
    KxPathPoint* b = pick.path->getPoint(pick.second);
    if (a == nullptr || b == nullptr) return -1;
    const SbVec3f toA = a->getPoint() - pick.objectPoint, toB = b->getPoint() - pick.objectPoint;
    const float da = toA.dot(toA), db = toB.dot(toB);
    const int candidate = db <= da ? pick.second : pick.first;
    SbVec3f world;
    pick.objectToWorld.multVecMatrix(pick.path->getPoint(candidate)->getPoint(), world);
    const SbVec2f at = action->getEvent()->getNormalizedPosition(action->getViewportRegion());
    return distanceOnScreen(at, world, action) < kxPathEditEndPixels ? candidate : -1;
}

// pointIndex is -1 for the first point, -2 for the last, or a plain index. Without a point to
// align to, the cursor position comes back unconstrained.
SbVec3f KxPathEditTool::getClosestLinePoint(long pointIndex, const SoEvent* event, SoState* state,
                                            SoHandleEventAction* action) {
    const SbVec3f cursor = getWorldSpacePoint(event, state, action);
    KxPathAsset* path = findPath();
    if (path == nullptr || path->getNumPoints() == 0) return cursor;
    const int index = pointIndex == -1   ? 0
                      : pointIndex == -2 ? path->getNumPoints() - 1
                                         : static_cast<int>(pointIndex);
    const KxPathPoint* point = path->getPoint(index);
    if (point == nullptr) return cursor;
    return closestOnPlaneLines(toWorld(point->getPoint()), cursor);
}

void RegisterKxPathEditToolDll() { KxResourceMgr::Register(QbString(KxPathEditTool::kModule)); }
