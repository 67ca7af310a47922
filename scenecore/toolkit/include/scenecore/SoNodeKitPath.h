#pragma once
// A path seen through its kits: of its nodes it shows the head and the
// node kits only, so an application steps from kit to kit without knowing
// their inner parts. Kits answer one from createPathToPart.

#include <scenecore/SoPath.h>

class SoBaseKit;

class SoNodeKitPath : public SoPath {
public:
    // Kit nodes: the head and every later node kit.
    int getLength() const;
    // The last kit node (the head when no kit follows); null when empty.
    SoNode* getTail() const;
    // Kit node i from the head; past the last, the last.
    SoNode* getNode(int i) const;
    // Kit node i from the tail; past the head, the head.
    SoNode* getNodeFromTail(int i) const;
    // Keeps kit nodes 0 to length - 1.
    void truncate(int length);
    void pop() { truncate(getLength() - 1); }
    // Continues the path from its tail kit down to childKit. A kit not
    // found below the tail kit leaves the path as it is.
    void append(SoBaseKit* childKit);
    // The same, then on along fromPath below its head.
    void append(const SoNodeKitPath* fromPath);
    bool containsNode(SoBaseKit* node) const;
    // The last kit node both share; -1 for different heads.
    int findFork(const SoNodeKitPath* path) const;

    friend bool operator==(const SoNodeKitPath& a, const SoNodeKitPath& b);

protected:
    explicit SoNodeKitPath(int approxLength) : SoPath(approxLength) {}
    ~SoNodeKitPath() override = default;

private:
    friend class SoBaseKit;
    friend class SoNodekitParts;

    // For kits, which build their paths as kit paths.
    static SoNodeKitPath* create(int approxLength = 4) { return new SoNodeKitPath(approxLength); }
    // A new kit path with the same nodes and indices.
    static SoNodeKitPath* copyOf(const SoPath* path);
    // Positions of the kit nodes in the full path.
    int kitPosition(int i) const;
    bool isKitNode(int position) const;
    // Appends the full path from the tail kit down to node; FALSE when not found.
    bool appendDownTo(SoNode* node);
};
