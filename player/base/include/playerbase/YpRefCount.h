#pragma once
// Reference-counted base of the player's nodes, transactions, URL objects and
// pixel stores. The count is 0 after construction; the creator takes the first
// reference. Counts may change on several threads at once.

#include <atomic>
#include <cstdint>

class YpRefCount {
public:
    YpRefCount() = default;
    virtual ~YpRefCount();
    YpRefCount(const YpRefCount&) = delete;
    YpRefCount& operator=(const YpRefCount&) = delete;

    virtual YpRefCount* ref();
    // Drops a reference; the last one deletes the object and gives null.
    virtual YpRefCount* unref();
    virtual void unrefNoDelete();

    int32_t getRefCount() const { return count_.load(std::memory_order_acquire); }

private:
    std::atomic<int32_t> count_{0};
};

// *holder = source, moving one reference from the old object to the new one.
void ypRefPtrAssign(YpRefCount** holder, YpRefCount* source);
