/*
 * Presents a path through a scene graph as if it held only its kits, hiding the groups and other
 * nodes between them. The stored path stays the full one: indices given to these methods count
 * kits, and kitPosition turns them into positions in it, while calls qualified with SoPath work on
 * the full path. Extending a path by a kit searches below the last kit and fills in the nodes
 * between.
 */
#include <scenecore/SoNodeKitPath.h>

#include <scenecore/SoBaseKit.h>
#include <scenecore/SoSearchAction.h>

#include <algorithm>

// The head counts as a kit whatever its type, so a path that is not empty always has a length of
// at least one and a tail.
bool SoNodeKitPath::isKitNode(int position) const {
    return position == 0 || SoPath::getNode(position)->isOfType(SoBaseKit::getClassTypeId());
}

// Turns a kit index into a position in the full path, or -1 when there are fewer kits. With kits
// at positions 0, 3 and 5, index 1 gives 3.
int SoNodeKitPath::kitPosition(int i) const {
    int found = -1;
    for (int position = 0; position < getFullLength(); ++position) {
        if (!isKitNode(position)) continue;
        if (++found == i) return position;
    }
    return -1;
}

int SoNodeKitPath::getLength() const {
    int count = 0;
    for (int position = 0; position < getFullLength(); ++position)
        if (isKitNode(position)) ++count;
    return count;
}

SoNode* SoNodeKitPath::getTail() const {
    for (int position = getFullLength() - 1; position >= 0; --position)
        if (isKitNode(position)) return SoPath::getNode(position);
    return nullptr;
}

// An index past the end gives the last kit; a negative one, or an empty path, gives null.
SoNode* SoNodeKitPath::getNode(int i) const {
    int length = getLength();
    if (length == 0 || i < 0) return nullptr;
    return SoPath::getNode(kitPosition(std::min(i, length - 1)));
}

// Counts back from the last kit: with three kits, 0 gives the third and 2 the first. Too large an
// index gives the head, a negative one the tail.
SoNode* SoNodeKitPath::getNodeFromTail(int i) const {
    int length = getLength();
    if (length == 0) return nullptr;
    if (i < 0) return getTail();
    return SoPath::getNode(kitPosition(std::max(length - 1 - i, 0)));
}

void SoNodeKitPath::truncate(int length) {
    int kitLength = getLength();
    if (length < 0 || kitLength == 0) return;
    if (length == 0) {
        SoPath::truncate(0);
        return;
    }
    SoPath::truncate(kitPosition(std::min(length, kitLength - 1)));
}

// Extends the path from its last kit to the given node, wherever that lies below. The path must
// not be empty. When the node is not found, false is returned and the path is unchanged.
bool SoNodeKitPath::appendDownTo(SoNode* node) {
    auto* tailKit = static_cast<SoNode*>(getTail());
    SoSearchAction search;
    search.setNode(node);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    // Kits below a switch child not shown are below the tail all the same.
    search.setSearchingAll(TRUE);
    // This flag is shared by all kits, so the earlier value is put back right after the search. It
    // lets the search go into the kits' own parts.
    SbBool searching = SoBaseKit::isSearchingChildren();
    SoBaseKit::setSearchingChildren(TRUE);
    search.apply(tailKit);
    SoBaseKit::setSearchingChildren(searching);
    SoPath* found = search.getPath();
    if (found == nullptr) return false;
    found->ref();
    // Nodes below the tail kit are dropped first.
    int tailPosition = getFullLength() - 1;
    while (SoPath::getNode(tailPosition) != tailKit) --tailPosition;
    SoPath::truncate(tailPosition + 1);
    // The found path begins at the tail kit, which is already here, so its indices are taken from
    // 1 on.
    for (int i = 1; i < found->getFullLength(); ++i) SoPath::append(found->getIndex(i));
    found->unref();
    return true;
}

void SoNodeKitPath::append(SoBaseKit* childKit) {
    if (childKit == nullptr) return;
    if (getFullLength() == 0) {
        setHead(childKit);
        return;
    }
    appendDownTo(childKit);
}

// Joins another path on at its head, which must lie below this path's last kit unless this path is
// empty. If the head is not found, nothing is added.
void SoNodeKitPath::append(const SoNodeKitPath* fromPath) {
    if (fromPath == nullptr || fromPath->getFullLength() == 0) return;
    if (getFullLength() == 0) {
        setHead(fromPath->getHead());
    } else if (!appendDownTo(fromPath->getHead())) {
        return;
    }
    for (int i = 1; i < fromPath->getFullLength(); ++i) SoPath::append(fromPath->getIndex(i));
}

bool SoNodeKitPath::containsNode(SoBaseKit* node) const {
    for (int position = 0; position < getFullLength(); ++position)
        if (isKitNode(position) && SoPath::getNode(position) == node) return true;
    return false;
}

// Returns the index of the last kit both paths share, or -1 when either is empty or the heads
// differ. With lengths 3 and 4 and a first difference at index 2, the result is 1; with no
// difference it is 2.
int SoNodeKitPath::findFork(const SoNodeKitPath* path) const {
    if (path == nullptr || getFullLength() == 0 || path->getFullLength() == 0 ||
        getHead() != path->getHead())
        return -1;
    int shorter = std::min(getLength(), path->getLength());
    for (int i = 1; i < shorter; ++i)
        if (getNode(i) != path->getNode(i)) return i - 1;
    return shorter - 1;
}

// Two paths are equal when their kits match in order; the hidden nodes between are not compared.
bool operator==(const SoNodeKitPath& a, const SoNodeKitPath& b) {
    int length = a.getLength();
    if (length != b.getLength()) return false;
    for (int i = 0; i < length; ++i)
        if (a.getNode(i) != b.getNode(i)) return false;
    return true;
}

// Copies the full path, hidden nodes included, by child index. The append of SoPath is named
// outright, as the kit versions would search instead. No reference is taken on the result here.
SoNodeKitPath* SoNodeKitPath::copyOf(const SoPath* path) {
    auto* copy = create(std::max(1, path->getFullLength()));
    if (path->getFullLength() == 0) return copy;
    copy->setHead(path->getHead());
    for (int i = 1; i < path->getFullLength(); ++i) copy->SoPath::append(path->getIndex(i));
    return copy;
}
