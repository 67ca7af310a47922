#pragma once
// QbString: the basic library's text type, UTF-16 code units in a shared
// representation that is copied only when a sharer writes. QbSubstring is a
// writable view of a range; QbCharString, QbSBString and QbUnicodeString are
// temporary NUL-terminated copies for calls into C interfaces.
#include <cstdint>
#include <iosfwd>

struct QbStringRep;
class QbSubstring;

class QbString {
public:
    // How 8-bit text is read: one byte per code unit, or UTF-8.
    enum CharType { SINGLE_BYTE = 0, MULTI_BYTE = 1 };

    QbString();
    QbString(const QbString& other);
    // NUL-terminated text; invalid UTF-8 gives the empty string.
    QbString(const char* text, CharType type = MULTI_BYTE);
    // The first count bytes; UTF-8 conversion stops at an invalid sequence.
    QbString(const char* text, uint32_t count, CharType type);
    QbString(char c, uint32_t repeat);
    QbString(char16_t unit, uint32_t repeat);
    QbString(const char16_t* text);
    QbString(const char16_t* text, uint32_t count);
    QbString(const QbSubstring& view);
    ~QbString();

    QbString& operator=(const QbString& other);
    QbString& operator=(const QbSubstring& view);

    uint32_t getLength() const;
    // Index must be below the length.
    uint32_t get(uint32_t i) const;
    uint32_t operator[](uint32_t i) const { return get(i); }
    QbString& set(uint32_t i, uint32_t c);
    void reserveSpace(uint32_t n);

    QbString& operator+=(const QbString& other);
    QbString operator+(const QbString& other) const;

    QbString operator()(uint32_t start, uint32_t length) const;
    QbSubstring operator()(uint32_t start, uint32_t length);

    bool operator==(const QbString& other) const;
    bool operator!=(const QbString& other) const { return !(*this == other); }

    static uint32_t toUpper(uint32_t c);
    static uint32_t toLower(uint32_t c);

    // UTF-8 output with the stream's width and fill; line input (see .cpp).
    std::ostream& write(std::ostream& os) const;
    std::istream& read(std::istream& is);

private:
    friend class QbSubstring;
    friend class QbCharString;
    friend class QbSBString;
    friend class QbUnicodeString;
    friend struct QbStringAccess;

    explicit QbString(QbStringRep* r) : rep(r) {}
    void makeUnique();
    void makeUnique(uint32_t pos, uint32_t oldCount, uint32_t newCount);
    const char16_t* units() const;

    QbStringRep* rep;
};

QbString operator+(const char* left, const QbString& right);
QbString operator+(char left, const QbString& right);
QbString operator+(const char16_t* left, const QbString& right);
QbString operator+(char16_t left, const QbString& right);

std::ostream& operator<<(std::ostream& os, const QbString& s);
std::istream& operator>>(std::istream& is, QbString& s);

// A writable view of a range of a string; the range is not checked against
// the owner's length.
class QbSubstring {
public:
    QbSubstring(const QbSubstring& other) = default;
    QbSubstring& operator=(const QbString& source);
    QbSubstring& operator=(const QbSubstring& source);

    bool operator==(const QbString& s) const;
    bool operator!=(const QbString& s) const { return !(*this == s); }
    bool operator==(const QbSubstring& s) const;
    bool operator!=(const QbSubstring& s) const { return !(*this == s); }

    uint32_t getStart() const { return start; }
    uint32_t getLength() const { return length; }

private:
    friend class QbString;
    QbSubstring(QbString* o, uint32_t s, uint32_t l) : owner(o), start(s), length(l) {}
    void assignText(const QbString& text);

    QbString* owner;
    uint32_t start;
    uint32_t length;
};

// UTF-8 copy of a string; code units that form no character (lone
// surrogates) are dropped.
class QbCharString {
public:
    QbCharString(const QbString& s);
    QbCharString(const QbSubstring& s);
    QbCharString(const QbCharString& other);
    QbCharString& operator=(const QbCharString& other);
    ~QbCharString();
    operator char*() { return data; }
    operator const char*() const { return data; }
    operator QbString() const;
    uint32_t getLengthInBytes() const { return size - 1; }

private:
    char* data;
    uint32_t size;
};

// One byte per code unit: the low byte of each unit.
class QbSBString {
public:
    QbSBString(const QbString& s);
    QbSBString(const QbSubstring& s);
    QbSBString(const QbSBString& other);
    QbSBString& operator=(const QbSBString& other);
    ~QbSBString();
    operator char*() { return data; }
    operator const char*() const { return data; }
    operator QbString() const;
    uint32_t getLengthInBytes() const;

private:
    char* data;
};

// The code units followed by a 0 unit.
class QbUnicodeString {
public:
    QbUnicodeString(const QbString& s);
    QbUnicodeString(const QbSubstring& s);
    QbUnicodeString(const QbUnicodeString& other);
    QbUnicodeString& operator=(const QbUnicodeString& other);
    ~QbUnicodeString();
    operator char16_t*() { return data; }
    operator const char16_t*() const { return data; }
    operator QbString() const;
    uint32_t getLengthInBytes() const;

private:
    char16_t* data;
};
