#pragma once
// Doubly linked list of untyped pointers: the core under every typed linked
// list (QbLinkedListOf). Positional lookups remember the last link found, so
// walking the positions in order costs one step each.
#include <basics/QbCollectionOf.h>

class QbLinkedListOfVoid : public QbCollectionOf<void*> {
public:
    struct Link {
        void* value;  // first member: a reference to the value is the link's address
        Link* next;
        Link* prev;
    };
    static constexpr uint32_t noPosition = 0xFFFFFFFF;

    QbLinkedListOfVoid() = default;
    QbLinkedListOfVoid(const QbLinkedListOfVoid& other);
    QbLinkedListOfVoid(QbLinkedListOfVoid&& other) noexcept;
    QbLinkedListOfVoid& operator=(const QbLinkedListOfVoid& other);
    ~QbLinkedListOfVoid() override;

    void append(void* element) { insert(count, element); }
    void append(const QbLinkedListOfVoid& other) { insert(count, other); }
    void adoptingAppend(QbLinkedListOfVoid& other) { adoptingInsert(count, other); }
    void insert(uint32_t index, void* element);
    void insert(uint32_t index, const QbLinkedListOfVoid& other);
    void adoptingInsert(uint32_t index, QbLinkedListOfVoid& other);
    void* get(uint32_t index) const { return getLink(index)->value; }
    void*& operator[](uint32_t index) { return getLink(index)->value; }
    void* operator[](uint32_t index) const { return get(index); }
    void set(uint32_t index, void* element) { getLink(index)->value = element; }
    void* replace(uint32_t index, void* element);
    bool find(const void* element, uint32_t& index) const;
    void* remove(uint32_t index);
    QbLinkedListOfVoid remove(uint32_t index, uint32_t n);
    void removeAll() override;
    void swap(uint32_t first, uint32_t second);

    uint32_t getSize() const override { return count; }
    QbIteratorOn<void*>* createIterator() const override;

    // For the iterators.
    Link* getHead() const { return head; }
    Link* getTail() const { return tail; }
    // Position of the cached link, noPosition when none (for tests of the cache).
    uint32_t getCachedPosition() const { return cachedPosition; }

private:
    Link* getLink(uint32_t index) const;
    void incrementCount(uint32_t from, uint32_t to);
    void decrementCount(uint32_t from, uint32_t to);
    // Links the chain first..last (n links, not yet in any list) at index.
    void spliceIn(uint32_t index, Link* first, Link* last, uint32_t n);
    void clearCache() const {
        cachedPosition = noPosition;
        cachedLink = nullptr;
    }

    Link* head = nullptr;
    Link* tail = nullptr;
    uint32_t count = 0;
    mutable uint32_t cachedPosition = noPosition;
    mutable Link* cachedLink = nullptr;
};

class QbIteratorOnLinkedListOfVoid : public QbIteratorOn<void*> {
public:
    explicit QbIteratorOnLinkedListOfVoid(const QbLinkedListOfVoid& source) : list(&source) {
        reset();
    }
    QbIteratorOnLinkedListOfVoid(const QbIteratorOnLinkedListOfVoid&) = default;
    QbIteratorOnLinkedListOfVoid& operator=(const QbIteratorOnLinkedListOfVoid&) = default;

    void reset() override { current = list->getHead(); }
    void resetToEnd() { current = list->getTail(); }
    bool isDone() const override { return current == nullptr; }
    bool next() override;
    bool previous();
    void*& get() const override { return current->value; }
    const QbCollectionOf<void*>* getCollection() const override { return list; }
    const QbLinkedListOfVoid* getLinkedList() const { return list; }
    uint32_t getIndex() const;

private:
    const QbLinkedListOfVoid* list;
    QbLinkedListOfVoid::Link* current = nullptr;
};
