#pragma once
// The string that crosses every interface of the player: short texts (up to
// 30 characters) live inside the object, longer ones on the heap. Byte
// strings; no encoding is assumed.

#include <cstdint>

class YpString {
public:
    YpString();
    YpString(const char* text);  // NOLINT: built from C strings everywhere
    YpString(const YpString& other);
    YpString& operator=(const YpString& other);
    ~YpString();

    // Copies the text (null counts as empty); `text` may point into this string.
    YpString& operator=(const char* text);

    void append(const char* text);
    void appendChar(char c);
    void appendString(const YpString& other);

    // Index of the first occurrence of c, or -1.
    int find(char c) const;
    // result = characters start..end inclusive; an end below 0 or at or after
    // the last character means: to the end. A start outside the text gives an
    // empty result (a negative start counts as 0).
    void getSubString(YpString& result, int start, int end) const;
    // Removes characters start..end inclusive, with the same rules.
    void deleteSubString(int start, int end);

    // Byte-wise comparison; a null text is unequal.
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }

    // The string becomes n blanks.
    void makeIndent(int n);
    // Drops the heap text, freeing it when `release` is nonzero (otherwise its
    // owner took it over), and leaves an empty text. Capacity is left as is.
    void freeBuffer(int release);
    void makeEmpty();

    const char* getString() const { return heap_ ? heap_ : inline_; }
    int getLength() const;
    bool isEmpty() const { return getString()[0] == '\0'; }

private:
    static constexpr int kInlineSize = 32;

    bool overlaps(const char* text) const;
    void assign(const char* text, int length);
    void reserveForAppend(int n);
    void appendBytes(const char* text, int n);

    char* heap_ = nullptr;
    int32_t capacity_ = 1;
    char inline_[kInlineSize] = {};
};
