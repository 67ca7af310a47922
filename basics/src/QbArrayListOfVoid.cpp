/*
 * Keeps a growable array of untyped pointers and copies the pointers, not what they point to.
 * Insertions make room through openGap, which alone enlarges the storage, while remove gives
 * storage back when little of it is used. Indices are checked by assertions, so callers must pass
 * valid ones. References to slots hold only until the storage is reallocated. The iterator keeps a
 * pointer to the list and an index, so the list has to outlive it.
 */
#include <basics/QbArrayListOfVoid.h>

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <vector>

// A copy of a non-empty list keeps the spare capacity too, while a copy of an empty one allocates
// nothing, whatever the capacity of the source.
QbArrayListOfVoid::QbArrayListOfVoid(const QbArrayListOfVoid& other)
    : size(other.size), capacity(other.size ? other.capacity : 0) {
    if (capacity) {
        slots = new void*[capacity];
        std::copy(other.slots, other.slots + size, slots);
    }
}

QbArrayListOfVoid& QbArrayListOfVoid::operator=(const QbArrayListOfVoid& other) {
    if (this != &other) {
        // The copy is made before anything changes, so a failed allocation leaves this list as it
        // was. After the swaps, the destructor of copy frees the old storage.
        QbArrayListOfVoid copy(other);
        std::swap(size, copy.size);
        std::swap(capacity, copy.capacity);
        std::swap(slots, copy.slots);
    }
    return *this;
}

QbArrayListOfVoid::~QbArrayListOfVoid() { delete[] slots; }

// Moves the tail up by count and already counts the new slots in size. Their contents are stale or
// uninitialised, so the caller must fill them at once.
void QbArrayListOfVoid::openGap(uint32_t index, uint32_t count) {
    assert(index <= size);
    // Tested by subtraction, since size + count could wrap around.
    if (count > UINT32_MAX - size) throw std::length_error("QbArrayListOfVoid too long");
    uint32_t newSize = size + count;
    if (newSize <= capacity) {
        // The ranges overlap and the target lies to the right, so the copy has to run from the
        // back.
        std::copy_backward(slots + index, slots + size, slots + newSize);
        size = newSize;
        return;
    }
    // Held in 64 bits so that doubling cannot wrap. For example, a capacity of 7 that must hold 20
    // goes to 15 and then 31.
    uint64_t cap = capacity ? capacity : defaultMinSize;
    while (cap < newSize) cap = cap * 2 + 1;
    if (cap > UINT32_MAX) cap = UINT32_MAX;
    // Allocated before the old storage is freed, so the list is unchanged if this throws.
    void** grown = new void*[cap];
    std::copy(slots, slots + index, grown);
    std::copy(slots + index, slots + size, grown + index + count);
    delete[] slots;
    slots = grown;
    capacity = uint32_t(cap);
    size = newSize;
}

void QbArrayListOfVoid::insert(uint32_t index, void* element) {
    openGap(index, 1);
    slots[index] = element;
}

void QbArrayListOfVoid::insert(uint32_t index, const QbArrayListOfVoid& other) {
    // Opening the gap would move the very elements that are to be copied.
    assert(&other != this);
    uint32_t n = other.size;
    if (n == 0) return;
    openGap(index, n);
    std::copy(other.slots, other.slots + n, slots + index);
}

void* QbArrayListOfVoid::get(uint32_t index) const {
    assert(index < size);
    return slots[index];
}

void*& QbArrayListOfVoid::operator[](uint32_t index) {
    assert(index < size);
    return slots[index];
}

void QbArrayListOfVoid::remove(uint32_t index, uint32_t count) {
    if (count == 0) return;
    // Written as size - index because index + count could overflow.
    assert(index < size && count <= size - index);
    uint32_t newSize = size - count;
    // Storage shrinks once less than a quarter would be used. With capacity 63 and 5 elements
    // left, it halves to 31 and then 15, where 5 is no longer below 15 / 4, provided
    // defaultMinSize is lower than that.
    if (newSize < capacity / 4) {
        uint32_t cap = capacity;
        while (cap > defaultMinSize && newSize < cap / 4) cap >>= 1;
        if (cap < defaultMinSize) cap = defaultMinSize;
        void** shrunk = new void*[cap];
        std::copy(slots, slots + index, shrunk);
        std::copy(slots + index + count, slots + size, shrunk + index);
        delete[] slots;
        slots = shrunk;
        capacity = cap;
    } else {
        std::copy(slots + index + count, slots + size, slots + index);
    }
    size = newSize;
}

// Frees the storage as well, whereas remove keeps room for at least defaultMinSize elements.
void QbArrayListOfVoid::removeAll() {
    delete[] slots;
    slots = nullptr;
    size = 0;
    capacity = 0;
}

void QbArrayListOfVoid::swap(uint32_t first, uint32_t second) {
    assert(first < size && second < size);
    if (first != second) std::swap(slots[first], slots[second]);
}

void QbArrayListOfVoid::swap(uint32_t first, uint32_t firstCount, uint32_t second,
                             uint32_t secondCount) {
    // Puts the blocks in ascending order, so that the rest handles one case only. They must not
    // overlap.
    if (first > second) {
        std::swap(first, second);
        std::swap(firstCount, secondCount);
    }
    assert(first + firstCount <= second && second + secondCount <= size);
    // [A middle B] becomes [B middle A]; each block keeps its order.
    std::vector<void*> a(slots + first, slots + first + firstCount);
    // Blocks of unequal length shift the middle, so all three parts are saved first. In 1 2 3 4 5,
    // swapping one element at 0 with two at 3 gives 4 5 2 3 1.
    std::vector<void*> middle(slots + first + firstCount, slots + second);
    std::vector<void*> b(slots + second, slots + second + secondCount);
    void** out = slots + first;
    out = std::copy(b.begin(), b.end(), out);
    out = std::copy(middle.begin(), middle.end(), out);
    std::copy(a.begin(), a.end(), out);
}

void QbArrayListOfVoid::reverse(uint32_t start, uint32_t count) {
    if (count == 0) return;
    assert(start < size && count <= size - start);
    std::reverse(slots + start, slots + start + count);
}

QbIteratorOn<void*>* QbArrayListOfVoid::createIterator() const {
    // The caller owns the iterator and deletes it.
    return new QbIteratorOnArrayListOfVoid(*this);
}

bool QbIteratorOnArrayListOfVoid::next() {
    // The done state is final: once past either end, neither next nor previous brings the iterator
    // back.
    if (index == done) return false;
    if (++index >= list->getSize()) index = done;
    return index != done;
}

bool QbIteratorOnArrayListOfVoid::previous() {
    if (index == done) return false;
    index = index == 0 ? done : index - 1;
    return index != done;
}

void*& QbIteratorOnArrayListOfVoid::get() const {
    assert(index != done);
    // The cast lets a caller overwrite elements through an iterator, even one made from a const
    // list.
    return (*const_cast<QbArrayListOfVoid*>(list))[index];
}
