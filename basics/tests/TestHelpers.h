#pragma once
// Small fixtures shared by the container tests.
#include <cstdint>

// Counts its own destructions, to show who deletes what.
struct Counted {
    explicit Counted(int* c) : counter(c) {}
    Counted(const Counted&) = default;
    ~Counted() { ++*counter; }
    int* counter;
};

inline void* p(intptr_t i) { return reinterpret_cast<void*>(i); }
