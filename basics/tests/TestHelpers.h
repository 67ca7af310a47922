#pragma once
// Small fixtures shared by the container tests.
#include <basics/QbHashOn.h>

#include <cstdint>

// Counts its own destructions, to show who deletes what.
struct Counted {
    explicit Counted(int* c) : counter(c) {}
    Counted(const Counted&) = default;
    ~Counted() { ++*counter; }
    int* counter;
};

inline void* p(intptr_t i) { return reinterpret_cast<void*>(i); }

// Hashes an int by its value.
class IntHash : public QbHashOn<int> {
public:
    uint32_t operator()(const int& k) const override { return uint32_t(k); }
    bool areEqual(const int& a, const int& b) const override { return a == b; }
    QbHashOn<int>* copy() const override { return new IntHash; }
};
