#pragma once
// Growable array of fixed-size, trivially copyable elements, used by the
// render back-ends for index lists and object lists. Growth reports failure
// instead of throwing, so callers can drop work when memory runs out.

#include <cstddef>

class KqrArrayBase {
public:
    explicit KqrArrayBase(int elementSize);
    ~KqrArrayBase();
    KqrArrayBase(const KqrArrayBase&) = delete;
    KqrArrayBase& operator=(const KqrArrayBase&) = delete;

    // Makes the array hold count elements (new ones zeroed); a smaller count
    // leaves it as it is. False, with nothing changed, when count is negative
    // or memory runs out.
    bool grow(int count);
    // Drops elements from the end so that at most count remain; the storage stays.
    void shrink(int count);
    // Adds one element (copied from element) at the end.
    bool append(const void* element);
    // Frees the storage.
    void clear();

    int getCount() const { return count_; }
    int getElementSize() const { return elementSize_; }
    void* getData() { return data_; }
    const void* getData() const { return data_; }
    // Address of element index, or null when it is out of range.
    void* at(int index);

private:
    bool reserve(int capacity);

    char* data_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
    int elementSize_;
};

// Typed view of KqrArrayBase for trivially copyable T.
template <class T>
class KqrArray : public KqrArrayBase {
public:
    KqrArray() : KqrArrayBase(static_cast<int>(sizeof(T))) {}
    T* data() { return static_cast<T*>(getData()); }
    const T* data() const { return static_cast<const T*>(getData()); }
    T& operator[](int i) { return data()[i]; }
    const T& operator[](int i) const { return data()[i]; }
    bool append(const T& v) { return KqrArrayBase::append(&v); }
};
