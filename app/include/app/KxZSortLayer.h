#pragma once
// The pieces of the depth sorter: a node per flat asset, knowing the
// asset's outline on its plane, its depth along the plane's normal and how
// to move it along that normal; and a layer holding the nodes of one plane
// with the neighbour queries the sorter asks. Depths closer than
// kZSortTolerance count as equal; assets are kept kZSortStep apart.

#include <scenecore/SbBox2f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec3f.h>

#include <memory>
#include <utility>
#include <vector>

class KxAsset;
class KxMetaMgr;
class KxZSortLayer;

inline constexpr float kZSortStep = 0.005f;
inline constexpr float kZSortTolerance = 0.0001f;
// World units per placard pixel.
inline constexpr float kZSortUnitsPerPixel = 0.013888889f;

class KxZSortNode {
public:
    KxZSortNode(KxAsset* asset, KxMetaMgr* meta);
    KxZSortNode(const KxZSortNode&) = delete;
    KxZSortNode& operator=(const KxZSortNode&) = delete;

    KxAsset* getAsset() const { return asset; }
    const SbBox2f& getOutline() const { return outline; }
    float getDepth() const { return depth; }

    // The asset's plane: its local Z axis, normalised, and its origin.
    SbVec3f getNormal() const;
    SbVec3f getOrigin() const;
    void updateDepth(const KxZSortLayer& layer);
    // Never for a point outline, nor between a group and its member.
    bool overlaps(const KxZSortNode& other) const;
    // Moves the asset by `amount` along the layer's normal: an undoable
    // step (chained to the previous one when asked) that reports back
    // through the depth-changed notification, or at once during an undo,
    // when not undoable or without a command manager.
    void moveBy(const KxZSortLayer& layer, float amount, bool undoable, bool chained);
    void computeOutline();

    bool marked = false;

private:
    // The asset's placement without its own scale; `flat` tells whether
    // the scale had a zero component.
    SbMatrix planeMatrix(bool* flat = nullptr) const;

    KxAsset* asset;
    KxMetaMgr* meta;
    SbBox2f outline;
    float depth = 0;
};

class KxZSortLayer {
public:
    explicit KxZSortLayer(const SbVec3f& planeNormal) : normal(planeNormal) {}
    ~KxZSortLayer() { clear(); }
    KxZSortLayer(const KxZSortLayer&) = delete;
    KxZSortLayer& operator=(const KxZSortLayer&) = delete;

    const SbVec3f& getNormal() const { return normal; }
    // Newest first.
    const std::vector<std::unique_ptr<KxZSortNode>>& getNodes() const { return nodes; }
    bool isEmpty() const { return nodes.empty(); }
    KxZSortNode* findNode(const KxAsset* asset) const;

    void clear() { nodes.clear(); }
    // The node goes kZSortStep in front of the front-most node it overlaps,
    // at once, then joins the layer.
    void insertAbove(std::unique_ptr<KxZSortNode> node);
    void insertPlain(std::unique_ptr<KxZSortNode> node);
    // Deletes the node when it is in the layer.
    void remove(KxZSortNode* node);

    // Among the other nodes the node overlaps; null when there is none.
    KxZSortNode* frontMost(const KxZSortNode& node) const;
    KxZSortNode* backMost(const KxZSortNode& node) const;
    KxZSortNode* nearestInFront(const KxZSortNode& node) const;
    KxZSortNode* nearestBehind(const KxZSortNode& node) const;
    // Moves every overlapping node at the node's depth a step away, and so
    // on from each moved node; each node at most once.
    void pushApart(KxZSortNode& node, bool backward);
    // (0, 0) without nodes.
    std::pair<float, float> depthRange() const;

private:
    template <class Key>
    KxZSortNode* pick(const KxZSortNode& node, Key key) const;
    void pushFrom(KxZSortNode& node, bool backward);
    void clearMarks();

    SbVec3f normal;
    std::vector<std::unique_ptr<KxZSortNode>> nodes;
};
