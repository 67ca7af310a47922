/*
 * Identifies image file formats and loads the code that handles them. The process-wide state reads
 * a database once into a hash table of entries; lookups then go by name, by file suffix, or by
 * evaluating each entry's match expression on the leading bytes of a file. An entry found this way
 * holds only a description until getFormat() attaches a live format or loads its module, which
 * registers the format during the load. Shutdown deletes the entries and lets the next lookup read
 * the database again.
 */
#include <kvl/kvlDatabase.h>
#include <kvl/kvlFormat.h>

#include "kvlDatabaseInternal.h"
#include "kvlFormatList.h"

#include <platform/Module.h>

#include <strings.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

// ---------------------------------------------------------------- expressions

uint64_t kvlMagicExpr::need() const {
    // A read needs its offset plus its width, so a UShort at offset 10 needs 12 bytes. Other nodes
    // need the largest amount among their operands, even for parts that And or Or might skip. The
    // sum is 64-bit, so an offset near the top of 32 bits does not wrap to a small need.
    switch (kind) {
        case Constant:
        case Text: return 0;
        case UChar:
        case Char: return uint64_t(value) + 1;
        case UShort:
        case Short: return uint64_t(value) + 2;
        case UInt:
        case Int: return uint64_t(value) + 4;
        case FileText: return uint64_t(value) + length;
        default: break;
    }
    uint64_t n = 0;
    for (const auto& op : operands) n = std::max(n, op->need());
    return n;
}

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    // The casts come before the shifts so that a high first byte is not shifted into the sign bit
    // of an int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// File text points straight into the bytes and has no terminator, so the length must travel with
// it.
void textOf(const kvlMagicExpr& e, const unsigned char* bytes, const char*& text, uint64_t& len) {
    if (e.kind == kvlMagicExpr::Text) {
        text = e.text.data();
        len = e.text.size();
    } else {
        text = reinterpret_cast<const char*>(bytes + e.value);
        len = e.length;
    }
}

}  // namespace

// Reads at the node's offset without checking bounds; firstMatch() compares need() with the
// available length first.
int32_t kvlMagicExpr::eval(const unsigned char* bytes) const {
    const unsigned char* p = bytes + value;
    switch (kind) {
        case Constant: return int32_t(value);
        case UChar: return p[0];
        case Char: return int8_t(p[0]);
        // Multi-byte values are big-endian. Bytes FF D8 give 65496 here and -40 as Short.
        case UShort: return (p[0] << 8) | p[1];
        case Short: return int16_t((p[0] << 8) | p[1]);
        case UInt:
        case Int: return int32_t(bigEndian32(p));
        // Text has no numeric value; TextEq fetches it through textOf() instead.
        case Text:
        case FileText: return 0;
        // Equality compares 32-bit patterns, so a constant FFFFFFFF equals an Int read of -1.
        case Eq: return uint32_t(operands[0]->eval(bytes)) == uint32_t(operands[1]->eval(bytes));
        case Ne: return uint32_t(operands[0]->eval(bytes)) != uint32_t(operands[1]->eval(bytes));
        case Lt: return operands[0]->eval(bytes) < operands[1]->eval(bytes);
        case Gt: return operands[0]->eval(bytes) > operands[1]->eval(bytes);
        case Le: return operands[0]->eval(bytes) <= operands[1]->eval(bytes);
        case Ge: return operands[0]->eval(bytes) >= operands[1]->eval(bytes);
        case TextEq: {
            const char *a, *b;
            uint64_t la, lb;
            textOf(*operands[0], bytes, a, la);
            textOf(*operands[1], bytes, b, lb);
            // Lengths must agree first, and that length then bounds the comparison of unterminated
            // text.
            return la == lb && std::strncmp(a, b, la) == 0;
        }
        // Stops at the first false operand. With no operands And is true and Or is false.
        case And:
            for (const auto& op : operands)
                if (!op->eval(bytes)) return 0;
            return 1;
        case Or:
            for (const auto& op : operands)
                if (op->eval(bytes)) return 1;
            return 0;
    }
    return 0;
}

// ----------------------------------------------------------------- name table

namespace {

const int32_t capacities[] = {119,  131,  257,   521,   1021,  2039,
                              4093, 8191, 16381, 32771, 65537, 131041};
// None of the capacities is a multiple of this prime, so a probe visits every slot before
// repeating. One free slot is therefore enough to end any search.
const int32_t probeStep = 127;

}  // namespace

