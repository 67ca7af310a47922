#pragma once
// Hashing interface of the keyed containers, and the adapter that lets the
// untyped hash table hash keys that it stores as pointers to keys.
#include <cstdint>

template <class K>
class QbHashOn {
public:
    virtual ~QbHashOn() = default;
    virtual uint32_t operator()(const K& key) const = 0;
    virtual bool areEqual(const K& a, const K& b) const = 0;
    // A new hasher of the same kind, owned by the caller.
    virtual QbHashOn* copy() const = 0;
};

template <class K>
class QbHashOnVoidWrapper : public QbHashOn<const void*> {
public:
    // Takes ownership of the wrapped hasher.
    explicit QbHashOnVoidWrapper(QbHashOn<K>* wrapped) : inner(wrapped) {}
    QbHashOnVoidWrapper(const QbHashOnVoidWrapper&) = delete;
    QbHashOnVoidWrapper& operator=(const QbHashOnVoidWrapper&) = delete;
    ~QbHashOnVoidWrapper() override { delete inner; }

    uint32_t operator()(const void* const& key) const override {
        return (*inner)(*static_cast<const K*>(key));
    }
    bool areEqual(const void* const& a, const void* const& b) const override {
        return inner->areEqual(*static_cast<const K*>(a), *static_cast<const K*>(b));
    }
    QbHashOn<const void*>* copy() const override { return new QbHashOnVoidWrapper(inner->copy()); }
    const QbHashOn<K>& getWrapped() const { return *inner; }

private:
    QbHashOn<K>* inner;
};

// Folds a pointer into 32 bits after dropping its low alignment bits; every
// bit of the pointer counts.
inline uint32_t qbHashPointer(const void* p, unsigned shift) {
    uint64_t v = uint64_t(reinterpret_cast<uintptr_t>(p)) >> shift;
    return uint32_t(v) ^ uint32_t(v >> 32);
}
