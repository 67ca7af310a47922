/*
 * A character string that keeps short texts in an inline buffer and longer ones on the heap.
 * string_ points at whichever is in use and storageSize_ gives its size; comparing string_ with
 * staticStorage_ tells whether there is a buffer to delete. The constructors first set up the
 * empty inline state, because assignment inspects the old storage before replacing it.
 */
#include <scenecore/SbString.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

SbString::SbString() : string_(staticStorage_), storageSize_(kInlineSize) {
    staticStorage_[0] = '\0';
}

SbString::SbString(const char* text) : SbString() { *this = text; }

SbString::SbString(const SbString& other) : SbString() { *this = other; }

// Both indices are inclusive: "abcdef" with 1 and 3 gives "bcd". An end beyond the text is cut, so
// "ab" with 1 and 5 gives "b"; a null text or bad range gives an empty string.
SbString::SbString(const char* text, int start, int end) : SbString() {
    int length = end - start + 1;
    if (text == nullptr || start < 0 || length <= 0) return;
    // Never read past the text's terminator.
    int available =
        static_cast<int>(strnlen(text, static_cast<size_t>(start) + static_cast<size_t>(length)));
    if (available > start) assign(text + start, available - start);
}

SbString::SbString(int number) : SbString() {
    // The longest int, -2147483648, takes 11 characters and a terminator.
    char buffer[16];
    snprintf(buffer, sizeof buffer, "%d", number);
    *this = buffer;
}

SbString::~SbString() {
    if (string_ != staticStorage_) delete[] string_;
}

uint32_t SbString::hash(const char* text) {
    uint32_t h = 0;
    int shift = 0;
    if (text == nullptr) return 0;
    for (; *text != '\0'; ++text) {
        // Going through signed char fixes the sign of bytes above 127, so the hash does not depend
        // on the platform's plain char.
        uint32_t c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*text)));
        h ^= c << shift;
        shift += 5;
        // Shifts run 0, 5, 10, 15, 20, then 25 becomes 1. For "ab" the result is 97 ^ (98 << 5) =
        // 3105.
        if (shift > 24) shift -= 24;
    }
    return h;
}

int SbString::getLength() const { return static_cast<int>(strlen(string_)); }

void SbString::makeEmpty(bool freeOld) {
    // Without freeOld a heap buffer stays in place and later appends can fill it again.
    if (freeOld && string_ != staticStorage_) {
        delete[] string_;
        string_ = staticStorage_;
        storageSize_ = kInlineSize;
    }
    string_[0] = '\0';
}

// Stores `length` characters of text. The text must not lie inside this
// string's storage (callers copy such texts first).
void SbString::assign(const char* text, int length) {
    int needed = length + 1;
    if (string_ != staticStorage_) {
        // A heap text returns inline once it is short enough. The limit is one character below
        // what fits, so a text of kInlineSize - 1 characters stays in an existing heap buffer.
        if (length <= kInlineSize - 2) {
            delete[] string_;
            string_ = staticStorage_;
            storageSize_ = kInlineSize;
        } else if (storageSize_ < needed) {
            delete[] string_;
            string_ = new char[needed];
            storageSize_ = needed;
        }
    } else if (needed > kInlineSize) {
        string_ = new char[needed];
        storageSize_ = needed;
    }
    memcpy(string_, text, static_cast<size_t>(length));
    string_[length] = '\0';
}

SbString& SbString::operator=(const char* text) {
    if (text == nullptr) text = "";
    int length = static_cast<int>(strlen(text));
    if (text >= string_ && text < string_ + storageSize_) {
        // The text is (part of) our own characters: copy it before reusing storage.
        char* copy = new char[length + 1];
        memcpy(copy, text, static_cast<size_t>(length) + 1);
        assign(copy, length);
        delete[] copy;
    } else {
        assign(text, length);
    }
    return *this;
}

SbString& SbString::operator=(const SbString& other) {
    if (&other != this) *this = other.string_;
    return *this;
}

SbString& SbString::operator+=(const char* text) {
    if (text == nullptr || *text == '\0') return *this;
    int oldLength = getLength();
    int addLength = static_cast<int>(strlen(text));
    int needed = oldLength + addLength + 1;
    // Growth is to the exact size needed, with no reserve, so a run of appends can reallocate each
    // time.
    if (needed >= kInlineSize && storageSize_ < needed) {
        char* grown = new char[needed];
        memcpy(grown, string_, static_cast<size_t>(oldLength));
        // The appended text may be our own: copy it from the old storage first.
        memcpy(grown + oldLength, text, static_cast<size_t>(addLength));
        grown[needed - 1] = '\0';
        if (string_ != staticStorage_) delete[] string_;
        string_ = grown;
        storageSize_ = needed;
    } else {
        // Appending a string to itself overwrites its old terminator, so the copy uses the length
        // counted beforehand and places the new terminator by position.
        memmove(string_ + oldLength, text, static_cast<size_t>(addLength));
        string_[needed - 1] = '\0';
    }
    return *this;
}

SbString& SbString::operator+=(const SbString& other) { return *this += other.string_; }

SbString SbString::getSubString(int start, int end) const {
    int length = getLength();
    // A negative end means the last character: "hello" with 1 and -1 gives "ello".
    if (end < 0 || end >= length - 1) end = length - 1;
    return SbString(string_, start, end);
}

void SbString::deleteSubString(int start, int end) {
    int length = getLength();
    if (end < 0 || end >= length - 1) end = length - 1;
    if (start < 0 || start > end) return;
    // Keeps the head, then appends the tail: "hello" with 1 and 3 becomes "h" plus "o". With start
    // 0 the end is -1, which the range constructor turns into an empty head.
    SbString rest(string_, 0, start - 1);
    rest += string_ + end + 1;
    *this = rest;
}

bool operator==(const SbString& a, const char* b) {
    // A null pointer compares as the empty string.
    return strcmp(a.string_, b != nullptr ? b : "") == 0;
}

bool operator==(const SbString& a, const SbString& b) { return strcmp(a.string_, b.string_) == 0; }
