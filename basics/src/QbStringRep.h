#pragma once
// Shared representation of QbString and the library-private helpers that
// read a string's units directly.
#include <basics/QbString.h>

#include <cstddef>
#include <cstdint>

struct QbStringRep {
    char16_t* buffer;
    uint32_t length;
    uint32_t capacity;
    uint32_t refCount;
};

struct QbStringAccess {
    static const char16_t* units(const QbString& s) { return s.units(); }
};

namespace qb_utf8 {
// Decodes one UTF-8 character from at most avail bytes: the number of bytes
// used, or -1 for an invalid or incomplete sequence.
int decode(const unsigned char* p, size_t avail, char32_t& cp);
// Appends the UTF-8 form of units[0..count) to out (room for 3 bytes per
// unit); lone surrogates are dropped. Returns the bytes written.
size_t encode(const char16_t* units, uint32_t count, char* out);
}  // namespace qb_utf8