kvlNameTable::kvlNameTable() : slots_(capacities[0]) {}

// XORs each lower-cased character in at shifts 0, 17, 10, 3, 20 and so on, stepping by 17 modulo
// 24. "ab" and "AB" both give 61 ^ (62 << 17) = C40061 in hex. The case folding has to agree with
// the strcasecmp in find().
uint32_t kvlNameTable::hash(const char* name) {
    uint32_t h = 0;
    int s = 0;
    for (const char* p = name; *p; ++p) {
        int8_t c = int8_t(std::tolower(static_cast<unsigned char>(*p)));
        h ^= uint32_t(int32_t(c)) << s;
        s += 17;
        if (s >= 24) s -= 24;
    }
    return h;
}

// Needs at least one free slot, or the loop would not end. The hash is stored so that growing and
// removing can move entries without rehashing names.
void kvlNameTable::place(kvlDatabase* entry, uint32_t h) {
    size_t cap = slots_.size();
    size_t i = h % cap;
    while (slots_[i].entry) i = (i + probeStep) % cap;
    slots_[i].entry = entry;
    slots_[i].hash = h;
    ++count_;
}

void kvlNameTable::grow(int32_t capacity) {
    std::vector<Slot> old(capacity);
    // After the swap the old slots are in the local vector. The count restarts at zero because
    // place() counts each entry again, and slot order may change.
    old.swap(slots_);
    count_ = 0;
    for (const Slot& s : old)
        if (s.entry) place(s.entry, s.hash);
}

// Grows once the table is half full, to the first capacity of at least four times the count: with
// 60 entries in 119 slots, 240 are wanted and 257 chosen. No search is made for an entry of the
// same name.
bool kvlNameTable::insert(kvlDatabase* entry) {
    if (int64_t(count_) * 2 >= int64_t(slots_.size())) {
        int32_t want = capacities[std::size(capacities) - 1];
        for (int32_t c : capacities) {
            if (int64_t(c) >= int64_t(count_) * 4) {
                want = c;
                break;
            }
        }
        grow(want);
    }
    // One slot must stay empty, since that is what stops the probes in find() and remove().
    if (int64_t(count_) + 1 >= int64_t(slots_.size())) return false;
    place(entry, hash(entry->getName()));
    return true;
}

// An empty slot ends the search, so a chain must not have gaps; remove() takes care of that.
kvlDatabase* kvlNameTable::find(const char* name) const {
    if (!name) return nullptr;
    uint32_t h = hash(name);
    size_t cap = slots_.size();
    for (size_t i = h % cap; slots_[i].entry; i = (i + probeStep) % cap) {
        if (slots_[i].hash == h && strcasecmp(slots_[i].entry->getName(), name) == 0)
            return slots_[i].entry;
    }
    return nullptr;
}

// Unlinks the entry without deleting it. The slot is found by hashing the name, which must be the
// one it was inserted under.
void kvlNameTable::remove(kvlDatabase* entry) {
    size_t cap = slots_.size();
    size_t i = hash(entry->getName()) % cap;
    while (slots_[i].entry && slots_[i].entry != entry) i = (i + probeStep) % cap;
    if (!slots_[i].entry) return;
    slots_[i] = Slot();
    --count_;
    // Entries further along the probe sequence may have skipped this slot.
    for (size_t j = (i + probeStep) % cap; slots_[j].entry; j = (j + probeStep) % cap) {
        // Each later entry is lifted out and placed again, so it fills the gap or returns to its
        // own slot. With 119 slots, entries colliding at 5 sit at 5 and 13; emptying 5 alone would
        // hide the one at 13.
        Slot moved = slots_[j];
        slots_[j] = Slot();
        --count_;
        place(moved.entry, moved.hash);
    }
}

// The cookie is a slot index, so inserting or removing during a walk can make it skip or repeat
// entries. At the end it is set to the capacity, and further calls keep returning null.
kvlDatabase* kvlNameTable::next(int32_t& cookie) const {
    int32_t cap = int32_t(slots_.size());
    for (int32_t i = std::max(cookie, 0); i < cap; ++i) {
        if (slots_[i].entry) {
            cookie = i + 1;
            return slots_[i].entry;
        }
    }
    cookie = cap;
    return nullptr;
}

