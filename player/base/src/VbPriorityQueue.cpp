/*
 * Keeps queued elements in one first-in, first-out list per level and hands out the lowest
 * numbered level first. The links and the level mark live in the elements, so queuing allocates
 * nothing and an element can be in one queue at a time. Callers' level numbers go through
 * levelIndex, except in count, which clamps its own.
 */
#include <playerbase/VbPriorityQueue.h>

VbPriorityQueueElement::~VbPriorityQueueElement() = default;

// Only the low 8 bits count: 300 gives 44 levels and 256 gives none. The extra list keeps the
// array from being empty then.
VbPriorityQueue::VbPriorityQueue(int levels)
    : numLevels_(levels & 0xFF), lists_(new List[size_t(levels & 0xFF) + 1]) {}

VbPriorityQueue::~VbPriorityQueue() = default;

int VbPriorityQueue::levelIndex(int level) const {
    if (level == kLastLevel) return numLevels_ - 1;
    return level >= 0 && level < numLevels_ ? level : -1;
}

bool VbPriorityQueue::enqueue(VbPriorityQueueElement* element, int level) {
    const int index = levelIndex(level);
    // An element still marked as queued is refused, since relinking it would break the list it is
    // in.
    if (index < 0 || !element || element->level_ != VbPriorityQueueElement::kNotQueued)
        return false;
    List& list = lists_[index];
    element->next_ = nullptr;
    element->level_ = uint8_t(index);
    if (list.tail) {
        list.tail->next_ = element;
    } else {
        list.head = element;
    }
    list.tail = element;
    ++list.count;
    return true;
}

VbPriorityQueueElement* VbPriorityQueue::dequeue(int limit) {
    const int last = levelIndex(limit);
    // An invalid limit makes last -1, so nothing is taken.
    for (int i = 0; i <= last; ++i) {
        List& list = lists_[i];
        VbPriorityQueueElement* element = list.head;
        if (!element) continue;
        list.head = element->next_;
        // The tail must not keep pointing at the element that leaves, or the next enqueue would
        // link behind it.
        if (!list.head) list.tail = nullptr;
        --list.count;
        element->next_ = nullptr;
        element->level_ = VbPriorityQueueElement::kNotQueued;
        return element;
    }
    return nullptr;
}

bool VbPriorityQueue::remove(VbPriorityQueueElement* element) {
    if (!element) return false;
    for (int i = 0; i < numLevels_; ++i) {
        List& list = lists_[i];
        VbPriorityQueueElement* previous = nullptr;
        for (VbPriorityQueueElement* e = list.head; e; previous = e, e = e->next_) {
            if (e != element) continue;
            (previous ? previous->next_ : list.head) = e->next_;
            if (list.tail == e) list.tail = previous;
            --list.count;
            e->next_ = nullptr;
            e->level_ = VbPriorityQueueElement::kNotQueued;
            return true;
        }
    }
    return false;
}

int VbPriorityQueue::count(int upTo) const {
    const int last = upTo >= 0 && upTo < numLevels_ ? upTo : numLevels_ - 1;
    if (upTo < 0) return 0;
    int total = 0;
    for (int i = 0; i <= last; ++i) total += lists_[i].count;
    return total;
}

// Appends whole lists to the target in ascending level order, behind what it already holds. With
// 2, 0 and 1 elements on levels 1 to 3, merging them onto 0 returns 3. A target inside the range
// is refused.
int VbPriorityQueue::mergeLevels(int from, int to, int onto) {
    from = levelIndex(from);
    to = levelIndex(to);
    onto = levelIndex(onto);
    if (from < 0 || to < 0 || onto < 0 || to < from || (onto >= from && onto <= to)) return 0;
    List& target = lists_[onto];
    int moved = 0;
    for (int i = from; i <= to; ++i) {
        List& list = lists_[i];
        if (!list.head) continue;
        for (VbPriorityQueueElement* e = list.head; e; e = e->next_) e->level_ = uint8_t(onto);
        if (target.tail) {
            target.tail->next_ = list.head;
        } else {
            target.head = list.head;
        }
        target.tail = list.tail;
        target.count += list.count;
        moved += list.count;
        list = List();
    }
    return moved;
}
