#pragma once
// The scene toolkit's character string: NUL-terminated bytes, short texts kept
// inline without a heap block. Every toolkit layer passes texts as SbString.

#include <cstdint>

class SbString {
public:
    SbString();
    SbString(const char* text);
    SbString(const SbString& other);
    // Characters start..end (inclusive) of text.
    SbString(const char* text, int start, int end);
    explicit SbString(int number);
    ~SbString();

    // Hash of a text, as used by the name table and the file headers.
    static uint32_t hash(const char* text);
    uint32_t hash() const { return hash(string_); }

    int getLength() const;
    const char* getString() const { return string_; }
    bool operator!() const { return string_[0] == '\0'; }
    void makeEmpty(bool freeOld = true);

    // Characters start..end inclusive; end < 0 or past the text means to the end.
    SbString getSubString(int start, int end = -1) const;
    void deleteSubString(int start, int end = -1);

    SbString& operator=(const char* text);
    SbString& operator=(const SbString& other);
    SbString& operator+=(const char* text);
    SbString& operator+=(const SbString& other);

    friend bool operator==(const SbString& a, const char* b);
    friend bool operator==(const char* a, const SbString& b) { return b == a; }
    friend bool operator==(const SbString& a, const SbString& b);
    friend bool operator!=(const SbString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const SbString& b) { return !(b == a); }
    friend bool operator!=(const SbString& a, const SbString& b) { return !(a == b); }

private:
    static constexpr int kInlineSize = 32;

    void assign(const char* text, int length);

    char* string_;
    int32_t storageSize_;
    char staticStorage_[kInlineSize];
};
