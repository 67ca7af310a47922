/*
 * Holds text as UTF-16 units in reference-counted blocks that copies of a string share until one
 * of them is changed. A change first makes sure of an unshared block, so the other holders keep
 * their text. UTF-8 comes in and goes out through qb_utf8, and a QbSubstring writes back by
 * opening a gap in its owner's block. The conversion buffers at the end own separate
 * zero-terminated copies.
 */
#include <basics/QbString.h>

#include "QbStringRep.h"

#include <locale.h>
#include <wctype.h>
#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// The caller gets the one reference. Capacity 0 means a null buffer, which the copying code meets
// only with a length of 0.
QbStringRep* newRep(uint32_t capacity) {
    auto* r = new QbStringRep;
    r->buffer = capacity ? new char16_t[capacity] : nullptr;
    r->length = 0;
    r->capacity = capacity;
    r->refCount = 1;
    return r;
}

void releaseRep(QbStringRep* r) {
    if (--r->refCount == 0) {
        delete[] r->buffer;
        delete r;
    }
}

// Compares before adding, because the unsigned sum would wrap round instead of failing.
uint32_t checkedSum(uint32_t a, uint32_t b) {
    if (b > UINT32_MAX - a) throw std::length_error("QbString too long");
    return a + b;
}

// Converts at most count bytes of UTF-8 into r (capacity >= count); stops at
// an invalid or incomplete sequence.
void convertUtf8(QbStringRep* r, const char* text, uint32_t count) {
    auto* p = reinterpret_cast<const unsigned char*>(text);
    uint32_t pos = 0;
    while (pos < count) {
        char32_t cp;
        int used = qb_utf8::decode(p + pos, count - pos, cp);
        // decode() never returns 0, so the loop either advances or stops here with the text
        // converted so far.
        if (used < 0) break;
        // Four bytes become two units, and shorter sequences become one, which is why a capacity
        // of count is enough. U+1F600 leaves 0xF600 after the subtraction and is stored as D83D
        // DE00.
        if (cp > 0xFFFF) {
            cp -= 0x10000;
            r->buffer[r->length++] = char16_t(0xD800 + (cp >> 10));
            r->buffer[r->length++] = char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            r->buffer[r->length++] = char16_t(cp);
        }
        pos += uint32_t(used);
    }
}

// Case mapping and character classes follow Unicode whatever the process
// locale is.
locale_t unicodeLocale() {
    // Created once. If the locale can't be had this is 0, and callers fall back on the functions
    // that use the process locale.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return loc;
}

}  // namespace

namespace qb_utf8 {

// Returns the number of bytes used, or -1 for an invalid or cut-off sequence; cp may hold a
// partial value after -1.
int decode(const unsigned char* p, size_t avail, char32_t& cp) {
    if (avail == 0) return -1;
    unsigned char b = p[0];
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    size_t n;
    char32_t min;
    if ((b & 0xE0) == 0xC0) {
        // min is the lowest code that needs this many bytes; the final check uses it to refuse
        // overlong forms such as C0 80.
        n = 2, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, cp = b & 0x07, min = 0x10000;
    } else {
        return -1;
    }
    if (avail < n) return -1;
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return -1;
        // Each following byte adds six bits: E2 82 AC goes 2, 0x82, 0x20AC.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Surrogates are refused too, since they have no UTF-8 form of their own.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    return int(n);
}

// out must have room for three bytes per unit; a surrogate pair needs four for its two units. No
// terminating zero is written, and the return value is the byte count.
size_t encode(const char16_t* units, uint32_t count, char* out) {
    size_t n = 0;
    for (uint32_t i = 0; i < count; ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Reverses the split made when decoding: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i skips the second half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // Half a surrogate pair on its own is left out of the output.
            continue;
        }
        if (cp < 0x80) {
            out[n++] = char(cp);
        } else if (cp < 0x800) {
            // U+00E9 comes out as C3 A9: the upper bits are 3, the lower six 0x29.
            out[n++] = char(0xC0 | (cp >> 6));
            out[n++] = char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out[n++] = char(0xE0 | (cp >> 12));
            out[n++] = char(0x80 | ((cp >> 6) & 0x3F));
            out[n++] = char(0x80 | (cp & 0x3F));
        } else {
            out[n++] = char(0xF0 | (cp >> 18));
            out[n++] = char(0x80 | ((cp >> 12) & 0x3F));
            out[n++] = char(0x80 | ((cp >> 6) & 0x3F));
            out[n++] = char(0x80 | (cp & 0x3F));
        }
    }
    return n;
}

}  // namespace qb_utf8

