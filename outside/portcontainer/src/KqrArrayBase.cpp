/*
 * Keeps elements as raw bytes in one heap block, with count_ elements in use out of capacity_
 * allocated. append goes through grow and grow through reserve, which may move the block, so an
 * address from getData or at can go stale after either call.
 */
#include <portcontainer/KqrArrayBase.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

KqrArrayBase::KqrArrayBase(int elementSize) : elementSize_(elementSize > 0 ? elementSize : 1) {}

KqrArrayBase::~KqrArrayBase() { std::free(data_); }

bool KqrArrayBase::reserve(int capacity) {
    if (capacity <= capacity_) return true;
    if (static_cast<size_t>(capacity) > SIZE_MAX / static_cast<size_t>(elementSize_)) return false;
    void* grown = std::realloc(data_, static_cast<size_t>(capacity) * elementSize_);
    // On failure realloc leaves the old block valid, so data_ must stay untouched.
    if (!grown) return false;
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
    return true;
}

bool KqrArrayBase::grow(int count) {
    if (count < 0) return false;
    if (count <= count_) return true;
    if (count > capacity_) {
        // Doubling keeps repeated one-by-one growth linear.
        int wanted = capacity_ > INT_MAX / 2 ? INT_MAX : capacity_ * 2;
        if (wanted < count) wanted = count;
        // With capacity 3 and count 4 this asks for 6 first, then for just 4 if memory is short.
        if (!reserve(wanted) && !reserve(count)) return false;
    }
    // Needed even without reallocation, since shrink leaves old bytes behind.
    std::memset(data_ + static_cast<size_t>(count_) * elementSize_, 0,
                static_cast<size_t>(count - count_) * elementSize_);
    count_ = count;
    return true;
}

void KqrArrayBase::shrink(int count) {
    if (count >= 0 && count < count_) count_ = count;
}

bool KqrArrayBase::append(const void* element) {
    if (count_ == INT_MAX || !grow(count_ + 1)) return false;
    // grow has already raised count_, so the new slot is the last one.
    std::memcpy(data_ + static_cast<size_t>(count_ - 1) * elementSize_, element, elementSize_);
    return true;
}

void KqrArrayBase::clear() {
    std::free(data_);
    data_ = nullptr;
    count_ = capacity_ = 0;
}

void* KqrArrayBase::at(int index) {
    if (index < 0 || index >= count_) return nullptr;
    return data_ + static_cast<size_t>(index) * elementSize_;
}
