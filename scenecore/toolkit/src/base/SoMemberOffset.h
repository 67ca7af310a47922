#pragma once
// Where a field or output lies relative to its container, kept in tables
// that one class shares among its instances. Members created separately
// (fields from file descriptions) are found the same way.

#include <cstdint>

namespace SoMemberOffset {

inline intptr_t of(const void* member, const void* owner) {
    return static_cast<intptr_t>(reinterpret_cast<uintptr_t>(member) -
                                 reinterpret_cast<uintptr_t>(owner));
}

template <class T>
T* at(const void* owner, intptr_t offset) {
    return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(owner) +
                                static_cast<uintptr_t>(offset));
}

}  // namespace SoMemberOffset
