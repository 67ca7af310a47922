/*
 * Intrusive reference counting over an atomic count: the unref that takes it from 1 to 0 deletes
 * the object.
 */
#include <playerbase/YpRefCount.h>

YpRefCount::~YpRefCount() = default;

YpRefCount* YpRefCount::ref() {
    count_.fetch_add(1, std::memory_order_relaxed);
    return this;
}

YpRefCount* YpRefCount::unref() {
    // Acquire-release lets the destructor see what other threads wrote before their unref.
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
        return nullptr;
    }
    return this;
}

void YpRefCount::unrefNoDelete() { count_.fetch_sub(1, std::memory_order_acq_rel); }

void ypRefPtrAssign(YpRefCount** holder, YpRefCount* source) {
    if (!holder || *holder == source) return;
    YpRefCount* old = *holder;
    *holder = source;
    if (source) source->ref();
    if (old) old->unref();
}
