#pragma once
// The two interfaces every container of the basic library implements: a
// collection that can be emptied, counted and iterated, and its iterator.
#include <cstdint>

template <class T>
class QbIteratorOn;

template <class T>
class QbCollectionOf {
public:
    virtual ~QbCollectionOf() = default;
    virtual void removeAll() = 0;
    virtual uint32_t getSize() const = 0;
    // A new iterator, already reset; the caller deletes it.
    virtual QbIteratorOn<T>* createIterator() const = 0;
};

template <class T>
class QbIteratorOn {
public:
    virtual ~QbIteratorOn() = default;
    virtual void reset() = 0;
    virtual bool isDone() const = 0;
    virtual bool next() = 0;
    // Only valid while not done.
    virtual T& get() const = 0;
    virtual const QbCollectionOf<T>* getCollection() const = 0;
};

// Elements of the typed containers travel through the untyped cores as void*.
template <class T>
struct QbVoidCast {
    static_assert(sizeof(T) == sizeof(void*), "typed containers hold pointers");
    static void* toVoid(T v) { return const_cast<void*>(static_cast<const void*>(v)); }
    static T fromVoid(void* v) { return static_cast<T>(v); }
    static T& ref(void*& slot) { return reinterpret_cast<T&>(slot); }
};
