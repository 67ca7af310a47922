/*
 * Keeps a path to a node usable while the scene graph above that node is edited. It holds a
 * private copy of the path plus a separate list of the nodes that were on it. When the ends of the
 * two no longer agree, the getters rebuild the path by searching below the deepest ancestor that
 * still matches. Replacements go through setPath, which tells the callback about the old and new
 * chains before swapping them.
 */
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvBindingPath.h>
#include <scenecore/ZvLOD.h>
#include <scenecore/ZvSwitch.h>

namespace {
// Must name the same types as takesChild, because isSwitchedOff skips its walk when no node passes
// this test.
int isSwitchingNode(const SoNode* node) {
    return node->isOfType(ZvLOD::getClassTypeId()) || node->isOfType(ZvSwitch::getClassTypeId());
}

// Whether the node shows child `index` at present: a LOD its level last
// chosen, a Switch its choice.
int takesChild(SoNode* node, int index) {
    if (node->isOfType(ZvLOD::getClassTypeId()))
        return static_cast<ZvLOD*>(node)->getLevel() == index;
    if (node->isOfType(ZvSwitch::getClassTypeId()))
        // getValue evaluates a pending connection first.
        return static_cast<ZvSwitch*>(node)->whichChoice.getValue() == index;
    return TRUE;
}

// The first `length` nodes of the path, as a path that shows its hidden tail.
SoFullPath* fullCopy(const SoPath* path, int length) {
    auto* copy = new SoFullPath(length);
    copy->setHead(path->getHead());
    for (int i = 1; i < length; ++i) copy->append(path->getIndex(i));
    return copy;
}

void fillChain(SoNodeList& chain, const SoPath* path) {
    chain.truncate(0);
    if (path == nullptr) return;
    for (int i = 0; i < path->getFullLength(); ++i) chain.append(path->getNode(i));
}
}  // namespace

ZvBindingPath::ZvBindingPath(ChangeCB* callback, void* userData)
    : callback_(callback), userData_(userData) {}

ZvBindingPath::~ZvBindingPath() {
    if (path_ != nullptr) path_->unref();
}

void ZvBindingPath::setPath(const SoPath* path) {
    if (path_ == nullptr && path == nullptr) return;
    SoFullPath* copy = nullptr;
    if (path != nullptr && path->getFullLength() > 0) {
        copy = fullCopy(path, path->getFullLength());
        copy->ref();
    }
    SoNodeList chain;
    fillChain(chain, copy);
    // Called before the swap, while path_ and nodes_ still describe the old chain, so the listener
    // can compare both.
    if (callback_ != nullptr) callback_(userData_, nodes_, chain);
    // The copy already exists here, so the caller may even pass path_ itself.
    if (path_ != nullptr) path_->unref();
    path_ = copy;
    nodes_ = chain;
    passesSwitch_ = FALSE;
    for (int i = 0; i < nodes_.getLength(); ++i)
        if (isSwitchingNode(nodes_[i])) passesSwitch_ = TRUE;
}

// Compares just the last nodes, which is cheap enough for each call. The result can be null if the
// node is no longer found.
SoFullPath* ZvBindingPath::getPath() {
    if (path_ != nullptr) {
        const int length = path_->getFullLength();
        const int chainLength = nodes_.getLength();
        if (length == 0 || chainLength == 0 ||
            path_->getNode(length - 1) != nodes_[chainLength - 1])
            revalidate();
    }
    return path_;
}

SoNode* ZvBindingPath::getNode() {
    SoFullPath* path = getPath();
    return path != nullptr ? path->getTail() : nullptr;
}

// Tests each parent against the child index the path takes. A Switch with choice 0 above child 2
// makes this TRUE.
int ZvBindingPath::isSwitchedOff() {
    SoFullPath* path = getPath();
    if (path == nullptr || !passesSwitch_) return FALSE;
    for (int i = 0; i + 1 < path->getFullLength(); ++i)
        if (!takesChild(path->getNode(i), path->getIndex(i + 1))) return TRUE;
    return FALSE;
}

// If root, A, B, N was remembered and the path now ends at A, k is 2 and the search for N starts
// at A.
void ZvBindingPath::revalidate() {
    if (path_ == nullptr) return;
    int k = 0;
    while (k < path_->getFullLength() && k < nodes_.getLength() && path_->getNode(k) == nodes_[k])
        ++k;
    // Without a common head there is no ancestor to search from, so the path is given up.
    if (k == 0 || nodes_.getLength() == 0) {
        setPath(nullptr);
        return;
    }
    SoNode* ancestor = nodes_[k - 1];
    SoSearchAction search;
    search.setNode(nodes_[nodes_.getLength() - 1]);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    // Children that are currently switched off must be found too, since isSwitchedOff reports on
    // them.
    search.setSearchingAll(TRUE);
    search.apply(ancestor);
    const SoPathList& found = search.getPaths();
    int best = -1;
    int bestScore = -1;
    for (int i = 0; i < found.getLength(); ++i) {
        const int score = matchTail(found[i]);
        // A strict comparison keeps the first of equally good candidates.
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    if (best < 0) {
        setPath(nullptr);
        return;
    }
    // The surviving part above the ancestor stays, so the node's world
    // matrix still counts every transform from the root down.
    SoFullPath* repaired = fullCopy(path_, k);
    repaired->ref();
    const SoPath* below = found[best];
    // Starts at 1 because the head of the found path is the ancestor, already the last node of
    // `repaired`.
    for (int i = 1; i < below->getFullLength(); ++i) repaired->append(below->getIndex(i));
    setPath(repaired);
    repaired->unref();
}

// Counts equal nodes from the end backwards. Against root, A, B, N, the candidate A, B, N scores 3
// and A, C, N scores 1.
int ZvBindingPath::matchTail(const SoPath* candidate) const {
    int score = 0;
    int i = candidate->getFullLength() - 1;
    int j = nodes_.getLength() - 1;
    while (i >= 0 && j >= 0 && candidate->getNode(i) == nodes_[j]) {
        ++score;
        --i;
        --j;
    }
    return score;
}
