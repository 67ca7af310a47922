/*
 * Groups planar and letter assets into layers of near-parallel, near-equal depth, so that
 * overlapping ones can be ordered along a shared normal. Asset manager callbacks keep the layers
 * current, and rebuild() refills them from the asset tree; both paths end in addAsset(), which
 * picks or creates a layer and hands it the node. The ordering commands look an asset up in the
 * layers, ask its layer for a neighbour and move the asset past it. Layers own their nodes, so
 * node and layer pointers last only until the next removal or rebuild.
 */
#include <app/KxZSort.h>

#include <framework/KxAsset.h>
#include <framework/KxElementType.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxLetterAssetServices.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>

#include <cmath>

namespace {
// Allowed gap between 1 and the absolute dot product of two unit normals: 0.9999 corresponds to a
// tilt of about 0.8 degrees.
constexpr float kZSortParallel = 0.0001f;
// How far in front of or behind a layer's depths an asset still joins it.
constexpr float kZSortCapture = 0.1f;
}  // namespace

// Assets already in the scene are not collected here; that takes a rebuild(). The manager is
// remembered so that the destructor unsubscribes from the same one, whatever meta returns by then.
KxZSort::KxZSort(KxMetaMgr* metaMgr) : meta(metaMgr) {
    subscribed = assetMgr();
    if (subscribed == nullptr) return;
    subscribed->addCallback(KxAssetMgr::ASSET_ADDED_CB, &addedCB, this);
    subscribed->addCallback(KxAssetMgr::ASSET_DELETED_CB, &deletedCB, this);
    subscribed->addCallback(KxAssetMgr::ASSET_XFORM_CHANGED_CB, &movedCB, this);
    subscribed->addCallback(KxAssetMgr::ASSET_DEPTH_CHANGED_CB, &depthCB, this);
    subscribed->addCallback(KxAssetMgr::ASSET_CREATED_CB, &createdCB, this);
}

KxZSort::~KxZSort() {
    if (subscribed != nullptr) {
        subscribed->removeCallback(KxAssetMgr::ASSET_ADDED_CB, &addedCB, this);
        subscribed->removeCallback(KxAssetMgr::ASSET_DELETED_CB, &deletedCB, this);
        subscribed->removeCallback(KxAssetMgr::ASSET_XFORM_CHANGED_CB, &movedCB, this);
        subscribed->removeCallback(KxAssetMgr::ASSET_DEPTH_CHANGED_CB, &depthCB, this);
        subscribed->removeCallback(KxAssetMgr::ASSET_CREATED_CB, &createdCB, this);
    }
}

KxAssetMgr* KxZSort::assetMgr() const {
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}

bool KxZSort::isSortable(const KxAsset* asset) {
    if (asset == nullptr) return false;
    // The image background's class lives in its plug-in: known by name.
    const KxElementType background = KxElementType::fromName(QbString("BackgroundImageAsset"));
    // A bad type means the name could not be resolved, so there is no background class to exclude
    // and the test is skipped.
    if (!background.isBad() && asset->isOfType(background)) return false;
    return asset->hasPlanarFeedback() ||
           dynamic_cast<const KxLetterAssetServices*>(asset) != nullptr;
}

// ---- notifications -------------------------------------------------------------

void KxZSort::addedCB(QbCallbackObj*, void* self, void* asset) {
    static_cast<KxZSort*>(self)->addAsset(static_cast<KxAsset*>(asset), 1);
}

void KxZSort::deletedCB(QbCallbackObj*, void* self, void* asset) {
    static_cast<KxZSort*>(self)->removeAsset(static_cast<KxAsset*>(asset));
}

void KxZSort::movedCB(QbCallbackObj*, void* self, void* asset) {
    auto* sorter = static_cast<KxZSort*>(self);
    // Removal comes first because addAsset() does not look for an existing node, and the new
    // position or tilt may call for a different layer.
    sorter->removeAsset(static_cast<KxAsset*>(asset));
    sorter->addAsset(static_cast<KxAsset*>(asset), 1);
}

void KxZSort::depthCB(QbCallbackObj*, void* self, void* asset) {
    static_cast<KxZSort*>(self)->updateAssetDepth(static_cast<KxAsset*>(asset));
}

void KxZSort::createdCB(QbCallbackObj*, void* self, void* asset) {
    auto* sorter = static_cast<KxZSort*>(self);
    // The asset may already have been filed by another notification, so that node is dropped
    // before mode 0 places it with insertAbove().
    sorter->removeAsset(static_cast<KxAsset*>(asset));
    sorter->addAsset(static_cast<KxAsset*>(asset), 0);
}

// ---- layers --------------------------------------------------------------------

KxZSortNode* KxZSort::findNode(const KxAsset* asset, KxZSortLayer** layer) const {
    // On a miss the caller's layer pointer is left untouched, so callers initialise it to null.
    for (const auto& held : layers)
        if (KxZSortNode* node = held->findNode(asset)) {
            if (layer != nullptr) *layer = held.get();
            return node;
        }
    return nullptr;
}

// Returns the first match, and new layers go to the front of the list, so the newest suitable
// layer wins. As a side effect the node's depth is left measured against the last non-empty
// parallel layer tried.
KxZSortLayer* KxZSort::findLayer(KxZSortNode& node) {
    const SbVec3f normal = node.getNormal();
    for (const auto& layer : layers) {
        // The inner fabs lets assets facing opposite ways share a layer.
        if (std::fabs(std::fabs(normal.dot(layer->getNormal())) - 1) >= kZSortParallel) continue;
        if (layer->isEmpty()) return layer.get();
        node.updateDepth(*layer);
        const auto [lo, hi] = layer->depthRange();
        // With layer depths from 0 to 0.2, a node at 0.3 or -0.1 is about the limit of what still
        // joins.
        if (lo - kZSortCapture <= node.getDepth() && node.getDepth() <= hi + kZSortCapture)
            return layer.get();
    }
    return nullptr;
}

