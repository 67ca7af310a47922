/*
 * Keeps a chain of nodes from a head downwards in two parallel lists: the nodes, and each one's
 * index among its parent's children, with -1 for the head. While doAuditors_ is set, the path
 * registers with the child lists of its nodes, which call insertIndex, removeIndex and
 * replaceIndex as children change. truncate() undoes those registrations, so a path is shortened
 * only through it. Path lists are sorted and pruned here too, and a light path stores just a head
 * and indices, finding nodes on demand.
 */
#include <scenecore/SoPath.h>
#include <scenecore/SoWriteAction.h>

#include <scenecore/SoChildList.h>
#include <scenecore/SoError.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoLightPath.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPathList.h>

#include <algorithm>
#include <functional>
#include <vector>

SoType SoPath::classTypeId = SoType::badType();

namespace {
void* createPath() { return new SoPath; }
}  // namespace

void SoPath::initClass() {
    classTypeId = SoType::createType(SoBase::getClassTypeId(), "Path", createPath);
}

SoPath::SoPath() = default;

SoPath::SoPath(int approxLength) : nodes_(approxLength), indices_(approxLength) {}

SoPath::SoPath(SoNode* head) { setHead(head); }

// With referencing off, the path neither holds its nodes nor hears of child edits, so its user
// must make sure that both stay valid.
SoPath::SoPath(int approxLength, bool referencing) : SoPath(approxLength) {
    nodes_.addReferences(referencing);
    doAuditors_ = referencing;
}

// Truncating takes the path out of the child lists, which would otherwise keep a pointer to a
// destroyed path.
SoPath::~SoPath() { truncate(0, false); }

bool SoPath::readInstance(SoInput* in, unsigned short) {
    SoBase* head = nullptr;
    if (!SoBase::read(in, head, SoNode::getClassTypeId())) return false;
    truncate(0, false);
    // A null head is a valid empty path, not a read failure.
    if (head == nullptr) return true;
    setHead(static_cast<SoNode*>(head));
    int32_t count;
    if (!in->read(count) || count < 0) {
        SoReadError::post(in, "Couldn't read number of indices in path");
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t index;
        SoNode* tail = getNode(getFullLength() - 1);
        SoChildList* children = tail->getChildren();
        // Each index must name an existing child of the path so far.
        if (!in->read(index) || children == nullptr || index < 0 ||
            index >= children->getLength()) {
            SoReadError::post(in, "Couldn't read indices of path");
            return false;
        }
        append(index);
    }
    return true;
}

void SoPath::write(SoWriteAction* action) {
    SoOutput* out = action->getOutput();
    if (writeHeader(out, FALSE, FALSE)) return;
    const bool ascii = !out->isBinary();
    if (SoNode* head = getHead()) {
        action->traverse(head);
        if (ascii) out->indent();
        // The head has no index to write, so a path of three nodes gives the count 2 and then two
        // indices, as readInstance() expects.
        out->write(static_cast<int32_t>(getFullLength() - 1));
        if (ascii) out->write('\n');
        for (int i = 1; i < getFullLength(); ++i) {
            // Children left out of the file do not count.
            int index = getIndex(i);
            SoChildList* siblings = getNode(i - 1)->getChildren();
            // For example, index 3 with one unwritten sibling before it becomes 2, the child's
            // place when the file is read back.
            int written = index;
            for (int j = 0; siblings != nullptr && j < index && j < siblings->getLength(); ++j)
                if (!(*siblings)[j]->shouldWrite()) --written;
            if (ascii) out->indent();
            out->write(static_cast<int32_t>(written));
            if (ascii) out->write('\n');
        }
    } else if (!ascii) {
        // Binary records have no closing brace: the missing head is said.
        out->write("NULL");
    }
    writeFooter(out);
}

void SoPath::setHead(SoNode* node) {
    truncate(0, false);
    append(node, -1);
    if (doAuditors_) startNotify();
}

