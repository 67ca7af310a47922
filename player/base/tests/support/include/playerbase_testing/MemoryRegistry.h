#pragma once
// A memory-only registry store that stands in for the process's store while
// it lives, so that tests of preferences and settings touch no file.

#include <platform/Registry.h>

class MemoryRegistry {
public:
    MemoryRegistry() : store("") { plat::Registry::setInstance(&store); }
    ~MemoryRegistry() { plat::Registry::setInstance(nullptr); }
    MemoryRegistry(const MemoryRegistry&) = delete;
    MemoryRegistry& operator=(const MemoryRegistry&) = delete;

    plat::Registry store;
};
