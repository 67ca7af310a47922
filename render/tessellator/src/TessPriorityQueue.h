#pragma once
// Event queue of the sweep: vertices in sweep order. The initial vertices are
// sorted once into an array; vertices made during the sweep (intersections)
// go into a binary heap. Growth failures throw std::bad_alloc.

#include "TessMesh.h"

#include <cstdint>
#include <vector>

class TessPriorityQueue {
public:
    // Before init: appends to the sort array (handle -(index + 1)); after: heap.
    int32_t insert(TessVertex* v);
    void init();
    TessVertex* extractMin();
    TessVertex* minimum() const;
    void remove(int32_t handle);
    bool empty() const { return sortSize_ == 0 && heapSize_ == 0; }

private:
    struct Handle {
        TessVertex* key;
        int32_t node;  // heap node, or the next free handle
    };
    int32_t heapInsert(TessVertex* v);
    TessVertex* heapExtractMin();
    void heapRemove(int32_t handle);
    void floatDown(int32_t curr);
    void floatUp(int32_t curr);
    TessVertex* heapMinimum() const { return heapSize_ ? handles_[nodes_[1]].key : nullptr; }
    void sortArray();
    void trimSorted();

    // Heap: nodes numbered from 1, each naming a handle.
    std::vector<int32_t> nodes_ = std::vector<int32_t>(33, 0);
    std::vector<Handle> handles_ = std::vector<Handle>(33, Handle{nullptr, 0});
    int32_t heapSize_ = 0;
    int32_t freeList_ = 0;
    bool initialized_ = false;

    // Sort array: keys in insertion order and, after init, indices into them in
    // decreasing vertex order (the smallest last).
    std::vector<TessVertex*> keys_;
    std::vector<int32_t> order_;
    int32_t sortSize_ = 0;
};