// Takes the index as given; the overloads for a child index or a single node check theirs first.
// Setting numPublic_ to -1 makes getLength() work out the public length again.
void SoPath::append(SoNode* node, int index) {
    if (node == nullptr) return;
    numPublic_ = -1;
    nodes_.append(node);
    indices_.append(index);
    if (doAuditors_ && node->getChildren() != nullptr) node->getChildren()->addPathAuditor(this);
}

void SoPath::append(int childIndex) {
    SoNode* tail = getFullLength() > 0 ? getNode(getFullLength() - 1) : nullptr;
    SoChildList* children = tail != nullptr ? tail->getChildren() : nullptr;
    if (children == nullptr || childIndex < 0 || childIndex >= children->getLength()) {
        SoDebugError::post("SoPath::append", "Index %d is not a child of the path's tail",
                           childIndex);
        return;
    }
    append((*children)[childIndex], childIndex);
}

void SoPath::append(SoNode* node) {
    if (getFullLength() == 0) {
        setHead(node);
        return;
    }
    SoChildList* children = getNode(getFullLength() - 1)->getChildren();
    int index = children != nullptr ? children->find(node) : -1;
    if (index < 0) {
        SoDebugError::post("SoPath::append", "Node is not a child of the path's tail");
        return;
    }
    append(node, index);
}

void SoPath::append(const SoPath* fromPath) {
    if (fromPath == nullptr || fromPath->getFullLength() == 0) return;
    SoNode* head = fromPath->getHead();
    // A tail that is already the other path's head is not added twice: A-B followed by B-C gives
    // A-B-C.
    if (getFullLength() == 0 || getNode(getFullLength() - 1) != head) append(head);
    for (int i = 1; i < fromPath->getFullLength(); ++i)
        append(fromPath->getNode(i), fromPath->getIndex(i));
}

// The public part ends with the first node that is not a SoGroup. For two groups, a non-group and
// a node below it, the full length is 4 and the result 3. The result is cached until the path
// changes.
int SoPath::getLength() const {
    if (numPublic_ >= 0) return numPublic_;
    int full = getFullLength();
    // Nodes before the last known public one were already found to be groups, so the scan resumes
    // there.
    int i = std::max(0, minNumPublic_ - 1);
    while (i < full - 1 && getNode(i)->isOfType(SoGroup::getClassTypeId())) ++i;
    numPublic_ = minNumPublic_ = (full == 0 ? 0 : i + 1);
    return numPublic_;
}

void SoPath::truncate(int start, bool doNotify) {
    if (start < 0 || start > getFullLength()) return;
    // Deregistering comes before the lists are cut, because the nodes are needed to reach their
    // child lists and dropping them may release the last reference.
    if (doAuditors_) {
        for (int i = start; i < getFullLength(); ++i) {
            if (SoChildList* children = getNode(i)->getChildren())
                children->removePathAuditor(this);
        }
    }
    nodes_.truncate(start);
    indices_.truncate(start);
    // A cut inside the known public part leaves only public nodes, so the new length is start
    // itself. Otherwise it must be worked out again.
    if (start < minNumPublic_)
        numPublic_ = minNumPublic_ = start;
    else
        numPublic_ = -1;
    if (doAuditors_ && doNotify) startNotify();
}

int SoPath::findNode(const SoNode* node) const {
    for (int i = 0; i < getFullLength(); ++i) {
        if (getNode(i) == node) return i;
    }
    return -1;
}

bool SoPath::containsNode(const SoNode* node) const { return findNode(node) >= 0; }

// After the shared head only indices are compared, since equal indices from the same node lead to
// the same children.
bool SoPath::containsPath(const SoPath* other) const {
    int start = findNode(other->getHead());
    if (start < 0 || other->getFullLength() > getFullLength() - start) return false;
    for (int i = 1; i < other->getFullLength(); ++i) {
        if (other->getIndex(i) != getIndex(start + i)) return false;
    }
    return true;
}