void KxZSort::addAsset(KxAsset* asset, int mode) {
    if (!isSortable(asset)) return;
    auto node = std::make_unique<KxZSortNode>(asset, meta);
    KxZSortLayer* layer = findLayer(*node);
    if (layer == nullptr) {
        SbVec3f normal = node->getNormal();
        // A new layer's normal is turned towards positive z, so layers made from front-facing and
        // back-facing assets count depth in the same sense. A normal with zero z is kept as it is.
        if (normal.dot(SbVec3f(0, 0, 1)) < 0) normal = -normal;
        layers.push_front(std::make_unique<KxZSortLayer>(normal));
        layer = layers.front().get();
    }
    if (!adjustDepths) {
        layer->insertPlain(std::move(node));
    } else if (mode == 0) {
        layer->insertAbove(std::move(node));
    } else {
        // The reference is taken before the move empties the unique_ptr; the node itself stays at
        // the same address under the layer's ownership.
        KxZSortNode& entered = *node;
        layer->insertPlain(std::move(node));
        layer->pushApart(entered, true);
    }
}

void KxZSort::removeAsset(KxAsset* asset) {
    KxZSortLayer* layer = nullptr;
    KxZSortNode* node = findNode(asset, &layer);
    if (node == nullptr) return;
    layer->remove(node);
    // An empty layer would accept any parallel asset regardless of depth, so it is dropped at
    // once. The layer pointer dangles afterwards.
    if (layer->isEmpty())
        layers.remove_if([layer](const auto& held) { return held.get() == layer; });
}

// Refreshes the stored depth only; the asset keeps its layer even when the depth has changed a
// lot.
void KxZSort::updateAssetDepth(KxAsset* asset) {
    KxZSortLayer* layer = nullptr;
    if (KxZSortNode* node = findNode(asset, &layer)) node->updateDepth(*layer);
}

// ---- ordering commands ---------------------------------------------------------

KxZSortNode* KxZSort::sortedNode(const KxAsset* asset, KxZSortLayer*& layer) const {
    layer = nullptr;
    return isSortable(asset) ? findNode(asset, &layer) : nullptr;
}

// Uses the same query as bringForward(), so a false result means that command would do nothing.
bool KxZSort::canBringForward(KxAsset* asset) {
    KxZSortLayer* layer = nullptr;
    KxZSortNode* node = sortedNode(asset, layer);
    return node != nullptr && layer->nearestInFront(*node) != nullptr;
}

bool KxZSort::canSendBackward(KxAsset* asset) {
    KxZSortLayer* layer = nullptr;
    KxZSortNode* node = sortedNode(asset, layer);
    return node != nullptr && layer->nearestBehind(*node) != nullptr;
}

// Moves the asset a step in front of (or behind) the neighbour the query
// finds, as one undoable step; the push-apart from there is chained to it.
void KxZSort::order(KxAsset* asset, Query query, bool behind, bool push) {
    KxZSortLayer* layer = nullptr;
    KxZSortNode* node = sortedNode(asset, layer);
    KxZSortNode* next = node != nullptr ? (layer->*query)(*node) : nullptr;
    if (next == nullptr) return;
    const float depth = next->getDepth() + (behind ? -kZSortStep : kZSortStep);
    // moveBy() takes a distance, not a target: from depth 0.2 past a neighbour at 0.5, going
    // forward, it is 0.3 plus kZSortStep.
    node->moveBy(*layer, depth - node->getDepth(), true, false);
    if (push) layer->pushApart(*node, behind);
}

void KxZSort::bringForward(KxAsset* asset) {
    order(asset, &KxZSortLayer::nearestInFront, false, true);
}

// No push-apart is requested here, unlike in bringForward(), where the step may land the asset
// close to the next one in front.
void KxZSort::bringToFront(KxAsset* asset) { order(asset, &KxZSortLayer::frontMost, false, false); }

void KxZSort::sendBackward(KxAsset* asset) {
    order(asset, &KxZSortLayer::nearestBehind, true, true);
}

void KxZSort::sendToBack(KxAsset* asset) { order(asset, &KxZSortLayer::backMost, true, false); }

// ---- rebuilding ----------------------------------------------------------------

void KxZSort::rebuild() {
    layers.clear();
    KxAssetMgr* assets = assetMgr();
    if (assets != nullptr && assets->getTopLevelGroup() != nullptr)
        forEachAsset(assets->getTopLevelGroup());
}

// Walks nested groups depth first. Member order matters, since the first asset that fits no layer
// founds one and sets its normal.
void KxZSort::forEachAsset(KxAsset* group) {
    const auto* members = dynamic_cast<KxBasicGroupAsset*>(group);
    if (members == nullptr) return;
    for (KxAsset* asset : members->getAssetList()) {
        // Letter assets that are also groups are filed whole instead of being entered. A null
        // member also lands in addAsset(), where isSortable() rejects it.
        if (dynamic_cast<KxBasicGroupAsset*>(asset) == nullptr ||
            dynamic_cast<KxLetterAssetServices*>(asset) != nullptr)
            addAsset(asset, 1);
        else
            forEachAsset(asset);
    }
}
