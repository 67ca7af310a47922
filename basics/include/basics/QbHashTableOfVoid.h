#pragma once
// Chained hash table of untyped keys and values, hashed and compared through
// an owned hasher: the core under QbDictionaryOf and QbSetOf. This level
// does not look for an existing key on insertion.
#include <basics/QbCollectionOf.h>
#include <basics/QbHashOn.h>

class QbHashTableOfVoid : public QbCollectionOf<void*> {
public:
    struct Bucket {
        Bucket* next;
        uint32_t hash;
        void* key;
        void* value;
    };
    // Bucket counts, between two 0 sentinels.
    static const uint32_t numBucketsTable[];

    explicit QbHashTableOfVoid(const QbHashOn<const void*>& hasher);
    QbHashTableOfVoid(const QbHashTableOfVoid& other);
    QbHashTableOfVoid& operator=(const QbHashTableOfVoid& other);
    ~QbHashTableOfVoid() override;

    void swap(QbHashTableOfVoid& other);
    void insert(void* key, void* value);
    void insert(const QbHashTableOfVoid& other);
    bool isMember(const void* key) const { return find(key) != nullptr; }
    // The key must be present.
    void* get(const void* key) const;
    void*& operator[](const void* key);
    void* getKey(const void* key) const;
    void remove(const void* key);
    void removeAll() override;

    uint32_t getSize() const override { return count; }
    uint32_t getBucketCount() const { return bucketCount; }
    QbIteratorOn<void*>* createIterator() const override;
    const QbHashOn<const void*>& getHasher() const { return *hasher; }

    // For the iterator.
    Bucket* getChain(uint32_t bucket) const { return buckets[bucket]; }

private:
    Bucket* find(const void* key) const;
    void rehash(int step);
    void freeEntries();

    uint32_t count = 0;
    uint32_t bucketCount = 0;
    Bucket** buckets = nullptr;
    QbHashOn<const void*>* hasher = nullptr;
};

class QbIteratorOnHashTableOfVoid : public QbIteratorOn<void*> {
public:
    static constexpr uint32_t done = 0xFFFFFFFF;

    explicit QbIteratorOnHashTableOfVoid(const QbHashTableOfVoid& source) : table(&source) {}
    QbIteratorOnHashTableOfVoid(const QbIteratorOnHashTableOfVoid&) = default;
    QbIteratorOnHashTableOfVoid& operator=(const QbIteratorOnHashTableOfVoid&) = default;

    void reset() override {
        bucket = 0;
        entry = nullptr;
    }
    bool isDone() const override;
    bool next() override;
    void*& get() const override;
    void*& getKey() const;
    const QbCollectionOf<void*>* getCollection() const override { return table; }
    const QbHashTableOfVoid* getHashTable() const { return table; }

private:
    // Positions on the first entry when none is current.
    void findFirst() const;

    const QbHashTableOfVoid* table;
    mutable uint32_t bucket = 0;
    mutable QbHashTableOfVoid::Bucket* entry = nullptr;
};
