#pragma once
// A node designated by the chain of nodes from a head down to it, with the
// child index taken at each step, so a node shared under several parents is
// told apart. Paths audit the graph: their indices follow insertions and
// removals of children. Actions, picking, sensors and selection use them.
//
// The public part of a path ends at its first node that is not a group; the
// nodes below (a node kit's private parts) are hidden but still there:
// getFullLength() counts them, and getNode(getFullLength() - 1) is the hidden
// tail. SoFullPath answers getTail() and getLength() on the full length.

#include <scenecore/SbPList.h>
#include <scenecore/SoBase.h>
#include <scenecore/SoNodeList.h>

class SoNode;
class SoNotList;
class SoOutput;
class SoPathList;
class SoWriteAction;

class SoPath : public SoBase {
public:
    SoPath();
    explicit SoPath(int approxLength);
    explicit SoPath(SoNode* head);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    void setHead(SoNode* node);
    // Appends the tail's child at `childIndex` (the tail of the full path).
    void append(int childIndex);
    // Appends node as a child of the tail; on an empty path, sets the head.
    void append(SoNode* node);
    // Appends fromPath, not repeating its head when that is our last node.
    void append(const SoPath* fromPath);
    void push(int childIndex) { append(childIndex); }
    void pop() { truncate(getFullLength() - 1); }

    SoNode* getHead() const { return getFullLength() > 0 ? getNode(0) : nullptr; }
    SoNode* getTail() const { return getLength() > 0 ? getNode(getLength() - 1) : nullptr; }
    SoNode* getNode(int i) const { return nodes_.get(i); }
    int getIndex(int i) const { return indices_.get(i); }
    SoNode* getNodeFromTail(int i) const { return getNode(getLength() - 1 - i); }
    int getIndexFromTail(int i) const { return getIndex(getLength() - 1 - i); }
    // Number of public nodes.
    int getLength() const;
    int getFullLength() const { return nodes_.getLength(); }

    // Keeps the first `start` nodes and notifies.
    void truncate(int start) { truncate(start, true); }

    bool containsNode(const SoNode* node) const;
    bool containsPath(const SoPath* other) const;
    // Position just before the first differing index, -1 for different heads.
    int findFork(const SoPath* other) const;
    // A new path from node `start` over numNodes nodes (0: to the end).
    SoPath* copy(int start = 0, int numNodes = 0) const;

    friend bool operator==(const SoPath& a, const SoPath& b);
    friend bool operator!=(const SoPath& a, const SoPath& b) { return !(a == b); }

    static SoPath* getByName(const SbName& name);
    static int getByName(const SbName& name, SoPathList& list);

    // Writes the path record: the head node through the action (so only
    // the part of the graph up to the path), then the child indices.
    void write(SoWriteAction* action);

    void auditPath(bool flag) { doAuditors_ = flag; }
    // Whether a change reaching the head affects the node the path leads to.
    bool isRelevantNotification(SoNotList* list) const;

    // Called by child lists when the children of `parent` change.
    void insertIndex(SoNode* parent, int newIndex);
    void removeIndex(SoNode* parent, int oldIndex);
    void replaceIndex(SoNode* parent, int index, SoNode* newChild);

protected:
    // For temporary paths: no references, no auditing.
    SoPath(int approxLength, bool referencing);
    ~SoPath() override;
    bool readInstance(SoInput* in, unsigned short flags) override;

    void append(SoNode* node, int index);
    void truncate(int start, bool doNotify);
    // Position of the first occurrence of node, or -1.
    int findNode(const SoNode* node) const;

private:
    static SoType classTypeId;

    SoNodeList nodes_;
    SbIntList indices_;
    mutable int numPublic_ = -1;
    mutable int minNumPublic_ = 0;
    bool doAuditors_ = true;
};

// A path seen with its hidden tail.
class SoFullPath : public SoPath {
public:
    SoFullPath() = default;
    explicit SoFullPath(int approxLength) : SoPath(approxLength) {}

    void pop() { truncate(getFullLength() - 1); }
    SoNode* getTail() const { return getFullLength() > 0 ? getNode(getFullLength() - 1) : nullptr; }
    SoNode* getNodeFromTail(int i) const { return getNode(getFullLength() - 1 - i); }
    int getIndexFromTail(int i) const { return getIndex(getFullLength() - 1 - i); }
    int getLength() const { return getFullLength(); }

protected:
    SoFullPath(int approxLength, bool referencing) : SoPath(approxLength, referencing) {}
};

// Short-lived path made during traversal: it neither references its nodes
// nor audits them, so it must not outlive them.
class SoTempPath : public SoFullPath {
public:
    explicit SoTempPath(int approxLength) : SoFullPath(approxLength, false) {}
};
