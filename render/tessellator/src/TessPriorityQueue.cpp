/*
 * Hands out vertices in sweep order from two sources: an array sorted once, and a binary heap for
 * vertices added after that. Insertions before init only collect keys; init sorts them, and later
 * insertions go to the heap. The next vertex is the smaller of the array's last live entry and the
 * heap's root, so init has to run before the first minimum or extraction. The sign of a handle
 * tells remove which source holds the vertex.
 */
#include "TessPriorityQueue.h"

#include "TessGeometry.h"

#include <utility>

// Moves the handle at curr down as a hole: smaller children shift up and the handle is written
// once at the end. Each shift also updates handles_[].node, through which heapRemove finds its
// node.
void TessPriorityQueue::floatDown(int32_t curr) {
    int32_t hCurr = nodes_[curr];
    for (;;) {
        int32_t child = curr << 1;
        if (child > heapSize_) {
            break;
        }
        // The last parent may have one child only: with heapSize_ 4, node 2 has child 4 and no 5.
        if (child < heapSize_ &&
            vertLeq(handles_[nodes_[child + 1]].key, handles_[nodes_[child]].key))
            ++child;
        int32_t hChild = nodes_[child];
        if (vertLeq(handles_[hCurr].key, handles_[hChild].key)) break;
        nodes_[curr] = hChild;
        handles_[hChild].node = curr;
        curr = child;
    }
    nodes_[curr] = hCurr;
    handles_[hCurr].node = curr;
}

void TessPriorityQueue::floatUp(int32_t curr) {
    int32_t hCurr = nodes_[curr];
    for (;;) {
        int32_t parent = curr >> 1;
        if (parent == 0) break;
        int32_t hParent = nodes_[parent];
        // Ties keep the parent where it is.
        if (vertLeq(handles_[hParent].key, handles_[hCurr].key)) break;
        nodes_[curr] = hParent;
        handles_[hParent].node = curr;
        curr = parent;
    }
    nodes_[curr] = hCurr;
    handles_[hCurr].node = curr;
}

int32_t TessPriorityQueue::heapInsert(TessVertex* v) {
    int32_t curr = heapSize_ + 1;
    if (curr >= static_cast<int32_t>(nodes_.size())) {
        nodes_.resize(nodes_.size() * 2);
        handles_.resize(handles_.size() * 2);
    }
    heapSize_ = curr;
    int32_t free;
    // Free handles are chained through node and 0 ends the chain, since handle 0 is never given
    // out. When the chain is empty, handles 1 to curr - 1 are all in use, so curr is a fresh one.
    if (freeList_ == 0) {
        free = curr;
    } else {
        free = freeList_;
        freeList_ = handles_[free].node;
    }
    nodes_[curr] = free;
    handles_[free] = {v, curr};
    if (initialized_) floatUp(curr);
    return free;
}

TessVertex* TessPriorityQueue::heapExtractMin() {
    if (heapSize_ == 0) return nullptr;
    int32_t hMin = nodes_[1];
    TessVertex* min = handles_[hMin].key;
    nodes_[1] = nodes_[heapSize_];
    handles_[nodes_[1]].node = 1;
    // Must follow the node update above: in a heap of one, nodes_[1] is still hMin, and that
    // update would overwrite the free-list link.
    handles_[hMin] = {nullptr, freeList_};
    freeList_ = hMin;
    if (--heapSize_ > 0) floatDown(1);
    return min;
}

void TessPriorityQueue::heapRemove(int32_t hCurr) {
    int32_t curr = handles_[hCurr].node;
    nodes_[curr] = nodes_[heapSize_];
    handles_[nodes_[curr]].node = curr;
    if (curr <= --heapSize_) {
        // The element moved in from the end may come from another branch, so it can be smaller
        // than its new parent and then has to rise instead of sink.
        if (curr <= 1 || vertLeq(handles_[nodes_[curr >> 1]].key, handles_[nodes_[curr]].key))
            floatDown(curr);
        else
            floatUp(curr);
    }
    handles_[hCurr] = {nullptr, freeList_};
    freeList_ = hCurr;
}

