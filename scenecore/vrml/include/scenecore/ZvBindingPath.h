#pragma once
// A remembered path to a bound node (or a global light) that survives edits
// of the graph: when the held path loses its tail, the node is looked for
// again below the deepest ancestor still in place, else the path is dropped.
// Every change is told to the callback first, with the old and new chains.

#include <scenecore/SoNodeList.h>

class SoFullPath;
class SoNode;
class SoPath;

class ZvBindingPath {
public:
    using ChangeCB = void(void* userData, const SoNodeList& oldNodes, const SoNodeList& newNodes);

    explicit ZvBindingPath(ChangeCB* callback = nullptr, void* userData = nullptr);
    ~ZvBindingPath();
    ZvBindingPath(const ZvBindingPath&) = delete;
    ZvBindingPath& operator=(const ZvBindingPath&) = delete;

    // Holds a private copy of the path; null lets go.
    void setPath(const SoPath* path);
    // Repaired first when the graph changed under it; null when unbound.
    SoFullPath* getPath();
    SoNode* getNode();
    // TRUE when a LOD or Switch on the path does not take the path's child.
    int isSwitchedOff();
    void revalidate();
    // How many nodes at the ends of the candidate and the remembered chain agree.
    int matchTail(const SoPath* candidate) const;
    // The nodes of the path as they were when it was set, head first.
    const SoNodeList& getNodes() const { return nodes_; }

private:
    SoFullPath* path_ = nullptr;
    SoNodeList nodes_;
    ChangeCB* callback_;
    void* userData_;
    int passesSwitch_ = 0;
};