// Returns the position of the last shared node, or -1 for different heads. Index lists -1, 0, 2
// and -1, 0, 3 under one head give 1. If one path begins the other, the result is the shorter
// one's last position.
int SoPath::findFork(const SoPath* other) const {
    if (getHead() != other->getHead()) return -1;
    int n = std::min(getFullLength(), other->getFullLength());
    for (int i = 1; i < n; ++i) {
        if (getIndex(i) != other->getIndex(i)) return i - 1;
    }
    return n - 1;
}

// A numNodes of 0 means up to the end. On a five-node path, start 1 with numNodes 2 copies nodes 1
// and 2, and node 1 becomes a head with index -1. A start outside the path gives an empty path.
SoPath* SoPath::copy(int start, int numNodes) const {
    int end = numNodes == 0 ? getFullLength() : std::min(start + numNodes, getFullLength());
    SoPath* result = new SoPath(std::max(1, end - start));
    if (start < 0 || start >= end) return result;
    result->setHead(getNode(start));
    for (int i = start + 1; i < end; ++i) result->append(getNode(i), getIndex(i));
    return result;
}

bool operator==(const SoPath& a, const SoPath& b) {
    if (a.getFullLength() != b.getFullLength()) return false;
    for (int i = a.getFullLength() - 1; i >= 0; --i) {
        if (a.getNode(i) != b.getNode(i) || a.getIndex(i) != b.getIndex(i)) return false;
    }
    return true;
}

SoPath* SoPath::getByName(const SbName& name) {
    return static_cast<SoPath*>(getNamedBase(name, classTypeId));
}

int SoPath::getByName(const SbName& name, SoPathList& list) {
    return getNamedBases(name, list, classTypeId);
}

// If the parent is absent or is the tail, no index depends on its children. A path through child 2
// moves to 3 for an insertion at 2 or earlier and stays put for one at 3.
void SoPath::insertIndex(SoNode* parent, int newIndex) {
    int i = findNode(parent);
    if (i < 0 || i == getFullLength() - 1) return;
    if (getIndex(i + 1) >= newIndex) indices_.set(i + 1, getIndex(i + 1) + 1);
}

void SoPath::removeIndex(SoNode* parent, int oldIndex) {
    int i = findNode(parent);
    if (i < 0 || i == getFullLength() - 1) return;
    // For a path through child 2, removing child 2 cuts the path after the parent, removing child
    // 0 turns the index into 1, and removing child 5 changes nothing. The cut does not notify, as
    // the child list notifies the parent itself.
    if (getIndex(i + 1) == oldIndex)
        truncate(i + 1, false);
    else if (getIndex(i + 1) > oldIndex)
        indices_.set(i + 1, getIndex(i + 1) - 1);
}

void SoPath::replaceIndex(SoNode* parent, int index, SoNode* newChild) {
    int i = findNode(parent);
    if (i < 0 || i == getFullLength() - 1) return;
    if (getIndex(i + 1) == index) {
        truncate(i + 1, false);
        // SoChildList::set() calls this before it stores the new child, so looking the index up in
        // the list would still find the old one.
        append(newChild, index);
    }
}

// Follows the records back from the latest while matching them to the path from its head down. If
// they agree until the change's origin or the end of the public path, the change is on the path or
// below it and counts.
bool SoPath::isRelevantNotification(SoNotList* list) const {
    const int length = getLength();
    const SoNotRec* rec = list->getLastRec();
    int p = 0;
    bool mismatch = false;
    while (rec != nullptr && p < length) {
        if (rec->getBase() != getNode(p)) {
            mismatch = true;
            break;
        }
        const SoNotRec* before = rec->getPrevious();
        // A link of a type other than PARENT means the change did not come up from a child, so it
        // began at this node.
        if (before != nullptr && before->getType() != SoNotRec::PARENT) break;
        rec = before;
        ++p;
    }
    if (!mismatch || p == 0) return true;

    // The change came from a child of node p - 1 that is not on the path:
    // it matters only before the path's child and only if it changes state.
    SoChildList* children = getNode(p - 1)->getChildren();
    int k = children != nullptr ? children->find(rec->getBase()) : -1;
    // Children after the path's own cannot influence it: with the path through child 2, a change
    // from child 4 is ignored, while one from child 1 goes on to the state test.
    if (getIndex(p) < k) return false;
    // Each node down to the origin must pass its state on. One that does not affect state contains
    // the change, so the path is unaffected.
    for (; rec != nullptr; rec = rec->getPrevious()) {
        SoBase* base = rec->getBase();
        if (!base->isOfType(SoNode::getClassTypeId())) return true;
        if (!static_cast<SoNode*>(base)->affectsState()) return false;
        const SoNotRec* before = rec->getPrevious();
        if (before == nullptr || before->getType() != SoNotRec::PARENT) return true;
    }
    return true;
}