int32_t TessPriorityQueue::insert(TessVertex* v) {
    if (initialized_) return heapInsert(v);
    if (keys_.size() == keys_.capacity()) keys_.reserve(keys_.empty() ? 32 : keys_.size() * 2);
    keys_.push_back(v);
    ++sortSize_;
    return -static_cast<int32_t>(keys_.size());
}

// Quicksort into decreasing vertex order with a pseudo-random pivot and an
// explicit stack (always recursing on the smaller part); short ranges are
// finished by insertion sort.
void TessPriorityQueue::sortArray() {
    auto key = [this](int32_t i) { return keys_[i]; };
    auto greater = [&](int32_t a, int32_t b) { return !vertLeq(key(a), key(b)); };
    auto less = [&](int32_t a, int32_t b) { return !vertLeq(key(b), key(a)); };

    struct Range {
        int32_t p, r;
    };
    std::vector<Range> stack;
    stack.reserve(64);
    stack.push_back({0, static_cast<int32_t>(order_.size()) - 1});
    uint64_t seed = 2016473283u;
    while (!stack.empty()) {
        int32_t p = stack.back().p, r = stack.back().r;
        stack.pop_back();
        while (r > p + 10) {
            seed = seed * 1539415821u + 1u;
            int32_t i = p + static_cast<int32_t>(seed % static_cast<uint64_t>(r - p + 1));
            int32_t piv = order_[i];
            order_[i] = order_[p];
            // With the pivot at p, the downward scan stops there at the latest and cannot leave
            // the range.
            order_[p] = piv;
            i = p - 1;
            int32_t j = r + 1;
            do {
                do {
                    ++i;
                } while (greater(order_[i], piv));
                do {
                    --j;
                } while (less(order_[j], piv));
                std::swap(order_[i], order_[j]);
            } while (i < j);
            std::swap(order_[i], order_[j]);  // undo the last swap
            // Stacking the longer part and going on with the shorter at least halves the working
            // range per push, which keeps the stack logarithmic.
            if (i - p < r - j) {
                stack.push_back({j + 1, r});
                r = i - 1;
            } else {
                stack.push_back({p, i - 1});
                p = j + 1;
            }
        }
        for (int32_t i = p + 1; i <= r; ++i) {
            int32_t piv = order_[i];
            int32_t j = i;
            for (; j > p && less(order_[j - 1], piv); --j) order_[j] = order_[j - 1];
            order_[j] = piv;
        }
    }
}

void TessPriorityQueue::init() {
    order_.clear();
    order_.reserve(keys_.size());
    // Keys removed before init are null and must not reach the comparisons.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i]) order_.push_back(static_cast<int32_t>(i));
    if (!order_.empty()) sortArray();
    sortSize_ = static_cast<int32_t>(order_.size());
    initialized_ = true;
    for (int32_t i = heapSize_; i >= 1; --i) floatDown(i);
    trimSorted();
}

// Keeps the last counted entry non-null, which minimum and empty rely on. Nulls further in stay
// until they become last.
void TessPriorityQueue::trimSorted() {
    while (sortSize_ > 0 && keys_[order_[sortSize_ - 1]] == nullptr) --sortSize_;
}

TessVertex* TessPriorityQueue::minimum() const {
    if (sortSize_ == 0) return heapMinimum();
    TessVertex* sortMin = keys_[order_[sortSize_ - 1]];
    TessVertex* heapMin = heapMinimum();
    // Ties go to the heap here and in extractMin alike, so extractMin returns the vertex minimum
    // just showed.
    if (heapMin && vertLeq(heapMin, sortMin)) return heapMin;
    return sortMin;
}

TessVertex* TessPriorityQueue::extractMin() {
    if (sortSize_ == 0) return heapExtractMin();
    TessVertex* sortMin = keys_[order_[sortSize_ - 1]];
    TessVertex* heapMin = heapMinimum();
    if (heapMin && vertLeq(heapMin, sortMin)) return heapExtractMin();
    --sortSize_;
    trimSorted();
    return sortMin;
}

void TessPriorityQueue::remove(int32_t handle) {
    if (handle >= 0) {
        heapRemove(handle);
        return;
    }
    // Only the key is cleared, because order_ and other handles refer to positions in keys_.
    keys_[-(handle + 1)] = nullptr;
    if (initialized_) trimSorted();
}
