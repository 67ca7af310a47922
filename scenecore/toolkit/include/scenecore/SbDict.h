#pragma once
// Hash dictionary from pointer-sized keys to untyped values, with a fixed
// number of buckets. Keys are usually interned name texts or object addresses.

#include <cstdint>

class SbPList;

class SbDict {
public:
    using Key = uintptr_t;

    explicit SbDict(int entries = 251);
    ~SbDict();
    SbDict(const SbDict&) = delete;
    SbDict& operator=(const SbDict&) = delete;

    // Adds or replaces; true when the key was new.
    bool enter(Key key, void* value);
    bool find(Key key, void*& value) const;
    bool remove(Key key);
    void clear();

    // Visits every entry, bucket by bucket, each chain from its head.
    void applyToAll(void (*rtn)(Key key, void* value)) const;
    void applyToAll(void (*rtn)(Key key, void* value, void* data), void* data) const;
    // Empties both lists, then appends every key (as a pointer) and value.
    void makePList(SbPList& keys, SbPList& values) const;

    // Key of a pointer (an interned name text, an object).
    static Key keyOf(const void* ptr) { return reinterpret_cast<Key>(ptr); }

private:
    struct Entry {
        Key key;
        void* value;
        Entry* next;
    };

    Entry*& bucketOf(Key key) const { return buckets_[key % static_cast<Key>(tableSize_)]; }

    int tableSize_;
    Entry** buckets_;
};
