#pragma once
// Hash functors for dictionaries keyed by element numbers and other
// integers: the hash of a key is its own value.

#include <basics/QbHashOn.h>

class KxHashOnUint32_t : public QbHashOn<unsigned long> {
public:
    uint32_t operator()(const unsigned long& key) const override {
        return static_cast<uint32_t>(key);
    }
    bool areEqual(const unsigned long& a, const unsigned long& b) const override { return a == b; }
    QbHashOn<unsigned long>* copy() const override { return new KxHashOnUint32_t; }
};

class KxHashOnInt32_t : public QbHashOn<long> {
public:
    uint32_t operator()(const long& key) const override { return static_cast<uint32_t>(key); }
    bool areEqual(const long& a, const long& b) const override { return a == b; }
    QbHashOn<long>* copy() const override { return new KxHashOnInt32_t; }
};
