#pragma once
// The Transaction Manager's queue: a fixed number of levels, each a
// first-in first-out list of intrusive elements; lower levels are served
// first. Level 255 stands for the last level in every operation. No locking:
// the user serialises access.

#include <cstdint>
#include <memory>

class VbPriorityQueueElement {
public:
    static constexpr int kNotQueued = 255;

    VbPriorityQueueElement() = default;
    virtual ~VbPriorityQueueElement();

    // The level the element is queued at, or kNotQueued.
    int getQueueLevel() const { return level_; }

private:
    friend class VbPriorityQueue;
    uint8_t level_ = kNotQueued;
    VbPriorityQueueElement* next_ = nullptr;
};

class VbPriorityQueue {
public:
    static constexpr int kLastLevel = 255;

    // The low byte of `levels` gives the number of levels.
    explicit VbPriorityQueue(int levels);
    virtual ~VbPriorityQueue();
    VbPriorityQueue(const VbPriorityQueue&) = delete;
    VbPriorityQueue& operator=(const VbPriorityQueue&) = delete;

    // Appends at the tail of the level; false for a level beyond the last, a
    // null element or one that is queued already.
    bool enqueue(VbPriorityQueueElement* element, int level);
    // Removes the head of the lowest non-empty level among 0..limit; null when
    // they are all empty or the limit is beyond the last level.
    VbPriorityQueueElement* dequeue(int limit);
    // Unlinks the element from whichever level holds it; true when found.
    bool remove(VbPriorityQueueElement* element);
    // Elements in levels 0..upTo (beyond the last level: all).
    int count(int upTo) const;
    // Moves all elements of levels from..to, level by level, to the tail of
    // level onto; the number moved. Refused (0) unless all three are levels,
    // from <= to and onto lies outside from..to.
    int mergeLevels(int from, int to, int onto);

    int getNumLevels() const { return numLevels_; }

private:
    struct List {
        VbPriorityQueueElement* head = nullptr;
        VbPriorityQueueElement* tail = nullptr;
        int count = 0;
    };
    int levelIndex(int level) const;  // -1 when not a level

    int numLevels_;
    std::unique_ptr<List[]> lists_;
};