// ---- construction -----------------------------------------------------------

QbString::QbString() : rep(newRep(0)) {}

// Shares the block instead of copying the text; the first change to either string separates them.
QbString::QbString(const QbString& other) : rep(other.rep) { ++rep->refCount; }

QbString::QbString(const char* text, CharType type) {
    if (!text) {
        rep = newRep(0);
    } else if (type == SINGLE_BYTE) {
        size_t n = std::strlen(text);
        if (n > UINT32_MAX) throw std::length_error("QbString too long");
        rep = newRep(uint32_t(n));
        // The cast keeps bytes from 0x80 up positive: E9 becomes unit 00E9, not FFE9.
        for (size_t i = 0; i < n; ++i) rep->buffer[i] = static_cast<unsigned char>(text[i]);
        rep->length = uint32_t(n);
    } else {
        // The counted conversion's rule: the text before an invalid sequence.
        size_t n = std::strlen(text);
        if (n > UINT32_MAX) throw std::length_error("QbString too long");
        rep = newRep(uint32_t(n));
        convertUtf8(rep, text, uint32_t(n));
    }
}

// count is in bytes. Zero bytes inside the range are kept, unlike in the constructor above, which
// stops at the first one.
QbString::QbString(const char* text, uint32_t count, CharType type) {
    if (!text || count == 0) {
        rep = newRep(0);
        return;
    }
    rep = newRep(count);
    if (type == SINGLE_BYTE) {
        for (uint32_t i = 0; i < count; ++i) rep->buffer[i] = static_cast<unsigned char>(text[i]);
        rep->length = count;
    } else {
        // Sets the length itself, in units, which may be less than count.
        convertUtf8(rep, text, count);
    }
}

QbString::QbString(char c, uint32_t repeat) : rep(newRep(repeat)) {
    std::fill_n(rep->buffer, repeat, char16_t(static_cast<unsigned char>(c)));
    rep->length = repeat;
}

QbString::QbString(char16_t unit, uint32_t repeat) : rep(newRep(repeat)) {
    std::fill_n(rep->buffer, repeat, unit);
    rep->length = repeat;
}

QbString::QbString(const char16_t* text) {
    if (!text) {
        rep = newRep(0);
        return;
    }
    size_t n = std::char_traits<char16_t>::length(text);
    if (n > UINT32_MAX) throw std::length_error("QbString too long");
    rep = newRep(uint32_t(n));
    std::copy(text, text + n, rep->buffer);
    rep->length = uint32_t(n);
}

QbString::QbString(const char16_t* text, uint32_t count) {
    if (!text || count == 0) {
        rep = newRep(0);
        return;
    }
    rep = newRep(count);
    std::copy(text, text + count, rep->buffer);
    rep->length = count;
}

// Copies the units out of the owner's block, so the new string no longer depends on the view. The
// view's range must lie within the owner's text.
QbString::QbString(const QbSubstring& view) {
    const QbStringRep* src = view.owner->rep;
    rep = newRep(view.length);
    std::copy(src->buffer + view.start, src->buffer + view.start + view.length, rep->buffer);
    rep->length = view.length;
}

QbString::~QbString() { releaseRep(rep); }

QbString& QbString::operator=(const QbString& other) {
    // Strings that already share a block need nothing, which also covers self-assignment.
    if (rep != other.rep) {
        ++other.rep->refCount;
        releaseRep(rep);
        rep = other.rep;
    }
    return *this;
}

QbString& QbString::operator=(const QbSubstring& view) {
    // Copy first: the view may be on this very string.
    QbString copy(view);
    return *this = copy;
}

// ---- access and change ------------------------------------------------------

uint32_t QbString::getLength() const { return rep->length; }

// Not zero-terminated, and null for a string that never had room reserved. A change to the string
// may replace the block behind the pointer.
const char16_t* QbString::units() const { return rep->buffer; }

uint32_t QbString::get(uint32_t i) const { return rep->buffer[i]; }

