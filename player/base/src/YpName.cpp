/*
 * Interns texts so that equal ones share a single entry, found through a chained hash table of
 * 1999 buckets. Lookup and creation happen under one lock, so two threads asking for the same new
 * text cannot make two entries. Entries and texts stay in place until ypFreeNameTable, which ends
 * the life of the pointers handed out; a later insert starts a fresh table.
 */
#include <playerbase/YpName.h>

#include <playerbase/YpLog.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

constexpr uint32_t kBuckets = 1999;
constexpr size_t kPoolSize = 4000;

struct Pool {
    char bytes[kPoolSize];
    char* free;
    size_t left;
    Pool* previous;
};

// Several scenes intern names on their own threads, so the table locks.
struct Table {
    std::mutex mutex;
    YpNameEntry** buckets = nullptr;
    Pool* pools = nullptr;
};

Table& table() {
    static Table t;
    return t;
}

[[noreturn]] void outOfMemory() { ypFatal(1011, "Out of memory."); }

template <typename T>
T* allocate(size_t bytes) {
    void* p = std::calloc(1, bytes);
    if (!p) outOfMemory();
    return static_cast<T*>(p);
}

// A copy of the text: in the newest pool when it fits one, else on its own.
const char* storeText(Table& t, const char* text, size_t length) {
    const size_t bytes = length + 1;
    char* copy;
    // A text of 3998 characters needs 3999 bytes and goes into a pool; one of 3999 needs 4000 and
    // gets its own block. ypFreeNameTable repeats this test, so change both together.
    if (bytes < kPoolSize) {
        if (!t.pools || t.pools->left < bytes) {
            Pool* pool = allocate<Pool>(sizeof(Pool));
            pool->free = pool->bytes;
            pool->left = kPoolSize;
            pool->previous = t.pools;
            t.pools = pool;
        }
        copy = t.pools->free;
        t.pools->free += bytes;
        t.pools->left -= bytes;
    } else {
        copy = allocate<char>(bytes);
    }
    std::memcpy(copy, text, bytes);
    return copy;
}

}  // namespace

uint32_t YpName::hashOf(const char* text) {
    uint32_t hash = 0;
    int shift = 0;
    for (const char* p = text ? text : ""; *p; ++p) {
        const uint32_t c =
            static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
        // Shifts run 0, 5, 10, 15, 20, then 25 wraps to 1. "ab" gives 97 ^ (98 << 5) = 97 ^ 3136 =
        // 3105.
        hash ^= c << shift;
        shift += 5;
        if (shift > 24) shift -= 24;
    }
    return hash;
}

const YpNameEntry* YpNameEntry::insert(const char* text) {
    if (!text) text = "";
    const uint32_t hash = YpName::hashOf(text);
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (!t.buckets) t.buckets = allocate<YpNameEntry*>(kBuckets * sizeof(YpNameEntry*));
    // A reference to the bucket itself, so assigning head below links the new entry in front.
    YpNameEntry*& head = t.buckets[hash % kBuckets];
    for (YpNameEntry* e = head; e; e = e->next) {
        if (e->hash == hash && std::strcmp(e->text, text) == 0) return e;
    }
    const char* copy = storeText(t, text, std::strlen(text));
    YpNameEntry* entry = allocate<YpNameEntry>(sizeof(YpNameEntry));
    *entry = YpNameEntry{copy, hash, head};
    head = entry;
    return entry;
}

YpName::YpName() : entry_(YpNameEntry::insert("")) {}

YpName::YpName(const char* text) : entry_(YpNameEntry::insert(text)) {}

void ypFreeNameTable() {
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (t.buckets) {
        for (uint32_t b = 0; b < kBuckets; ++b) {
            for (YpNameEntry* e = t.buckets[b]; e;) {
                YpNameEntry* next = e->next;
                if (std::strlen(e->text) + 1 >= kPoolSize) std::free(const_cast<char*>(e->text));
                std::free(e);
                e = next;
            }
        }
        std::free(t.buckets);
        t.buckets = nullptr;
    }
    // Pools go last, because the loop above still reads the texts inside them.
    while (t.pools) {
        Pool* previous = t.pools->previous;
        std::free(t.pools);
        t.pools = previous;
    }
}
