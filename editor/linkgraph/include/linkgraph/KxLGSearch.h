#pragma once
// The backward best-first timing search of the wiring view: its nodes, the
// small chained sets of visited tap ids, the block pools both come from and
// the reference-counted pool handle that effect rows share with their
// connection lists. Effect rows drive searches; nothing else keeps nodes.

#include <basics/QbComparatorOf.h>
#include <basics/QbPriorityQueueOf.h>
#include <linkgraph/KxLGTapId.h>

#include <cstdint>
#include <new>

// Hands out raw storage for T in blocks; storage only returns by reset.
template <class T>
class KxLGAllocList {
public:
    explicit KxLGAllocList(long perBlock) : blockSize(perBlock > 0 ? perBlock : 1) {}
    ~KxLGAllocList() {
        while (head != nullptr) {
            Block* next = head->next;
            ::operator delete(head->storage);
            delete head;
            head = next;
        }
    }
    KxLGAllocList(const KxLGAllocList&) = delete;
    KxLGAllocList& operator=(const KxLGAllocList&) = delete;

    void* newAlloc() {
        for (;;) {
            if (current != nullptr && --current->remaining >= 0)
                return static_cast<char*>(current->storage) + current->remaining * sizeof(T);
            if (current != nullptr) ++current->remaining;
            if (current != nullptr && current->next != nullptr) {
                current = current->next;
                continue;
            }
            auto* block = new Block;
            block->storage = ::operator new(sizeof(T) * static_cast<size_t>(blockSize));
            block->remaining = block->capacity = blockSize;
            if (tail != nullptr)
                tail->next = block;
            else
                head = block;
            tail = block;
            current = block;
        }
    }
    void reset() {
        current = head;
        for (Block* b = head; b != nullptr; b = b->next) b->remaining = b->capacity;
    }
    long getBlockCount() const {
        long n = 0;
        for (Block* b = head; b != nullptr; b = b->next) ++n;
        return n;
    }

private:
    struct Block {
        void* storage = nullptr;
        long remaining = 0;
        long capacity = 0;
        Block* next = nullptr;
    };
    Block* current = nullptr;
    Block* head = nullptr;
    Block* tail = nullptr;
    long blockSize;
};

template <class T>
struct KxLGPtrHandle {
    T* object;
    long refCount;
    void addRef() { ++refCount; }
    // Frees the pool and the handle with the last reference.
    void removeRef() {
        if (--refCount <= 0) {
            delete object;
            delete this;
        }
    }
};

// A counted pointer to a pool: copies share the handle.
template <class T>
class KxLGPtrTo {
public:
    KxLGPtrTo() = default;
    explicit KxLGPtrTo(T* object) : handle(new KxLGPtrHandle<T>{object, 1}) {}
    KxLGPtrTo(const KxLGPtrTo& other) : handle(other.handle) {
        if (handle != nullptr) handle->addRef();
    }
    KxLGPtrTo& operator=(const KxLGPtrTo& other) {
        if (other.handle != nullptr) other.handle->addRef();
        if (handle != nullptr) handle->removeRef();
        handle = other.handle;
        return *this;
    }
    virtual ~KxLGPtrTo() {
        if (handle != nullptr) handle->removeRef();
    }
    T* get() const { return handle != nullptr ? handle->object : nullptr; }
    T* operator->() const { return get(); }
    long getRefCount() const { return handle != nullptr ? handle->refCount : 0; }

private:
    KxLGPtrHandle<T>* handle = nullptr;
};

// 64 hashed tap ids, chained to the set it extends.
class KxLGMiniSet {
public:
    explicit KxLGMiniSet(KxLGMiniSet* extends);
    static void* operator new(size_t) { return mygAllocator.newAlloc(); }
    static void* operator new(size_t, void* where) { return where; }
    static void operator delete(void*) {}

    static uint32_t miniHash(uint32_t key);
    bool isMember(uint32_t key) const;
    // False only when this set is full.
    bool insert(uint32_t key);
    KxLGMiniSet* getNext() const { return next; }

    static KxLGAllocList<KxLGMiniSet> mygAllocator;

private:
    static constexpr uint32_t empty = 0xFFFFFFFFu;
    uint32_t slots[64];
    KxLGMiniSet* next;
};

class KxLGGraphNode;

class KxLGGraphNodeComparator : public QbComparatorOf<KxLGGraphNode*> {
public:
    int32_t operator()(KxLGGraphNode* const& a, KxLGGraphNode* const& b) const override;
};

using KxLGGraphQueue = QbPriorityQueueOf<KxLGGraphNode*>;

// One reached tap: the time from its firing to the root tap's firing.
class KxLGGraphNode {
public:
    KxLGGraphNode(KxLGMiniSet* visited, float time, const KxLGTapSpecifier& tap,
                  bool throughSelfLoop);
    static void* operator new(size_t) { return mygAllocator.newAlloc(); }
    static void operator delete(void*) {}

    const KxLGTapSpecifier& getTap() const { return tap; }
    float getTime() const { return time; }
    bool isThroughSelfLoop() const { return throughSelfLoop; }
    KxLGMiniSet* getVisited() const { return visited; }

    // Expands the node: queues the taps that fire it, against the flow.
    void queueConnectedNodes(KxLGGraphQueue& queue, uint32_t startId, bool& zeroDurationSeen,
                             KxEffect* searchedEffect, float minimumDuration);

    static KxLGAllocList<KxLGGraphNode> mygAllocator;

private:
    void queueInputChildren(KxLGGraphQueue& queue);
    void queueEffectChildren(KxLGGraphQueue& queue, bool& zeroDurationSeen,
                             KxEffect* searchedEffect, float minimumDuration);

    KxLGTapSpecifier tap;
    KxLGMiniSet* visited;
    float time;
    bool throughSelfLoop;
};

// Runs one search: resets the pools, makes the root and the queue. The rule
// for popped nodes is the caller's loop.
class KxLGSearch {
public:
    KxLGSearch(const KxLGTapSpecifier& root, bool expandRootAtOnce, float minimumDuration);
    ~KxLGSearch() { queue.removeAll(); }
    KxLGSearch(const KxLGSearch&) = delete;
    KxLGSearch& operator=(const KxLGSearch&) = delete;

    // Null when the queue is empty.
    KxLGGraphNode* pop();
    void expand(KxLGGraphNode* node);
    bool zeroDurationSeen() const { return zeroSeen; }

private:
    KxLGGraphNodeComparator comparator;
    KxLGGraphQueue queue;
    KxEffect* searchedEffect;
    uint32_t startId;
    float minimumDuration;
    bool zeroSeen = false;
};
