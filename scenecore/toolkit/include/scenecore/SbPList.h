#pragma once
// Growable array of untyped pointers, the storage under every toolkit list,
// with typed forms for string pointers and integers. Owns only its array.

#include <cstdint>

class SbString;

class SbPList {
public:
    SbPList();
    explicit SbPList(int initSize);
    SbPList(const SbPList& other);
    ~SbPList();

    void append(void* ptr) {
        if (numPtrs_ + 1 > ptrsSize_) expand(numPtrs_ + 1);
        ptrs_[numPtrs_++] = ptr;
    }
    // Inserts before index `addBefore`; past the end, the list is first
    // extended with nulls up to that index.
    void insert(void* ptr, int addBefore);
    void remove(int which);
    int find(const void* ptr) const;
    int getLength() const { return numPtrs_; }
    void truncate(int start) { numPtrs_ = start; }
    void copy(const SbPList& other);

    SbPList& operator=(const SbPList& other) {
        copy(other);
        return *this;
    }
    // Grows the list with nulls when index is past the end.
    void*& operator[](int index) {
        if (index >= numPtrs_) grow(index);
        return ptrs_[index];
    }
    void* get(int index) const { return ptrs_[index]; }
    void set(int index, void* ptr) { ptrs_[index] = ptr; }

    bool operator==(const SbPList& other) const;
    bool operator!=(const SbPList& other) const { return !(*this == other); }

    // Sets the count, growing the capacity when needed; new slots are not cleared.
    void setSize(int size) {
        if (size > ptrsSize_) expand(size);
        numPtrs_ = size;
    }
    // Makes room for at least `size` pointers.
    void expand(int size);

private:
    void grow(int max);

    void** ptrs_;
    int numPtrs_;
    int ptrsSize_;
};

// List of string pointers; the strings are not owned.
class SbStringList : public SbPList {
public:
    SbStringList() = default;
    explicit SbStringList(int initSize) : SbPList(initSize) {}

    void append(SbString* string) { SbPList::append(string); }
    void insert(SbString* string, int addBefore) { SbPList::insert(string, addBefore); }
    int find(const SbString* string) const { return SbPList::find(string); }
    SbString*& operator[](int index) {
        return reinterpret_cast<SbString*&>(SbPList::operator[](index));
    }
};

// List of 32-bit integers held in pointer slots.
class SbIntList : public SbPList {
public:
    SbIntList() = default;
    explicit SbIntList(int initSize) : SbPList(initSize) {}

    void append(int32_t value) { SbPList::append(toPtr(value)); }
    void insert(int32_t value, int addBefore) { SbPList::insert(toPtr(value), addBefore); }
    int find(int32_t value) const { return SbPList::find(toPtr(value)); }
    int32_t operator[](int index) {
        return static_cast<int32_t>(reinterpret_cast<intptr_t>(SbPList::operator[](index)));
    }
    int32_t get(int index) const {
        return static_cast<int32_t>(reinterpret_cast<intptr_t>(SbPList::get(index)));
    }
    void set(int index, int32_t value) { SbPList::set(index, toPtr(value)); }

private:
    static void* toPtr(int32_t value) {
        return reinterpret_cast<void*>(static_cast<intptr_t>(value));
    }
};
