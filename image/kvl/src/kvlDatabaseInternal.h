#pragma once
// Private parts of the format database: match expressions, the name table and
// the process-wide state that holds them.

#include <kvl/kvlDatabase.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A node of a match expression over the first bytes of a file.
struct kvlMagicExpr {
    enum Kind {
        Constant,
        UChar,
        Char,
        UShort,
        Short,
        UInt,
        Int,
        Text,      // quoted literal
        FileText,  // string(offset, length)
        Eq,
        Ne,
        Lt,
        Gt,
        Le,
        Ge,
        TextEq,
        And,
        Or,
    };

    Kind kind = Constant;
    uint32_t value = 0;   // constant, or offset of a byte read
    uint32_t length = 0;  // bytes of string(offset, length)
    std::string text;     // quoted literal, as written
    std::vector<std::unique_ptr<kvlMagicExpr>> operands;

    // Leading file bytes the node needs (64-bit: offsets come from the file).
    uint64_t need() const;
    // Value of a numeric or boolean node; `bytes` holds at least need() bytes.
    int32_t eval(const unsigned char* bytes) const;
};

// Open-addressing table of entries keyed by name, case ignored; iteration and
// every "first entry" follow slot order.
class kvlNameTable {
public:
    kvlNameTable();
    // False when the table is full (the entry is not inserted).
    bool insert(kvlDatabase* entry);
    kvlDatabase* find(const char* name) const;
    void remove(kvlDatabase* entry);
    // The next entry from slot `cookie` on, advancing the cookie past it.
    kvlDatabase* next(int32_t& cookie) const;
    // Entries in slot order.
    std::vector<kvlDatabase*> entries() const;
    int32_t size() const { return count_; }

    static uint32_t hash(const char* name);

private:
    struct Slot {
        kvlDatabase* entry = nullptr;
        uint32_t hash = 0;
    };
    void place(kvlDatabase* entry, uint32_t h);
    void grow(int32_t capacity);

    std::vector<Slot> slots_;
    int32_t count_ = 0;
};

// Everything the database keeps per process. Created on first use and never
// destroyed, so that modules unloading at exit find it intact.
struct kvlDatabaseState {
    bool read = false;
    std::unique_ptr<kvlNameTable> table;
    uint64_t largestNeed = 0;

    static kvlDatabaseState& get();
    // Held while the database is read, a module loads, or the state shuts down.
    static std::recursive_mutex& lock();
    // The table, reading the database first when it has not been read.
    kvlNameTable& ensureRead();
    void shutdown();
    // The first entry in slot order whose match expression accepts the bytes.
    kvlDatabase* firstMatch(const unsigned char* bytes, uint64_t available) const;
};

// Reads the database file at `path` into `table`; returns the largest need of
// the entries kept.
uint64_t kvlReadDatabase(const std::string& path, kvlNameTable& table);

// Directory of the library file itself (where modules and the default
// database live); empty when it cannot be found.
std::string kvlLibraryDirectory();
