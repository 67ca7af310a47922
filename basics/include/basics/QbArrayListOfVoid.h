/*
 * Keeps untyped pointers in one block, with a count of used slots beside the count of allocated
 * ones. Appending is inserting at the end, and set writes through the slot reference that
 * operator[] returns, so insert and operator[] carry the work. The iterator holds a list pointer
 * and an index, with a reserved index value for the finished state.
 */
#pragma once
// Growable array of untyped pointers: the core under every typed array list
// (QbArrayListOf). Indices are the caller's to keep below the size.
#include <basics/QbCollectionOf.h>

class QbArrayListOfVoid : public QbCollectionOf<void*> {
public:
    static constexpr uint32_t defaultMinSize = 7;

    QbArrayListOfVoid() = default;
    QbArrayListOfVoid(const QbArrayListOfVoid& other);
    QbArrayListOfVoid& operator=(const QbArrayListOfVoid& other);
    ~QbArrayListOfVoid() override;

    // Relies on insert accepting an index equal to the size, one past the last element.
    void append(void* element) { insert(size, element); }
    void append(const QbArrayListOfVoid& other) { insert(size, other); }
    void insert(uint32_t index, void* element);
    void insert(uint32_t index, const QbArrayListOfVoid& other);
    void* get(uint32_t index) const;
    void*& operator[](uint32_t index);
    void* operator[](uint32_t index) const { return get(index); }
    void set(uint32_t index, void* element) { (*this)[index] = element; }
    void remove(uint32_t index, uint32_t count = 1);
    void removeAll() override;
    void swap(uint32_t first, uint32_t second);
    void swap(uint32_t first, uint32_t firstCount, uint32_t second, uint32_t secondCount);
    void reverse(uint32_t start, uint32_t count);

    uint32_t getSize() const override { return size; }
    uint32_t getCapacity() const { return capacity; }
    QbIteratorOn<void*>* createIterator() const override;

private:
    // Opens a gap of count slots at index, growing the array when needed.
    void openGap(uint32_t index, uint32_t count);

    // A new list has no block at all: slots stays null while capacity is 0. Only the first size
    // slots hold elements.
    uint32_t size = 0;
    uint32_t capacity = 0;
    void** slots = nullptr;
};

class QbIteratorOnArrayListOfVoid : public QbIteratorOn<void*> {
public:
    // Can never be a real position: size is 32 bits wide, so the highest possible index is
    // 0xFFFFFFFE.
    static constexpr uint32_t done = 0xFFFFFFFF;

    explicit QbIteratorOnArrayListOfVoid(const QbArrayListOfVoid& source) : list(&source) {
        reset();
    }
    QbIteratorOnArrayListOfVoid(const QbIteratorOnArrayListOfVoid&) = default;
    QbIteratorOnArrayListOfVoid& operator=(const QbIteratorOnArrayListOfVoid&) = default;

    // An empty list goes straight to done, so a loop that tests isDone first never reads a slot.
    void reset() override { index = list->getSize() ? 0 : done; }
    // With five elements this starts at index 4, ready to walk back with previous.
    void resetToEnd() { index = list->getSize() ? list->getSize() - 1 : done; }
    bool isDone() const override { return index == done; }
    bool next() override;
    bool previous();
    void*& get() const override;
    const QbCollectionOf<void*>* getCollection() const override { return list; }
    const QbArrayListOfVoid* getArrayList() const { return list; }
    uint32_t getIndex() const { return index; }

private:
    const QbArrayListOfVoid* list;
    uint32_t index = done;
};