// Orders by head address, then by index at each level, with a shorter path before its
// continuations: 0, 1 comes before 0, 1, 2, and both before 0, 3. std::less is used because plain
// < gives no dependable order for unrelated pointers.
int SoPathList::comparePaths(const SoPath* a, const SoPath* b) {
    if (a->getHead() != b->getHead())
        return std::less<const SoNode*>()(a->getHead(), b->getHead()) ? -1 : 1;
    int lengthA = a->getLength();
    int lengthB = b->getLength();
    for (int i = 1; i < lengthA; ++i) {
        if (lengthB <= i) return 1;
        if (a->getIndex(i) != b->getIndex(i)) return a->getIndex(i) < b->getIndex(i) ? -1 : 1;
    }
    return lengthA < lengthB ? -1 : 0;
}

void SoPathList::append(SoPath* path) { SoBaseList::append(path); }
void SoFullPathList::append(SoFullPath* path) { SoBaseList::append(path); }

int SoPathList::findPath(const SoPath& path) const {
    for (int i = 0; i < getLength(); ++i) {
        if (*get(i) == path) return i;
    }
    return -1;
}

void SoPathList::sort() {
    // The entries only move: every path keeps its one reference from the list.
    std::vector<SoPath*> paths;
    for (int i = 0; i < getLength(); ++i) paths.push_back(get(i));
    std::stable_sort(paths.begin(), paths.end(),
                     [](const SoPath* a, const SoPath* b) { return comparePaths(a, b) < 0; });
    for (int i = 0; i < getLength(); ++i) SbPList::set(i, paths[static_cast<size_t>(i)]);
}

// Expects a sorted list, where a path's duplicates and continuations follow it. When the fork lies
// at the path's last public node, the next entry only repeats or extends it and is removed. Of 0,
// 1 then 0, 1, 2 then 0, 3, the middle one goes. Running backwards keeps the indices still to be
// visited valid.
void SoPathList::uniquify() {
    for (int i = getLength() - 2; i >= 0; --i) {
        const SoPath* path = get(i);
        if (path->findFork(get(i + 1)) == path->getLength() - 1) remove(i + 1);
    }
}

void SoLightPath::setHead(SoNode* node) {
    head_ = node;
    indices_.truncate(0);
    // The -1 fills the head's slot, so position i means the same as in SoPath.
    indices_.append(-1);
}

// Walks down from the head on every call, so the cost grows with i. An index that no longer names
// a child gives null.
SoNode* SoLightPath::getNode(int i) const {
    SoNode* node = head_;
    for (int j = 1; j <= i && node != nullptr; ++j) {
        SoChildList* children = node->getChildren();
        int index = indices_.get(j);
        if (children == nullptr || index < 0 || index >= children->getLength()) return nullptr;
        node = (*children)[index];
    }
    return node;
}

void SoLightPath::makeTempPath(SoTempPath* tempPath) const {
    if (tempPath == nullptr) {
        SoDebugError::post("SoLightPath::makeTempPath", "Error, NULL SoTempPath");
        return;
    }
    // Replaying the indices one by one from the head turns them back into a chain of nodes.
    tempPath->setHead(head_);
    for (int i = 1; i < getFullLength(); ++i) tempPath->append(indices_.get(i));
}
