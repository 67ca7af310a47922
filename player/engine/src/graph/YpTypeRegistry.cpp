/*
 * Gives GUIDs small integer indices and stores a parent index beside them, so ancestry is a walk
 * through one table. Slot 0 is the root and index 1 stands for "no such type"; a walk ends at
 * either. One mutex guards table, map and count, and records are returned by value, so growing the
 * table leaves no caller with a dangling reference.
 */
#include <playercore/YpTypeRegistry.h>

namespace {
const YpTypeId kMissing{1, -1, nullptr};
}

YpTypeRegistry::YpTypeRegistry() : records_(kInitialCapacity, kMissing) {
    records_[0] = YpTypeId{0, -1, nullptr};
}

YpTypeRegistry& YpTypeRegistry::instance() {
    static YpTypeRegistry registry;
    return registry;
}

YpTypeId YpTypeRegistry::find(const YpGuid* guid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = byGuid_.find(guid);
    return it == byGuid_.end() ? kMissing : records_[size_t(it->second)];
}

// The caller holds mutex_. Growth doubles: with 8 slots full, the ninth type makes the table 16
// long, spare slots holding kMissing. The record keeps the guid pointer, so the GUID must outlive
// its use here.
YpTypeId YpTypeRegistry::registerLocked(const YpTypeId& parent, const YpGuid* guid) {
    const int index = count_++;
    if (size_t(count_) > records_.size()) {
        size_t capacity = records_.size();
        while (capacity < size_t(count_)) capacity *= 2;
        records_.resize(capacity, kMissing);
    }
    records_[size_t(index)] = YpTypeId{index, parent.index, guid};
    byGuid_[guid] = index;
    return records_[size_t(index)];
}

YpTypeId YpTypeRegistry::registerType(const YpTypeId& parent, const YpGuid* guid) {
    std::lock_guard<std::mutex> lock(mutex_);
    return registerLocked(parent, guid);
}

YpTypeId YpTypeRegistry::getOrCreate(const YpGuid* guid, const YpTypeId& parent) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = byGuid_.find(guid);
    // A known type keeps its first parent and the argument is ignored; an entry at index 1 counts
    // as missing and is registered anew.
    if (it != byGuid_.end() && it->second != 1) return records_[size_t(it->second)];
    return registerLocked(parent, guid);
}

bool YpTypeRegistry::isDerivedFrom(const YpTypeId& record, const YpGuid& guid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The walk starts at the record itself, so an ordinary type counts as derived from its own
    // GUID.
    YpTypeId r = record;
    // Parents are registered before their children, so the chain only falls;
    // the step bound guards against a record handed in from elsewhere.
    for (int steps = 0; r.index != 0 && r.index != 1 && steps < count_; ++steps) {
        if (r.guid && *r.guid == guid) return true;
        if (r.parent < 0 || r.parent >= count_) return false;
        r = records_[size_t(r.parent)];
    }
    return false;
}

YpTypeId YpTypeRegistry::getRecord(int index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return index >= 0 && index < count_ ? records_[size_t(index)] : kMissing;
}

// getRecord has released the mutex before getOrCreate takes it; nesting the two under one lock
// would deadlock.
YpTypeId YpTypeRegistry::nodeBase() { return getOrCreate(&kYpNodeBaseGuid, getRecord(0)); }

int YpTypeRegistry::getCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

int YpTypeRegistry::getCapacity() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(records_.size());
}
