#pragma once
// Interned names: one process-wide table keeps each distinct text once, so
// that node, field, type and library names compare by pointer.

#include <cstdint>

struct YpNameEntry {
    const char* text;
    uint32_t hash;
    YpNameEntry* next;

    // The entry of a text (null counts as empty), added when missing.
    static const YpNameEntry* insert(const char* text);
};

class YpName {
public:
    YpName();  // the empty name
    explicit YpName(const char* text);

    const char* getString() const { return entry_->text; }
    uint32_t getHash() const { return entry_->hash; }
    bool operator==(const YpName& other) const { return entry_ == other.entry_; }
    bool operator!=(const YpName& other) const { return entry_ != other.entry_; }

    // The hash of a text as the table computes it.
    static uint32_t hashOf(const char* text);

private:
    const YpNameEntry* entry_;
};

// Frees the whole table; names made before must not be used afterwards. The
// next insert builds it again.
void ypFreeNameTable();
