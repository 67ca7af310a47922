#pragma once
// Binary heap over an array list, ordered by a comparator: the item that
// ranks first comes out first. Position 0 of the array holds a placeholder.
// Lazy insertion appends without sifting; the heap is rebuilt before the
// next removal. The queue does not own its items.
#include <basics/QbArrayListOf.h>
#include <basics/QbComparatorOf.h>

template <class T>
class QbPriorityQueueOf {
public:
    explicit QbPriorityQueueOf(const QbComparatorOf<T>& comparator) : compare(comparator) {
        heap.append(T());
    }

    uint32_t getSize() const { return heap.getSize() - 1; }
    bool isEmpty() const { return getSize() == 0; }
    void removeAll() {
        heap.removeAll();
        heap.append(T());
        ordered = true;
    }

    void insert(T item) {
        heap.append(item);
        uint32_t i = getSize();
        while (i > 1 && compare(item, heap[i / 2]) < 0) {
            heap[i] = heap[i / 2];
            i /= 2;
        }
        heap[i] = item;
    }

    void insertLazy(T item) {
        heap.append(item);
        uint32_t i = getSize();
        if (i > 1 && compare(item, heap[i / 2]) < 0) ordered = false;
    }

    // The first item, without removing it.
    T getFirst() {
        restoreOrder();
        return heap[1];
    }

    T removeFirst() {
        restoreOrder();
        T first = heap[1];
        uint32_t last = getSize();
        heap[1] = heap[last];
        heap.remove(last);
        if (getSize() > 1) percolateDown(1);
        return first;
    }

    void percolateDown(uint32_t hole) {
        uint32_t n = getSize();
        T item = heap[hole];
        while (hole * 2 <= n) {
            uint32_t child = hole * 2;
            if (child < n && compare(heap[child + 1], heap[child]) < 0) ++child;
            if (compare(heap[child], item) >= 0) break;
            heap[hole] = heap[child];
            hole = child;
        }
        heap[hole] = item;
    }

private:
    void restoreOrder() {
        if (ordered) return;
        for (uint32_t i = getSize() / 2; i >= 1; --i) percolateDown(i);
        ordered = true;
    }

    const QbComparatorOf<T>& compare;
    QbArrayListOf<T> heap;
    bool ordered = true;
};
