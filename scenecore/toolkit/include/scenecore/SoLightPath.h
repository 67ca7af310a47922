#pragma once
// A cheap chain of child indices under a head node, pushed and popped while
// an action traverses; a real path is made from it only on request.

#include <scenecore/SbPList.h>

class SoNode;
class SoTempPath;

class SoLightPath {
public:
    explicit SoLightPath(int approxLength = 32) : indices_(approxLength) {}

    void setHead(SoNode* node);
    void push() { indices_.append(-1); }
    void push(int childIndex) { indices_.append(childIndex); }
    void append(int childIndex) { indices_.append(childIndex); }
    void pop() { indices_.truncate(indices_.getLength() - 1); }
    void setTail(int childIndex) { indices_.set(indices_.getLength() - 1, childIndex); }
    void truncate(int start) { indices_.truncate(start); }

    SoNode* getHead() const { return head_; }
    int getFullLength() const { return indices_.getLength(); }
    int getIndex(int i) const { return indices_.get(i); }
    // Follows the child indices from the head.
    SoNode* getNode(int i) const;
    SoNode* getTail() const { return getNode(getFullLength() - 1); }

    // Gives tempPath this head and these child indices.
    void makeTempPath(SoTempPath* tempPath) const;

private:
    SoNode* head_ = nullptr;
    SbIntList indices_;
};
