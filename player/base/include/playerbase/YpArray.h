#pragma once
// Growable arrays of the player. YpArray holds fixed-size raw elements and
// zero-fills new space; YpPtrArray holds counted pointers and, when owning,
// references what it stores. A size that cannot be allocated raises the fatal
// "Out of memory." message.

#include <cstdint>

class YpRefCount;

class YpArray {
public:
    explicit YpArray(int elementSize);
    YpArray(const YpArray& other);
    YpArray& operator=(const YpArray& other);
    ~YpArray();

    // Grows to at least n elements; never shrinks.
    void setLength(int n);
    // Shrinks count and capacity to n when n is below the count.
    void truncate(int n);
    // Inserts n zeroed elements at position (beyond the end: grows to position + n).
    void insertSpace(int position, int n);
    // Removes n elements from position; returns the new count. Ranges
    // reaching outside the array are cut to it.
    int remove(int position, int n);
    // Index of the first element equal byte for byte to *element, or -1.
    int find(const void* element) const;

    int getLength() const { return count_; }
    int getCapacity() const { return capacity_; }
    int getElementSize() const { return elementSize_; }
    void* getData() { return data_; }
    const void* getData() const { return data_; }
    // Address of element i (no check: callers keep i below the count).
    void* at(int i) { return data_ + static_cast<intptr_t>(i) * elementSize_; }
    const void* at(int i) const { return data_ + static_cast<intptr_t>(i) * elementSize_; }

private:
    void reallocate(int elements);

    int32_t count_ = 0;
    uint8_t* data_ = nullptr;
    int32_t elementSize_;
    int32_t growthStep_ = 5;
    int32_t capacity_ = 0;
};

class YpPtrArray {
public:
    // Reads or assigns one element.
    class Element {
    public:
        operator YpRefCount*() const { return array_.get(index_); }
        Element& operator=(YpRefCount* p) {
            array_.set(index_, p);
            return *this;
        }

    private:
        friend class YpPtrArray;
        Element(YpPtrArray& array, int index) : array_(array), index_(index) {}
        YpPtrArray& array_;
        int index_;
    };

    YpPtrArray();
    YpPtrArray(const YpPtrArray& other);
    YpPtrArray& operator=(const YpPtrArray& other);
    ~YpPtrArray();

    void append(YpRefCount* p);
    void insert(YpRefCount* p, int position);
    // Drops n elements from position; nothing for a negative position or n <= 0.
    void remove(int position, int n);
    // Drops everything from position on.
    void truncate(int position);

    // The pointer at index, null outside the array.
    YpRefCount* get(int index) const;
    // Stores p at index (growing the array when needed), the new pointer
    // referenced before the old one is dropped. Negative indices are ignored.
    void set(int index, YpRefCount* p);
    Element operator[](int index) { return Element(*this, index); }
    YpRefCount* operator[](int index) const { return get(index); }
    int find(const YpRefCount* p) const;

    int getLength() const { return array_.getLength(); }
    bool isOwning() const { return owning_; }
    // A non-owning array stores pointers without references.
    void setOwning(bool owning) { owning_ = owning; }

private:
    void release(YpRefCount* p);
    YpRefCount** slots() { return static_cast<YpRefCount**>(array_.getData()); }
    YpRefCount* const* slots() const { return static_cast<YpRefCount* const*>(array_.getData()); }

    YpArray array_;
    bool owning_ = true;
};
