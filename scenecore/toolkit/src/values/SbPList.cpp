/*
 * Keeps an ordered, growable array of untyped pointers, freeing only the array and not what the
 * pointers refer to. numPtrs_ counts the entries in use and ptrsSize_ the allocated slots.
 * expand() changes only the allocation, so slots past numPtrs_ hold no meaningful value until
 * grow(), insert() or copy() fills them.
 */
#include <scenecore/SbPList.h>

#include <cstring>

SbPList::SbPList() : ptrs_(nullptr), numPtrs_(0), ptrsSize_(0) {}

SbPList::SbPList(int initSize) : SbPList() {
    if (initSize > 0) expand(initSize);
}

SbPList::SbPList(const SbPList& other) : SbPList() {
    if (other.ptrsSize_ > 0) {
        ptrs_ = new void*[other.ptrsSize_];
        ptrsSize_ = other.ptrsSize_;
    }
    copy(other);
}

SbPList::~SbPList() { delete[] ptrs_; }

void SbPList::expand(int size) {
    if (size <= ptrsSize_) return;
    // Capacity doubles from 4, so a request for 9 slots in a new list allocates 16.
    int capacity = ptrsSize_ == 0 ? 4 : ptrsSize_;
    while (capacity < size) capacity *= 2;
    void** grown = new void*[capacity];
    if (numPtrs_ > 0) memcpy(grown, ptrs_, sizeof(void*) * static_cast<size_t>(numPtrs_));
    delete[] ptrs_;
    ptrs_ = grown;
    ptrsSize_ = capacity;
}

void SbPList::grow(int max) {
    int newCount = max + 1;
    expand(newCount);
    // Slots from expand() are uninitialised, so they are set to null before the new count exposes
    // them.
    for (int i = numPtrs_; i < newCount; ++i) ptrs_[i] = nullptr;
    numPtrs_ = newCount;
}

void SbPList::insert(void* ptr, int addBefore) {
    if (addBefore > numPtrs_) grow(addBefore);
    if (numPtrs_ + 1 > ptrsSize_) expand(numPtrs_ + 1);
    // Shifting runs from the end down so that no pointer is overwritten before it has moved.
    for (int i = numPtrs_; i > addBefore; --i) ptrs_[i] = ptrs_[i - 1];
    ptrs_[addBefore] = ptr;
    ++numPtrs_;
}

void SbPList::remove(int which) {
    if (which < 0 || which >= numPtrs_) return;  // a failed find() result: nothing to remove
    for (int i = which; i < numPtrs_ - 1; ++i) ptrs_[i] = ptrs_[i + 1];
    --numPtrs_;
}

int SbPList::find(const void* ptr) const {
    for (int i = 0; i < numPtrs_; ++i) {
        if (ptrs_[i] == ptr) return i;
    }
    return -1;
}

void SbPList::copy(const SbPList& other) {
    if (&other == this) return;
    expand(other.numPtrs_);
    if (other.numPtrs_ > 0)
        memcpy(ptrs_, other.ptrs_, sizeof(void*) * static_cast<size_t>(other.numPtrs_));
    numPtrs_ = other.numPtrs_;
}

bool SbPList::operator==(const SbPList& other) const {
    if (numPtrs_ != other.numPtrs_) return false;
    for (int i = 0; i < numPtrs_; ++i) {
        if (ptrs_[i] != other.ptrs_[i]) return false;
    }
    return true;
}