// i must be below the length; of c only the low 16 bits are stored.
QbString& QbString::set(uint32_t i, uint32_t c) {
    makeUnique();
    rep->buffer[i] = char16_t(c & 0xFFFF);
    return *this;
}

// Leaves a block that is large enough alone even if it is shared, so a caller that goes on to
// write must still check the reference count.
void QbString::reserveSpace(uint32_t n) {
    if (n <= rep->capacity) return;
    QbStringRep* r = newRep(n);
    std::copy(rep->buffer, rep->buffer + rep->length, r->buffer);
    r->length = rep->length;
    releaseRep(rep);
    rep = r;
}

void QbString::makeUnique() {
    if (rep->refCount <= 1) return;
    // Sized to the text alone, so spare capacity is not carried over to the copy.
    QbStringRep* r = newRep(rep->length);
    std::copy(rep->buffer, rep->buffer + rep->length, r->buffer);
    r->length = rep->length;
    releaseRep(rep);
    rep = r;
}

// Turns the oldCount units at pos into a gap of newCount units, which the caller must then fill.
// With length 10, pos 2, oldCount 3 and newCount 5, the five tail units move from 5 to 7 and the
// length becomes 12. pos + oldCount must not exceed the length.
void QbString::makeUnique(uint32_t pos, uint32_t oldCount, uint32_t newCount) {
    uint32_t tailStart = pos + oldCount;
    uint32_t tailLength = rep->length - tailStart;
    uint32_t newLength = checkedSum(rep->length - oldCount, newCount);
    // Shifting in place is allowed only for the sole holder, as other strings would see their text
    // move.
    if (rep->refCount == 1 && rep->capacity >= newLength) {
        // The old and new place of the tail can overlap, hence memmove.
        if (tailLength)
            std::memmove(rep->buffer + pos + newCount, rep->buffer + tailStart,
                         tailLength * sizeof(char16_t));
        rep->length = newLength;
        return;
    }
    QbStringRep* r = newRep(newLength);
    std::copy(rep->buffer, rep->buffer + pos, r->buffer);
    std::copy(rep->buffer + tailStart, rep->buffer + rep->length, r->buffer + pos + newCount);
    r->length = newLength;
    releaseRep(rep);
    rep = r;
}

QbString& QbString::operator+=(const QbString& other) {
    uint32_t add = other.rep->length;
    if (add == 0) return *this;
    // Hold the other text: it may share this representation.
    QbString keep(other);
    // With s += s, keep brings the count to 2, so either reserveSpace() or the branch below moves
    // this string to a new block while keep still has the old text.
    uint32_t total = checkedSum(rep->length, add);
    reserveSpace(total);
    if (rep->refCount > 1) {
        // Still shared because the capacity sufficed: the copy needs room too.
        QbStringRep* r = newRep(total);
        std::copy(rep->buffer, rep->buffer + rep->length, r->buffer);
        r->length = rep->length;
        releaseRep(rep);
        rep = r;
    }
    std::copy(keep.rep->buffer, keep.rep->buffer + add, rep->buffer + rep->length);
    rep->length = total;
    return *this;
}

QbString QbString::operator+(const QbString& other) const {
    QbString result(*this);
    result += other;
    return result;
}

// A const string hands out a copy; a non-const one gets the overload below, whose view writes back
// into this string and must not outlive it. Neither checks the range.
QbString QbString::operator()(uint32_t start, uint32_t length) const {
    return QbString(rep->buffer ? rep->buffer + start : nullptr, length);
}

QbSubstring QbString::operator()(uint32_t start, uint32_t length) {
    return QbSubstring(this, start, length);
}

bool QbString::operator==(const QbString& other) const {
    if (rep == other.rep) return true;
    // std::equal reads as many units from the other buffer as this one has, so the lengths must
    // agree first.
    if (rep->length != other.rep->length) return false;
    return std::equal(rep->buffer, rep->buffer + rep->length, other.rep->buffer);
}

// Maps a single unit to a single unit, so the length of a text does not change.
uint32_t QbString::toUpper(uint32_t c) {
    locale_t loc = unicodeLocale();
    return (loc ? towupper_l(wint_t(c), loc) : towupper(wint_t(c))) & 0xFFFF;
}

uint32_t QbString::toLower(uint32_t c) {
    locale_t loc = unicodeLocale();
    return (loc ? towlower_l(wint_t(c), loc) : towlower(wint_t(c))) & 0xFFFF;
}

