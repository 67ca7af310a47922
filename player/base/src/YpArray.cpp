/*
 * Stores fixed-size elements as raw bytes in one heap block, and builds on it an array of pointers
 * that can hold references to its objects. Bytes between count_ and capacity_ are kept zero, so
 * that lengthening the array exposes zero elements or null pointers without clearing them. The
 * pointer array relies on this when it grows and reads the old slot.
 */
#include <playerbase/YpArray.h>

#include <playerbase/YpLog.h>
#include <playerbase/YpRefCount.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void outOfMemory() { ypFatal(1011, "Out of memory."); }

// Element counts and byte sizes are kept within 32 bits.
int checkedCount(int64_t n) {
    // Callers add in 64 bits and pass the sum here before narrowing it.
    if (n < 0 || n > INT32_MAX) outOfMemory();
    return static_cast<int>(n);
}

}  // namespace

YpArray::YpArray(int elementSize) : elementSize_(elementSize > 0 ? elementSize : 1) {}

YpArray::YpArray(const YpArray& other)
    : elementSize_(other.elementSize_), growthStep_(other.growthStep_) {
    *this = other;
}

YpArray& YpArray::operator=(const YpArray& other) {
    if (this == &other) return *this;
    // The old block is laid out for another element size, so it is dropped and not reused.
    if (elementSize_ != other.elementSize_) {
        std::free(data_);
        data_ = nullptr;
        count_ = capacity_ = 0;
        elementSize_ = other.elementSize_;
    }
    if (capacity_ < other.count_) reallocate(other.count_);
    if (other.count_ > 0) std::memcpy(data_, other.data_, size_t(other.count_) * elementSize_);
    if (count_ > other.count_) {
        // Going from 5 elements to 3 clears elements 3 and 4, which keeps the spare room zero.
        std::memset(at(other.count_), 0, size_t(count_ - other.count_) * elementSize_);
    }
    count_ = other.count_;
    return *this;
}

YpArray::~YpArray() { std::free(data_); }

// Sets the capacity exactly, up or down, and leaves count_ to the caller. data_ changes only after
// success, so a failure still leaves the old block owned.
void YpArray::reallocate(int elements) {
    const int64_t bytes = int64_t(elements) * elementSize_;
    if (bytes > INT32_MAX) outOfMemory();
    // A size of 0 may make realloc return null, which would look like a failure.
    void* p = std::realloc(data_, bytes > 0 ? size_t(bytes) : 1);
    if (!p) outOfMemory();
    data_ = static_cast<uint8_t*>(p);
    if (elements > capacity_) {
        std::memset(data_ + int64_t(capacity_) * elementSize_, 0,
                    size_t(elements - capacity_) * elementSize_);
    }
    capacity_ = elements;
}

// Only lengthens; truncate shortens. With capacity 4 and a growth step of 8, asking for 5
// allocates 13 elements and sets the count to 5.
void YpArray::setLength(int n) {
    if (n < 0) return;
    if (capacity_ < n) reallocate(checkedCount(int64_t(n) + growthStep_));
    if (count_ < n) count_ = n;
}

void YpArray::truncate(int n) {
    if (n < 0) n = 0;
    if (n >= count_) return;
    reallocate(n);
    count_ = n;
}

void YpArray::insertSpace(int position, int n) {
    if (n <= 0) return;
    if (position < 0) position = 0;
    // Past the end the array is lengthened: with 3 elements, 2 inserted at position 5 give 7, of
    // which 3 to 6 are zero.
    if (position >= count_) {
        setLength(checkedCount(int64_t(position) + n));
        return;
    }
    const int newCount = checkedCount(int64_t(count_) + n);
    if (capacity_ < newCount) reallocate(checkedCount(int64_t(newCount) + growthStep_));
    std::memmove(at(position + n), at(position), size_t(count_ - position) * elementSize_);
    std::memset(at(position), 0, size_t(n) * elementSize_);
    count_ = newCount;
}

// Returns the count afterwards. Removing 2 of 5 elements at position 1 moves elements 3 and 4 down
// to 1 and 2, then clears 3 and 4.
int YpArray::remove(int position, int n) {
    if (position < 0 || position >= count_ || n <= 0) return count_;
    if (n > count_ - position) n = count_ - position;
    const int tail = count_ - position - n;
    std::memmove(at(position), at(position + n), size_t(tail) * elementSize_);
    std::memset(at(count_ - n), 0, size_t(n) * elementSize_);
    count_ -= n;
    return count_;
}

// Compares all bytes of an element, including padding if it is a structure.
int YpArray::find(const void* element) const {
    for (int i = 0; i < count_; ++i) {
        if (std::memcmp(at(i), element, size_t(elementSize_)) == 0) return i;
    }
    return -1;
}

// ---- YpPtrArray

YpPtrArray::YpPtrArray() : array_(sizeof(YpRefCount*)) {}

YpPtrArray::YpPtrArray(const YpPtrArray& other) : YpPtrArray() { *this = other; }

YpPtrArray& YpPtrArray::operator=(const YpPtrArray& other) {
    if (this == &other) return *this;
    // Comes before owning_ changes, because the old pointers must be released under the flag they
    // were stored with.
    truncate(0);
    owning_ = other.owning_;
    const int n = other.getLength();
    array_.setLength(n);
    for (int i = 0; i < n; ++i) {
        YpRefCount* p = other.get(i);
        if (p && owning_) p->ref();
        slots()[i] = p;
    }
    return *this;
}

YpPtrArray::~YpPtrArray() { truncate(0); }

void YpPtrArray::release(YpRefCount* p) {
    if (p && owning_) p->unref();
}

void YpPtrArray::append(YpRefCount* p) { set(getLength(), p); }

void YpPtrArray::insert(YpRefCount* p, int position) {
    if (position < 0) position = 0;
    array_.insertSpace(position, 1);
    if (p && owning_) p->ref();
    // The slot is looked up after insertSpace, which may have moved the block.
    slots()[position] = p;
}

void YpPtrArray::remove(int position, int n) {
    const int count = getLength();
    if (position < 0 || n <= 0 || position >= count) return;
    if (n > count - position) n = count - position;
    // Take the elements out before releasing them: a destructor may come
    // back to this array.
    std::vector<YpRefCount*> dropped(slots() + position, slots() + position + n);
    array_.remove(position, n);
    if (owning_) {
        for (YpRefCount* p : dropped) release(p);
    }
}

// remove drops the references, then the byte array gives the memory back.
void YpPtrArray::truncate(int position) {
    if (position < 0) position = 0;
    remove(position, getLength() - position);
    array_.truncate(position);
}

YpRefCount* YpPtrArray::get(int index) const {
    return index >= 0 && index < getLength() ? slots()[index] : nullptr;
}

void YpPtrArray::set(int index, YpRefCount* p) {
    if (index < 0) return;
    if (index >= getLength()) array_.setLength(checkedCount(int64_t(index) + 1));
    // The new reference is taken before the old one is dropped, so storing the same pointer again
    // cannot destroy the object. The slot is already updated when a destructor runs.
    if (p && owning_) p->ref();
    YpRefCount* old = slots()[index];
    slots()[index] = p;
    release(old);
}

int YpPtrArray::find(const YpRefCount* p) const {
    for (int i = 0; i < getLength(); ++i) {
        if (slots()[i] == p) return i;
    }
    return -1;
}
