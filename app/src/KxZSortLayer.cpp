#include <app/KxZSortLayer.h>

#include <assetcommand/KxSetAssetZDepthCmd.h>
#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxElementType.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <cmath>

namespace {
// Scale components this small count as zero.
constexpr float kZSortZeroScale = 0.00001f;
// Matrices with a smaller 3x3 determinant are not inverted.
constexpr float kZSortSingular = 1e-12f;
constexpr float kZSortNoneBack = 1e8f;

bool zSortHasZero(const SbVec3f& s) {
    return std::fabs(s[0]) <= kZSortZeroScale || std::fabs(s[1]) <= kZSortZeroScale ||
           std::fabs(s[2]) <= kZSortZeroScale;
}

SbVec3f zSortRow(const SbMatrix& m, int row) { return SbVec3f(m[row][0], m[row][1], m[row][2]); }

bool zSortDegenerate(const SbBox2f& box) {
    float w = 0, h = 0;
    box.getSize(w, h);
    return w <= kZSortTolerance && h <= kZSortTolerance;
}

SbMatrix zSortLocalMatrix(const ZvTransform* t) {
    SbMatrix m;
    m.setTransform(t->translation.getValue(), t->rotation.getValue(), t->scale.getValue(),
                   t->scaleOrientation.getValue(), t->center.getValue());
    return m;
}

// A placard's size in pixels: its "width" and "height" times its scale. The
// placard classes live in their plug-in, so they are known by type name.
bool zSortPlacardSize(const KxAsset* asset, float& width, float& height) {
    const KxElementType type = KxElementType::fromName(QbString("PlacardAsset"));
    if (type.isBad() || !asset->isOfType(type) || asset->getProto() == nullptr) return false;
    auto* w =
        dynamic_cast<SoSFFloat*>(KxElement::findFieldByName(QbString("width"), asset->getProto()));
    auto* h =
        dynamic_cast<SoSFFloat*>(KxElement::findFieldByName(QbString("height"), asset->getProto()));
    if (w == nullptr || h == nullptr) return false;
    const SbVec3f s = asset->getScaleTransform() != nullptr
                          ? asset->getScaleTransform()->scale.getValue()
                          : SbVec3f(1, 1, 1);
    width = w->getValue() * s[0];
    height = h->getValue() * s[1];
    return true;
}
}  // namespace

// ---- node ----------------------------------------------------------------------

KxZSortNode::KxZSortNode(KxAsset* sorted, KxMetaMgr* metaMgr) : asset(sorted), meta(metaMgr) {
    computeOutline();
}

// The world placement taken without the asset's own scale. With a zero scale
// component that scale cannot be divided out; the placement of the asset's
// transform stands for the plane then, so its normal and origin stay sound.
SbMatrix KxZSortNode::planeMatrix(bool* flat) const {
    const ZvTransform* scaleNode = asset->getScaleTransform();
    const SbVec3f s = scaleNode != nullptr ? scaleNode->scale.getValue() : SbVec3f(1, 1, 1);
    const bool zero = zSortHasZero(s);
    if (flat != nullptr) *flat = zero;
    if (zero) return asset->getLclToWorldMatrix(1);
    SbMatrix m = asset->getLclToWorldMatrix(0);
    SbMatrix unscale;
    unscale.setScale(SbVec3f(1 / s[0], 1 / s[1], 1 / s[2]));
    m.multLeft(unscale);
    return m;
}

SbVec3f KxZSortNode::getNormal() const {
    SbVec3f z = zSortRow(planeMatrix(), 2);
    if (z.length() > 0) z.normalize();
    return z;
}

SbVec3f KxZSortNode::getOrigin() const { return zSortRow(planeMatrix(), 3); }

void KxZSortNode::updateDepth(const KxZSortLayer& layer) {
    depth = layer.getNormal().dot(getOrigin());
}

void KxZSortNode::computeOutline() {
    bool flat = false;
    const SbMatrix m = planeMatrix(&flat);
    SbVec3f z = zSortRow(m, 2);
    const SbVec3f t = zSortRow(m, 3);
    SbMatrix r = m;
    r[3][0] = r[3][1] = r[3][2] = 0;
    SbVec3f p = t;
    if (z.length() > 0) {
        z.normalize();
        p = t - z * t.dot(z);
    }
    SbVec3f c = p;
    if (std::fabs(r.det3()) > kZSortSingular) r.inverse().multVecMatrix(p, c);
    // A flat asset has no extent on its plane: it overlaps nothing.
    if (flat) {
        outline.setBounds(c[0], c[1], c[0], c[1]);
        return;
    }
    float width = 0, height = 0;
    if (zSortPlacardSize(asset, width, height)) {
        const float w = width * kZSortUnitsPerPixel, h = height * kZSortUnitsPerPixel;
        outline.setBounds(c[0] - w / 2, c[1] - h / 2, c[0] + w / 2, c[1] + h / 2);
        return;
    }
    // The box in the asset's own space; an asset without extent (a path
    // without points) has the empty box at 0.
    const SbXfBox3f box = asset->getXfBoundingBox(0);
    SbVec3f lo(0, 0, 0), hi(0, 0, 0);
    if (!box.isEmpty()) box.getBounds(lo, hi);
    outline.setBounds(c[0] + lo[0], c[1] + lo[1], c[0] + hi[0], c[1] + hi[1]);
}

bool KxZSortNode::overlaps(const KxZSortNode& other) const {
    if (zSortDegenerate(outline) || zSortDegenerate(other.outline)) return false;
    if (const auto* group = dynamic_cast<const KxBasicGroupAsset*>(asset))
        if (group->assetIsInGroup(other.asset) != 0) return false;
    if (const auto* group = dynamic_cast<const KxBasicGroupAsset*>(other.asset))
        if (group->assetIsInGroup(asset) != 0) return false;
    return outline.intersect(other.outline) != FALSE;
}

