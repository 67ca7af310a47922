#pragma once
// Task memory: blocks a server hands to its client, who frees them with
// coTaskMemFree whichever module made them.

#include <cstddef>
#include <cstdlib>

namespace com {

// Null when the block cannot be had (and for size 0).
inline void* coTaskMemAlloc(size_t size) { return size ? std::malloc(size) : nullptr; }
inline void coTaskMemFree(void* block) { std::free(block); }

}  // namespace com
