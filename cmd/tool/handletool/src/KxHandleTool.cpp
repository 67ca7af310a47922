/*
 * Gives the manipulation tools their view of the selection: which asset is selected, the path to
 * it in the scene, its matrix to world space and its bounding box. The queries on the selection
 * look only at its first element, find the path by searching the document's root group for the
 * asset's proto, and hand that path to the general versions. The search, box and matrix actions
 * are created on first use and reused, so each query overwrites the results of the one before.
 */
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <handletool/KxHandleTool.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>

SO_NODE_SOURCE(KxHandleTool, ZvGroup);

namespace {

// Null covers a missing manager and an empty selection alike, so callers need just one test.
KxSelectableElement* kxHandleFirstSelected(KxMetaMgr* meta) {
    auto* selection =
        meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    if (selection == nullptr || selection->numSelectedElems() == 0) return nullptr;
    return selection->getSelectedElement(0);
}

}  // namespace

void KxHandleTool::initClass() {
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxHandleTool, ZvGroup, "KxHandleTool");
}

KxHandleTool::KxHandleTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxHandleTool);
}

KxHandleTool::~KxHandleTool() {
    delete searchAction;
    delete boundingBoxAction;
    delete matrixAction;
}

void KxHandleTool::handleEvent(SoHandleEventAction*) {}

// A selected effect is exchanged for its tri-skewer asset when it has one. The result is null when
// no asset comes out of this.
SoPath* KxHandleTool::getPathToSelection() {
    KxSelectableElement* element = kxHandleFirstSelected(metaMgr);
    if (auto* effect = dynamic_cast<KxEffect*>(element))
        if (KxAsset* asset = effect->getTriSkewerAsset()) element = asset;
    auto* asset = dynamic_cast<KxAsset*>(element);
    return asset != nullptr ? getPathToAsset(asset) : nullptr;
}

// The returned path belongs to the shared search action, so it is good only until the next search;
// keeping it longer takes a reference. An asset that isn't under the root group gives null.
SoPath* KxHandleTool::getPathToAsset(KxAsset* asset) {
    KxDocServices* doc = metaMgr != nullptr ? metaMgr->getDoc() : nullptr;
    SoNode* root = doc != nullptr ? doc->getRootGroup() : nullptr;
    if (asset == nullptr || asset->getProto() == nullptr || root == nullptr) return nullptr;
    if (searchAction == nullptr) {
        searchAction = new ZvSearchAction;
        searchAction->setInterest(SoSearchAction::SEARCH_FIRST);
    }
    searchAction->setNode(asset->getProto());
    searchAction->setInterest(SoSearchAction::SEARCH_FIRST);
    searchAction->apply(root);
    return searchAction->getPath();
}

// Unlike getPathToSelection, this does not exchange an effect for its asset, and
// selectionOkForManip builds on this stricter answer.
KxAsset* KxHandleTool::getSelectedAsset() const {
    return dynamic_cast<KxAsset*>(kxHandleFirstSelected(metaMgr));
}

bool KxHandleTool::selectionOkForManip() const {
    const KxAsset* asset = getSelectedAsset();
    return asset != nullptr && asset->isTangible();
}

// Replaces element only on success and then returns 1 with the effect in the second argument. On 0
// the element is left as passed and effect is null, so a caller can go on using element either
// way.
int KxHandleTool::GetAssetFromEffect(KxSelectableElement*& element, KxEffect*& effect) {
    effect = nullptr;
    auto* selected = dynamic_cast<KxEffect*>(element);
    KxAsset* asset = selected != nullptr ? selected->getManipAsset() : nullptr;
    if (asset == nullptr) return 0;
    element = asset;
    effect = selected;
    return 1;
}

SbMatrix KxHandleTool::getLocalToWorld(SoPath* path, const SbViewportRegion& region) {
    if (path == nullptr) return SbMatrix::identity();
    if (matrixAction == nullptr)
        matrixAction = new SoGetMatrixAction(region);
    else
        matrixAction->setViewportRegion(region);
    // The reference keeps the path alive while the action runs. unrefNoDelete gives it back
    // without destroying the path, which the search still owns.
    path->ref();
    matrixAction->apply(path);
    path->unrefNoDelete();
    return matrixAction->getMatrix();
}

SbMatrix KxHandleTool::getSelectionLocalToWorld(const SbViewportRegion& region) {
    return getLocalToWorld(getPathToSelection(), region);
}

// The path must not be null; the callers test it first. They also read their result at once, since
// the returned action is shared by all box queries.
SoGetBoundingBoxAction* KxHandleTool::boxAction(SoPath* path, const SbViewportRegion& region) {
    if (boundingBoxAction == nullptr)
        boundingBoxAction = new SoGetBoundingBoxAction(region);
    else
        boundingBoxAction->setViewportRegion(region);
    // The search owns the path: it must outlive the traversal.
    path->ref();
    boundingBoxAction->apply(path);
    path->unrefNoDelete();
    return boundingBoxAction;
}

SbBox3f KxHandleTool::getBoundingBox(SoPath* path, const SbViewportRegion& region) {
    const SbBox3f none(0, 0, 0, 0, 0, 0);
    if (path == nullptr) return none;
    const SbBox3f box = boxAction(path, region)->getBoundingBox();
    // An empty box has its minimum above its maximum. It is turned into the zero box, so callers
    // never compute with the huge limits of an empty one.
    return box.getMax()[0] < box.getMin()[0] ? none : box;
}

SbBox3f KxHandleTool::getSelectionBoundingBox(const SbViewportRegion& region) {
    return getBoundingBox(getPathToSelection(), region);
}

SbXfBox3f KxHandleTool::getXfBoundingBox(SoPath* path, const SbViewportRegion& region) {
    if (path == nullptr) return SbXfBox3f(SbVec3f(0, 0, 0), SbVec3f(0, 0, 0));
    return boxAction(path, region)->getXfBoundingBox();
}

SbXfBox3f KxHandleTool::getSelectionXfBoundingBox(const SbViewportRegion& region) {
    return getXfBoundingBox(getPathToSelection(), region);
}

// A missing path gives the world origin, which a caller can't tell from an object really centred
// there.
SbVec3f KxHandleTool::getBoundingBoxCenter(SoPath* path, const SbViewportRegion& region) {
    if (path == nullptr) return SbVec3f(0, 0, 0);
    return boxAction(path, region)->getCenter();
}

SbVec3f KxHandleTool::getSelectionBoundingBoxCenter(const SbViewportRegion& region) {
    return getBoundingBoxCenter(getPathToSelection(), region);
}