void KxZSortNode::moveBy(const KxZSortLayer& layer, float amount, bool undoable, bool chained) {
    ZvTransform* transform = asset->getTransform();
    if (transform == nullptr) return;
    // The world placement of the space the asset's transform lives in.
    const SbMatrix world = asset->getLclToWorldMatrix(0);
    SbMatrix own = zSortLocalMatrix(transform);
    if (const ZvTransform* scaleNode = asset->getScaleTransform())
        own.multLeft(zSortLocalMatrix(scaleNode));
    SbMatrix parent = SbMatrix::identity();
    if (std::fabs(own.det3()) > kZSortSingular) {
        parent = own.inverse() * world;
    } else {
        // A zero scale below the transform: its own placement is enough.
        const SbMatrix mine = zSortLocalMatrix(transform);
        if (std::fabs(mine.det3()) > kZSortSingular)
            parent = mine.inverse() * asset->getLclToWorldMatrix(1);
    }
    // The world displacement taken into that space as a direction, so that
    // the parent's translation plays no part.
    SbVec3f d = layer.getNormal() * amount;
    if (std::fabs(parent.det3()) > kZSortSingular) parent.inverse().multDirMatrix(d, d);

    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (undoable && cmds != nullptr && cmds->getExecutionState() != QbCmdManager::Unexecuting) {
        auto* cmd = new KxSetAssetZDepthCmd(QbString("setZDepth"), meta);
        cmd->setAsset(asset);
        cmd->setAmount(d);
        cmd->setChained(chained);
        KxCmdMgr::executeFor(meta, cmd);
        return;
    }
    transform->translation.setValue(transform->translation.getValue() + d);
    updateDepth(layer);
}

// ---- layer ---------------------------------------------------------------------

KxZSortNode* KxZSortLayer::findNode(const KxAsset* asset) const {
    for (const auto& node : nodes)
        if (node->getAsset() == asset) return node.get();
    return nullptr;
}

void KxZSortLayer::insertAbove(std::unique_ptr<KxZSortNode> node) {
    node->updateDepth(*this);
    if (KxZSortNode* front = frontMost(*node))
        node->moveBy(*this, front->getDepth() - node->getDepth() + kZSortStep, false, false);
    nodes.insert(nodes.begin(), std::move(node));
}

void KxZSortLayer::insertPlain(std::unique_ptr<KxZSortNode> node) {
    node->updateDepth(*this);
    nodes.insert(nodes.begin(), std::move(node));
}

void KxZSortLayer::remove(KxZSortNode* node) {
    auto it = std::find_if(nodes.begin(), nodes.end(),
                           [node](const auto& held) { return held.get() == node; });
    if (it != nodes.end()) nodes.erase(it);
}

// Among the other nodes the node overlaps, the one with the smallest key
// (strictly smaller to win, so the newest of equals); `key` answers false
// for a node that does not qualify.
template <class Key>
KxZSortNode* KxZSortLayer::pick(const KxZSortNode& node, Key key) const {
    KxZSortNode* best = nullptr;
    float bestKey = kZSortNoneBack;
    for (const auto& other : nodes) {
        float k = 0;
        if (other.get() != &node && node.overlaps(*other) && key(*other, k) && k < bestKey) {
            best = other.get();
            bestKey = k;
        }
    }
    return best;
}

KxZSortNode* KxZSortLayer::frontMost(const KxZSortNode& node) const {
    return pick(node, [](const KxZSortNode& other, float& k) {
        k = -other.getDepth();
        return true;
    });
}

KxZSortNode* KxZSortLayer::backMost(const KxZSortNode& node) const {
    return pick(node, [](const KxZSortNode& other, float& k) {
        k = other.getDepth();
        return true;
    });
}

KxZSortNode* KxZSortLayer::nearestInFront(const KxZSortNode& node) const {
    return pick(node, [&node](const KxZSortNode& other, float& k) {
        k = other.getDepth() - node.getDepth();
        return k >= -kZSortTolerance;
    });
}

KxZSortNode* KxZSortLayer::nearestBehind(const KxZSortNode& node) const {
    return pick(node, [&node](const KxZSortNode& other, float& k) {
        k = node.getDepth() - other.getDepth();
        return k >= -kZSortTolerance;
    });
}

void KxZSortLayer::clearMarks() {
    for (const auto& node : nodes) node->marked = false;
}

void KxZSortLayer::pushApart(KxZSortNode& node, bool backward) {
    clearMarks();
    pushFrom(node, backward);
    clearMarks();
}

void KxZSortLayer::pushFrom(KxZSortNode& node, bool backward) {
    const float step = backward ? -kZSortStep : kZSortStep;
    node.marked = true;
    for (;;) {
        KxZSortNode* next = nullptr;
        for (const auto& other : nodes)
            if (other.get() != &node && !other->marked && node.overlaps(*other) &&
                std::fabs(other->getDepth() - node.getDepth()) <= kZSortTolerance) {
                next = other.get();
                break;
            }
        if (next == nullptr) return;
        next->moveBy(*this, step, true, true);
        pushFrom(*next, backward);
    }
}

std::pair<float, float> KxZSortLayer::depthRange() const {
    if (nodes.empty()) return {0.0f, 0.0f};
    float lo = nodes.front()->getDepth(), hi = lo;
    for (const auto& node : nodes) {
        lo = std::min(lo, node->getDepth());
        hi = std::max(hi, node->getDepth());
    }
    return {lo, hi};
}