// The char pointer is read as UTF-8, while a single char below is taken as one unit from 0 to 255.
QbString operator+(const char* left, const QbString& right) {
    return QbString(left, QbString::MULTI_BYTE) + right;
}
QbString operator+(char left, const QbString& right) { return QbString(left, 1) + right; }
QbString operator+(const char16_t* left, const QbString& right) { return QbString(left) + right; }
QbString operator+(char16_t left, const QbString& right) { return QbString(left, 1) + right; }

// ---- streams ----------------------------------------------------------------

std::ostream& QbString::write(std::ostream& os) const {
    QbCharString bytes(*this);
    if (os.good()) os.write(bytes, std::streamsize(bytes.getLengthInBytes()));
    return os;
}

std::ostream& operator<<(std::ostream& os, const QbString& s) {
    std::ostream::sentry ok(os);
    if (!ok) return os;
    std::streamsize width = os.width();
    // The width is counted in units, not bytes: U+00E9 in a width of 5 gets four fill characters
    // although it is written as two bytes.
    std::streamsize pad = width > std::streamsize(s.getLength()) ? width - s.getLength() : 0;
    // The fill goes in front only if right is set; with left, internal or no flag it follows the
    // text.
    bool right = (os.flags() & std::ios::adjustfield) == std::ios::right;
    auto fill = [&] {
        for (std::streamsize i = 0; i < pad && os.good(); ++i) os.put(os.fill());
    };
    if (right) fill();
    s.write(os);
    if (!right) fill();
    return os;
}

// Reads one line and keeps its line end in the string. A stream width above 0 limits the number of
// bytes taken.
std::istream& QbString::read(std::istream& is) {
    std::streamsize width = is.width();
    std::string bytes;
    bytes.reserve(width > 0 ? size_t(width) : 63);
    std::streamsize left = width;
    bool widthUsedUp = false;
    int last = -1;
    for (;;) {
        int c = is.get();
        // Running into the end sets failbit as well; it is dropped below if bytes were read, so a
        // loop testing the stream still gets the last line.
        if (c == std::char_traits<char>::eof()) break;
        bytes.push_back(char(c));
        last = c;
        if (width > 0 && --left == 0) {
            widthUsedUp = true;
            break;
        }
        if (c == '\n' || c == '\r') break;
    }
    // CR LF and LF CR count as one line end. The second byte is not taken once the width is used
    // up, as it would exceed the limit.
    if (!widthUsedUp && (last == '\n' || last == '\r')) {
        int c = is.peek();
        if ((last == '\n' && c == '\r') || (last == '\r' && c == '\n'))
            bytes.push_back(char(is.get()));
    }
    // A last line without a line end is still a line.
    if (!bytes.empty() && is.eof()) is.clear(std::ios::eofbit);
    if (bytes.size() > UINT32_MAX) throw std::length_error("QbString too long");
    *this = QbString(bytes.data(), uint32_t(bytes.size()), MULTI_BYTE);
    return is;
}

std::istream& operator>>(std::istream& is, QbString& s) {
    // With skipws set, the sentry drops leading white space, empty lines included; calling read()
    // directly does not.
    std::istream::sentry ok(is);
    if (ok) s.read(is);
    return is;
}

// ---- views ------------------------------------------------------------------

void QbSubstring::assignText(const QbString& text) {
    uint32_t n = text.rep->length;
    // The caller holds a share of text. If that is the owner's own block, the count is above 1 and
    // the owner moves to a new one, leaving text unshifted.
    owner->makeUnique(start, length, n);
    std::copy(text.rep->buffer, text.rep->buffer + n, owner->rep->buffer + start);
    // Only this view follows the new length; other views of the same owner keep their old range.
    length = n;
}

QbSubstring& QbSubstring::operator=(const QbString& source) {
    // Holding a share keeps the source's text intact when it is the owner.
    QbString keep(source);
    assignText(keep);
    return *this;
}

QbSubstring& QbSubstring::operator=(const QbSubstring& source) {
    if (&source == this) return *this;
    // The source's text is taken before the owner changes.
    QbString text(source);
    assignText(text);
    return *this;
}

bool QbSubstring::operator==(const QbString& s) const { return QbString(*this) == s; }

bool QbSubstring::operator==(const QbSubstring& s) const { return QbString(*this) == QbString(s); }

