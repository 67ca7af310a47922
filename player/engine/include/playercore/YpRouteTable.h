#pragma once
// A node's routes and the event state of each of its fields. Each route is
// two entries: a YpRouteLink in the source's bucket of outgoing routes and a
// YpRoute in the destination's bucket of incoming ones, partners of each
// other. Made for a field block on its first route or observer.

#include <playerbase/YpTime.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class YpNodeFields;

class YpRouteEntry {
public:
    virtual ~YpRouteEntry();
    // 1 for the outgoing entry, 0 for the incoming one.
    virtual int isOutgoing() const = 0;
    YpRouteEntry* next = nullptr;
};

// In the source node's table.
class YpRouteLink : public YpRouteEntry {
public:
    int isOutgoing() const override { return 1; }
    uint16_t sourceIndex = 0;
    uint16_t destinationIndex = 0;
    YpNodeFields* destination = nullptr;
    class YpRoute* partner = nullptr;
    YpTime lastEvent{INT32_MIN, 0};  // time stamp of the last event sent
    bool isRoute = false;            // made from an IS mapping
};

// In the destination node's table.
class YpRoute : public YpRouteEntry {
public:
    int isOutgoing() const override { return 0; }
    uint16_t destinationIndex = 0;
    uint16_t sourceIndex = 0;
    YpNodeFields* source = nullptr;
    YpRouteLink* partner = nullptr;
    bool pending = true;
};

class YpRouteTable {
public:
    enum State : uint16_t { kOwnValue = 0, kPull = 1, kComputed = 2, kCurrent = 3 };
    struct FieldEntry {
        bool busy = false;
        uint16_t state = kCurrent;
        uint16_t kind = 0;
        uint16_t inBucket = 0xFFFF;
        uint16_t outBucket = 0xFFFF;
        bool editBeganBusy = false;
        bool resolving = false;
        bool observed = false;
    };

    // Sizes and fills the entries from the block's type and layout.
    explicit YpRouteTable(YpNodeFields* block);
    // Frees every entry of every bucket.
    ~YpRouteTable();
    YpRouteTable(const YpRouteTable&) = delete;
    YpRouteTable& operator=(const YpRouteTable&) = delete;

    // The block switched to its class's native numbering: move each bucket
    // list to the field's native bucket.
    void rebuild(YpNodeFields* block);

    FieldEntry& entry(int index) { return fields_[size_t(index)]; }
    int getNumFields() const { return int(fields_.size()); }
    int getNumBuckets() const { return int(heads_.size()); }
    // Head of a bucket list; null for none or 0xFFFF.
    YpRouteEntry*& head(uint16_t bucket);
    YpRouteEntry* first(uint16_t bucket) const;

private:
    std::vector<YpRouteEntry*> heads_;
    std::vector<FieldEntry> fields_;
    YpRouteEntry* none_ = nullptr;
};
