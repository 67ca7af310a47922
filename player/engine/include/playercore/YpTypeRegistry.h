#pragma once
// Gives every node class of the player a type record (index, parent index,
// GUID) so that nodes answer isOfType and castTo by walking the parent chain.
// One registry serves the process; node class factories fill it in the order
// their classes are first built.

#include <playercore/YpGuid.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

struct YpTypeId {
    int32_t index = 1;  // 1: no record
    int32_t parent = -1;
    const YpGuid* guid = nullptr;
};

class YpTypeRegistry {
public:
    static constexpr int kInitialCapacity = 82;

    YpTypeRegistry();

    // The process's registry (the application object hands out this one).
    static YpTypeRegistry& instance();

    // The record registered for that GUID address; index 1 when none.
    YpTypeId find(const YpGuid* guid) const;
    // A new record under the parent's index; the GUID must outlive the
    // registry (a class constant).
    YpTypeId registerType(const YpTypeId& parent, const YpGuid* guid);
    // The record of the GUID, registered under the parent when new.
    YpTypeId getOrCreate(const YpGuid* guid, const YpTypeId& parent);
    // Whether the record or one of its ancestors carries a GUID equal to guid.
    bool isDerivedFrom(const YpTypeId& record, const YpGuid& guid) const;
    // The record at an index; index 1's record for an index out of range.
    YpTypeId getRecord(int index) const;

    // The record of the node base: index 0's child, made on first use.
    YpTypeId nodeBase();

    int getCount() const;
    int getCapacity() const;

private:
    YpTypeId registerLocked(const YpTypeId& parent, const YpGuid* guid);

    mutable std::mutex mutex_;
    std::vector<YpTypeId> records_;  // size() is the capacity
    int count_ = 2;
    std::unordered_map<const YpGuid*, int32_t> byGuid_;
};