// Gives a snapshot, which lets shutdown() remove entries while walking them.
std::vector<kvlDatabase*> kvlNameTable::entries() const {
    std::vector<kvlDatabase*> out;
    for (const Slot& s : slots_)
        if (s.entry) out.push_back(s.entry);
    return out;
}

// ---------------------------------------------------------------------- state

std::string kvlLibraryDirectory() {
    // The address of a function in this library tells the platform which loaded file to report.
    std::string file = plat::moduleFileName(reinterpret_cast<const void*>(&kvlShutdown));
    return file.empty() ? std::string() : plat::directoryOf(file);
}

kvlDatabaseState& kvlDatabaseState::get() {
    static kvlDatabaseState* state = new kvlDatabaseState;
    return *state;
}

// Images are read from many threads at once (a player's fetches); the first of
// them reads the database or loads a module while the others wait. Recursive
// because a module registers its format from inside its load.
std::recursive_mutex& kvlDatabaseState::lock() {
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

kvlNameTable& kvlDatabaseState::ensureRead() {
    std::lock_guard<std::recursive_mutex> guard(lock());
    if (read) return *table;
    // Set before the work starts, so a failed read is not tried again: later callers get the table
    // as it stands until shutdown() resets the flag.
    read = true;
    table = std::make_unique<kvlNameTable>();
    largestNeed = 0;

    std::string path;
    // The environment variable names the database file itself and takes precedence over the one
    // beside the library.
    if (const char* env = std::getenv("QUIM_DATABASE")) {
        path = env;
    } else {
        std::string dir = kvlLibraryDirectory();
        if (dir.empty()) {
            kvlError(kvlSevError, "Unable to find format database.");
            return *table;
        }
        path = dir + "/quim_database";
    }
    largestNeed = kvlReadDatabase(path, *table);
    return *table;
}

// Entry pointers handed out earlier become invalid here, and modules held by the entries are
// released with them.
void kvlDatabaseState::shutdown() {
    std::lock_guard<std::recursive_mutex> guard(lock());
    if (table) {
        for (kvlDatabase* e : table->entries()) {
            // Removal comes before deletion because it hashes the entry's name.
            table->remove(e);
            delete e;
        }
    }
    table.reset();
    read = false;
    largestNeed = 0;
}

// Needs the table to exist, so callers run ensureRead() first. Entries without an expression are
// passed over, as are those needing more bytes than available: one needing 12 is not evaluated on
// 8.
kvlDatabase* kvlDatabaseState::firstMatch(const unsigned char* bytes, uint64_t available) const {
    int32_t cookie = 0;
    while (kvlDatabase* e = table->next(cookie)) {
        if (e->match_ && e->match_->need() <= available && e->match_->eval(bytes)) return e;
    }
    return nullptr;
}

void kvlShutdown() { kvlDatabaseState::get().shutdown(); }

// -------------------------------------------------------------------- entries

kvlDatabase::kvlDatabase(std::string name) : name_(std::move(name)) {}

// The format's back pointer is cleared only if it still names this entry, as the format may have
// been attached to another one since.
kvlDatabase::~kvlDatabase() {
    // Detach the format before its module unloads and destroys it.
    if (format_ && format_->entry_ == this) format_->entry_ = nullptr;
    format_ = nullptr;
    module_.reset();
}

kvlDatabase* kvlDatabase::findNext(int32_t& cookie) {
    return kvlDatabaseState::get().ensureRead().next(cookie);
}

kvlDatabase* kvlDatabase::findByFormatName(const char* name) {
    return kvlDatabaseState::get().ensureRead().find(name);
}

// Suffixes are compared with case and must be shorter than the name, so a file called just ".rgb"
// does not match the suffix ".rgb". A nonzero skipMagic leaves out entries that have a match
// expression.
kvlDatabase* kvlDatabase::findByFileName(const char* fileName, int32_t skipMagic) {
    kvlNameTable& table = kvlDatabaseState::get().ensureRead();
    if (!fileName) return nullptr;
    size_t len = std::strlen(fileName);
    int32_t cookie = 0;
    while (kvlDatabase* e = table.next(cookie)) {
        if (skipMagic && e->match_) continue;
        for (const std::string& suffix : e->suffixes_) {
            if (suffix.size() < len &&
                std::memcmp(fileName + len - suffix.size(), suffix.data(), suffix.size()) == 0)
                return e;
        }
    }
    return nullptr;
}

namespace {

// Reads of a descriptor for identification stop here; no real format needs
// more, and a database asking for more is not allowed to make us allocate it.
const uint64_t magicReadLimit = 65536;

}  // namespace

// Rewinds the descriptor first, so one that cannot seek gives null. Afterwards it stands past the
// bytes read and is not moved back.
kvlDatabase* kvlDatabase::findByMagic(int fd) {
    kvlDatabaseState& state = kvlDatabaseState::get();
    state.ensureRead();
    if (lseek(fd, 0, SEEK_SET) < 0) return nullptr;
    uint64_t want = std::min(state.largestNeed, magicReadLimit);
    std::vector<unsigned char> bytes(want);
    uint64_t got = 0;
    // A read may return less than asked, so it repeats until the amount is complete or the file
    // ends; an interrupted read is retried.
    while (got < want) {
        ssize_t n = ::read(fd, bytes.data() + got, want - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return nullptr;
        }
        if (n == 0) break;
        got += uint64_t(n);
    }
    // A short file is reported but still matched, since an entry needing no more than the bytes
    // read can accept it.
    if (got < want) kvlError(kvlSevError, "Read did not return enough characters.");
    return state.firstMatch(bytes.data(), got);
}

// Buffers below 12 bytes are refused outright, whatever the entries need.
kvlDatabase* kvlDatabase::findByMagic(const void* buffer, int32_t length) {
    kvlDatabaseState& state = kvlDatabaseState::get();
    state.ensureRead();
    if (!buffer || length < 12) {
        kvlError(kvlSevError, "YpImage::knownFormat need more data to determine type");
        return nullptr;
    }
    return state.firstMatch(static_cast<const unsigned char*>(buffer), uint64_t(length));
}

// Returns the attached format if there is one. With load zero nothing further is tried, so null
// then only means that no format is attached yet.
kvlFormat* kvlDatabase::getFormat(int32_t load) {
    std::lock_guard<std::recursive_mutex> guard(kvlDatabaseState::lock());
    if (format_) return format_;
    if (!load) return nullptr;

    // A module that stayed resident through kvlShutdown cannot register
    // again; its format is still alive and only needs its new entry.
    if (kvlFormat* live = kvlFormatList::findUnattached(name_.c_str())) {
        // Both directions of the link are set, because the destructor uses them to detach the
        // format.
        live->entry_ = this;
        format_ = live;
        return live;
    }

    // Modules are looked for beside this library only, never along the
    // loader's search path or in the working directory.
    std::string path = dso_;
    // An absolute path is used as it is and a relative one is joined to the library's directory.
    // If either the module name or that directory is missing, the path stays empty and the error
    // below is reported.
    if (!hasDso_ || path.empty()) {
        path.clear();
    } else if (path[0] != '/') {
        std::string dir = kvlLibraryDirectory();
        path = dir.empty() ? std::string() : dir + "/" + dso_;
    }
    std::unique_ptr<plat::Module> module;
    if (!path.empty()) module = plat::Module::open(path);
    if (!module) {
        // A known subsystem adds the product to the message, so the user learns what to install.
        if (!hasSubsystem_)
            kvlError(kvlSevError,
                     "Dynamic shared object \"%s\" version %s not found\n\tfor run-time linking "
                     "%s-format-specific code.\n",
                     dso_.c_str(), "", name_.c_str());
        else
            kvlError(kvlSevError,
                     "Dynamic shared object \"%s\" version %s not found\n\tfor run-time linking "
                     "%s-format-specific code.\n\tThis file can be found in the appropriate\n\t"
                     "version of the product %s.",
                     dso_.c_str(), "", name_.c_str(), subsystem_.c_str());
        return nullptr;
    }
    // The entry takes ownership because the format's code lives in the module, which must stay
    // loaded as long as the format is used. Registration during the load is expected to have set
    // format_, so success is judged by that pointer.
    module_ = std::move(module);
    if (format_) return format_;
    kvlError(kvlSevError,
             "The dynamic shared object %s failed to register\n\ta file format called \"%s\"",
             dso_.c_str(), name_.c_str());
    return nullptr;
}
