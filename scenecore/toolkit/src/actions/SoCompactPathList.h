#pragma once
// A sorted list of paths with one head turned into a tree of child indices
// in one integer array, walked while an action applied to the list
// traverses. A record is: n, then n child indices in ascending order, then
// the n slots of the children's records; n = 0 marks a path's tail.

#include <cstddef>
#include <vector>

class SoPath;
class SoPathList;

class SoCompactPathList {
public:
    // Paths whose head differs from the first path's are left out, with a warning.
    explicit SoCompactPathList(const SoPathList& list);

    // Back at the head.
    void reset();
    // The children of the current node that lie on paths.
    void getChildren(int& numIndices, const int*& indices) const;
    // Descends to the child at childIndex: answers how many children of it
    // lie on paths (0 at a tail), or -1 when it lies on none.
    int push(int childIndex);
    void pop();

private:
    // Appends the record of the node at `depth` shared by paths [begin, end).
    int fillRecord(const std::vector<const SoPath*>& paths, size_t begin, size_t end, int depth);

    std::vector<int> array_;
    int curSlot_ = 0;
    // The slot of each level of the current path, the head's at the bottom;
    // it grows with the paths, however deep they are.
    std::vector<int> stack_;
};
