#include <basics/QbHashTableOfVoid.h>

#include <cassert>
#include <utility>

const uint32_t QbHashTableOfVoid::numBucketsTable[] = {
    0,      23,      109,     449,      1823,      7321,      29311, 117269,
    469099, 1876417, 7505681, 30022781, 120091177, 480364727, 0};

namespace {
const uint32_t firstSize = 23;
using Bucket = QbHashTableOfVoid::Bucket;
}  // namespace

QbHashTableOfVoid::QbHashTableOfVoid(const QbHashOn<const void*>& h)
    : bucketCount(firstSize), buckets(new Bucket*[firstSize]()), hasher(h.copy()) {}

QbHashTableOfVoid::QbHashTableOfVoid(const QbHashTableOfVoid& other)
    : QbHashTableOfVoid(*other.hasher) {
    insert(other);
}

QbHashTableOfVoid& QbHashTableOfVoid::operator=(const QbHashTableOfVoid& other) {
    if (this == &other) return *this;
    QbHashTableOfVoid copy(*other.hasher);
    // Same bucket count as the source, entries re-hashed with the new hasher.
    delete[] copy.buckets;
    copy.bucketCount = other.bucketCount;
    copy.buckets = new Bucket*[other.bucketCount]();
    for (uint32_t b = 0; b < other.bucketCount; ++b)
        for (Bucket* e = other.buckets[b]; e; e = e->next) {
            uint32_t h = (*copy.hasher)(e->key);
            Bucket*& head = copy.buckets[h % copy.bucketCount];
            head = new Bucket{head, h, e->key, e->value};
            ++copy.count;
        }
    swap(copy);
    return *this;
}

QbHashTableOfVoid::~QbHashTableOfVoid() {
    freeEntries();
    delete[] buckets;
    delete hasher;
}

void QbHashTableOfVoid::freeEntries() {
    for (uint32_t b = 0; b < bucketCount; ++b) {
        Bucket* e = buckets[b];
        while (e) {
            Bucket* n = e->next;
            delete e;
            e = n;
        }
        buckets[b] = nullptr;
    }
    count = 0;
}

void QbHashTableOfVoid::swap(QbHashTableOfVoid& other) {
    std::swap(count, other.count);
    std::swap(bucketCount, other.bucketCount);
    std::swap(buckets, other.buckets);
    std::swap(hasher, other.hasher);
}

QbHashTableOfVoid::Bucket* QbHashTableOfVoid::find(const void* key) const {
    uint32_t h = (*hasher)(key);
    for (Bucket* e = buckets[h % bucketCount]; e; e = e->next)
        if (e->hash == h && hasher->areEqual(e->key, key)) return e;
    return nullptr;
}

void QbHashTableOfVoid::insert(void* key, void* value) {
    uint32_t h = (*hasher)(key);
    Bucket*& head = buckets[h % bucketCount];
    head = new Bucket{head, h, key, value};
    ++count;
    if (count > uint64_t(bucketCount) * 4) rehash(+1);
}

void QbHashTableOfVoid::insert(const QbHashTableOfVoid& other) {
    if (&other == this) return;
    for (uint32_t b = 0; b < other.bucketCount; ++b)
        for (Bucket* e = other.buckets[b]; e; e = e->next) insert(e->key, e->value);
}

void* QbHashTableOfVoid::get(const void* key) const {
    Bucket* e = find(key);
    assert(e);
    return e->value;
}

void*& QbHashTableOfVoid::operator[](const void* key) {
    Bucket* e = find(key);
    assert(e);
    return e->value;
}

void* QbHashTableOfVoid::getKey(const void* key) const {
    Bucket* e = find(key);
    assert(e);
    return e->key;
}

void QbHashTableOfVoid::remove(const void* key) {
    uint32_t h = (*hasher)(key);
    for (Bucket** link = &buckets[h % bucketCount]; *link; link = &(*link)->next) {
        Bucket* e = *link;
        if (e->hash == h && hasher->areEqual(e->key, key)) {
            *link = e->next;
            delete e;
            --count;
            if (bucketCount > firstSize && count < bucketCount / 4) rehash(-1);
            return;
        }
    }
}

void QbHashTableOfVoid::removeAll() {
    freeEntries();
    delete[] buckets;
    bucketCount = firstSize;
    buckets = new Bucket*[firstSize]();
}

void QbHashTableOfVoid::rehash(int step) {
    uint32_t i = 1;
    while (numBucketsTable[i] != 0 && numBucketsTable[i] != bucketCount) ++i;
    if (numBucketsTable[i] == 0) return;
    uint32_t size = numBucketsTable[i + step];
    if (size == 0) return;
    auto** fresh = new Bucket*[size]();
    for (uint32_t b = 0; b < bucketCount; ++b) {
        Bucket* e = buckets[b];
        while (e) {
            Bucket* n = e->next;
            Bucket*& head = fresh[e->hash % size];
            e->next = head;
            head = e;
            e = n;
        }
    }
    delete[] buckets;
    buckets = fresh;
    bucketCount = size;
}

QbIteratorOn<void*>* QbHashTableOfVoid::createIterator() const {
    return new QbIteratorOnHashTableOfVoid(*this);
}

void QbIteratorOnHashTableOfVoid::findFirst() const {
    if (entry || bucket == done) return;
    for (uint32_t b = 0; b < table->getBucketCount(); ++b)
        if (Bucket* e = table->getChain(b)) {
            bucket = b;
            entry = e;
            return;
        }
    bucket = done;
}

bool QbIteratorOnHashTableOfVoid::isDone() const {
    findFirst();
    return bucket == done;
}

bool QbIteratorOnHashTableOfVoid::next() {
    if (isDone()) return false;
    if (entry->next) {
        entry = entry->next;
        return true;
    }
    for (uint32_t b = bucket + 1; b < table->getBucketCount(); ++b)
        if (Bucket* e = table->getChain(b)) {
            bucket = b;
            entry = e;
            return true;
        }
    bucket = done;
    entry = nullptr;
    return false;
}

void*& QbIteratorOnHashTableOfVoid::get() const {
    findFirst();
    assert(entry);
    return entry->value;
}

void*& QbIteratorOnHashTableOfVoid::getKey() const {
    findFirst();
    assert(entry);
    return entry->key;
}