// ---- conversion buffers -----------------------------------------------------

namespace {
// n counts units and has to include the terminating zero.
template <class Unit>
Unit* copyBlock(const Unit* src, size_t n) {
    Unit* dst = new Unit[n];
    std::memcpy(dst, src, n * sizeof(Unit));
    return dst;
}

// Three bytes per unit is the worst case: a surrogate pair reserves 7 bytes and uses 5. size
// includes the terminating zero.
char* utf8Block(const char16_t* units, uint32_t count, uint32_t& size) {
    char* data = new char[size_t(count) * 3 + 1];
    size_t n = qb_utf8::encode(units, count, data);
    data[n] = 0;
    size = uint32_t(n + 1);
    return data;
}

// Keeps the low byte of each unit, so U+20AC becomes AC.
char* lowByteBlock(const char16_t* units, uint32_t count) {
    char* data = new char[size_t(count) + 1];
    for (uint32_t i = 0; i < count; ++i) data[i] = char(units[i] & 0xFF);
    data[count] = 0;
    return data;
}

char16_t* unitBlock(const char16_t* units, uint32_t count) {
    char16_t* data = new char16_t[size_t(count) + 1];
    std::copy(units, units + count, data);
    data[count] = 0;
    return data;
}
}  // namespace

QbCharString::QbCharString(const QbString& s)
    : data(utf8Block(s.rep->buffer, s.rep->length, size)) {}
QbCharString::QbCharString(const QbSubstring& s) : QbCharString(QbString(s)) {}
QbCharString::QbCharString(const QbCharString& other)
    : data(new char[other.size]), size(other.size) {
    std::memcpy(data, other.data, size);
}
QbCharString& QbCharString::operator=(const QbCharString& other) {
    if (this != &other) {
        // Allocated before the old block is deleted, so a failed allocation leaves this object
        // unchanged.
        char* copy = new char[other.size];
        std::memcpy(copy, other.data, other.size);
        delete[] data;
        data = copy;
        size = other.size;
    }
    return *this;
}
QbCharString::~QbCharString() { delete[] data; }
// size - 1 leaves out the terminator; going by the count also keeps zero bytes inside the text.
QbCharString::operator QbString() const { return QbString(data, size - 1, QbString::MULTI_BYTE); }

QbSBString::QbSBString(const QbString& s) : data(lowByteBlock(s.rep->buffer, s.rep->length)) {}
QbSBString::QbSBString(const QbSubstring& s) : QbSBString(QbString(s)) {}
QbSBString::QbSBString(const QbSBString& other) : data(nullptr) {
    data = copyBlock(other.data, std::strlen(other.data) + 1);
}
QbSBString& QbSBString::operator=(const QbSBString& other) {
    if (this != &other) {
        char* old = data;
        data = copyBlock(other.data, std::strlen(other.data) + 1);
        delete[] old;
    }
    return *this;
}
QbSBString::~QbSBString() { delete[] data; }
QbSBString::operator QbString() const { return QbString(data, QbString::SINGLE_BYTE); }
// No size is stored, so the length is measured up to the first zero byte on each call.
uint32_t QbSBString::getLengthInBytes() const { return uint32_t(std::strlen(data)); }

QbUnicodeString::QbUnicodeString(const QbString& s)
    : data(unitBlock(s.rep->buffer, s.rep->length)) {}
QbUnicodeString::QbUnicodeString(const QbSubstring& s) : QbUnicodeString(QbString(s)) {}
QbUnicodeString::QbUnicodeString(const QbUnicodeString& other) : data(nullptr) {
    data = copyBlock(other.data, std::char_traits<char16_t>::length(other.data) + 1);
}
QbUnicodeString& QbUnicodeString::operator=(const QbUnicodeString& other) {
    if (this != &other) {
        char16_t* old = data;
        data = copyBlock(other.data, std::char_traits<char16_t>::length(other.data) + 1);
        delete[] old;
    }
    return *this;
}
QbUnicodeString::~QbUnicodeString() { delete[] data; }
QbUnicodeString::operator QbString() const { return QbString(static_cast<const char16_t*>(data)); }
// Two bytes per unit without the terminator: three units give 6.
uint32_t QbUnicodeString::getLengthInBytes() const {
    return uint32_t(2 * std::char_traits<char16_t>::length(data));
}
