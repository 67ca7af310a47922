/*
 * A string that keeps short texts inside the object and longer ones in a malloc buffer; heap_
 * being set tells which is in use. Assignments end in assign and appends in appendBytes, and both
 * first copy a source that lies in this string's own buffer. The length is not stored but measured
 * up to the terminator, while capacity_ describes the heap buffer.
 */
#include <playerbase/YpString.h>

#include <playerbase/YpLog.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kOutOfMemoryId = 1011;

char* allocate(int64_t bytes) {
    // Sizes arrive as 64-bit values, so a length near INT32_MAX plus its terminator is refused
    // here instead of wrapping negative.
    void* p = bytes > 0 && bytes <= INT32_MAX ? std::malloc(static_cast<size_t>(bytes)) : nullptr;
    if (!p) ypFatal(kOutOfMemoryId, "Out of memory.");
    return static_cast<char*>(p);
}

}  // namespace

YpString::YpString() = default;

YpString::YpString(const char* text) { *this = text; }

YpString::YpString(const YpString& other) { *this = other.getString(); }

YpString& YpString::operator=(const YpString& other) {
    if (this != &other) *this = other.getString();
    return *this;
}

YpString::~YpString() { std::free(heap_); }

// Tests the whole buffer in use, not just its text. Without it, s = s.getString() + 2 could free
// or overwrite the source before it is read.
bool YpString::overlaps(const char* text) const {
    const char* start = getString();
    const char* end = start + (heap_ ? capacity_ : kInlineSize);
    return text >= start && text < end;
}

YpString& YpString::operator=(const char* text) {
    if (!text) text = "";
    const size_t length = std::strlen(text);
    if (length > INT32_MAX - 1) ypFatal(kOutOfMemoryId, "Out of memory.");
    assign(text, static_cast<int>(length));
    return *this;
}

void YpString::assign(const char* text, int length) {
    if (overlaps(text)) {
        const std::string copy(text, static_cast<size_t>(length));
        // Recurses once only, since the copy lies outside this string.
        assign(copy.c_str(), length);
        return;
    }
    // The inline buffer takes up to kInlineSize - 2 characters; reserveForAppend draws the same
    // line with needed < kInlineSize.
    if (length >= kInlineSize - 1) {
        if (!heap_ || capacity_ < length + 1) {
            char* buffer = allocate(int64_t(length) + 1);
            std::free(heap_);
            heap_ = buffer;
        }
        std::memcpy(heap_, text, static_cast<size_t>(length));
        heap_[length] = '\0';
    } else {
        std::free(heap_);
        heap_ = nullptr;
        std::memcpy(inline_, text, static_cast<size_t>(length));
        inline_[length] = '\0';
    }
    capacity_ = length + 1;
}

int YpString::getLength() const { return static_cast<int>(std::strlen(getString())); }

void YpString::reserveForAppend(int n) {
    const int64_t needed = int64_t(getLength()) + n + 1;
    if (needed < kInlineSize) return;
    if (heap_ && capacity_ >= needed) return;
    // Rounds down to a multiple of 4 and adds 16, so 50 needed bytes get 48 + 16 = 64. At least 13
    // bytes are spare for the next appends.
    const int64_t size = (needed & ~int64_t(3)) + 16;
    char* buffer = allocate(size);
    std::strcpy(buffer, getString());
    std::free(heap_);
    heap_ = buffer;
    capacity_ = static_cast<int32_t>(size);
}

void YpString::appendBytes(const char* text, int n) {
    if (n <= 0) return;
    if (overlaps(text)) {
        const std::string copy(text, static_cast<size_t>(n));
        appendBytes(copy.c_str(), n);
        return;
    }
    reserveForAppend(n);
    // Taken after the reserve, which may have moved the text to a new buffer.
    char* end = const_cast<char*>(getString()) + getLength();
    std::memcpy(end, text, static_cast<size_t>(n));
    end[n] = '\0';
}

void YpString::append(const char* text) {
    if (!text) return;
    const size_t n = std::strlen(text);
    if (n > INT32_MAX - 1) ypFatal(kOutOfMemoryId, "Out of memory.");
    appendBytes(text, static_cast<int>(n));
}

void YpString::appendChar(char c) {
    if (c) appendBytes(&c, 1);
}

void YpString::appendString(const YpString& other) { append(other.getString()); }

int YpString::find(char c) const {
    const char* text = getString();
    const char* hit = std::strchr(text, c);
    // strchr finds the terminator when c is '\0'; the test on c turns that hit into -1.
    return hit && c ? static_cast<int>(hit - text) : -1;
}

// Both ends are inclusive, and a negative or too large end means the last character. From
// "abcdef", 2 to 3 gives "cd" and 2 to -1 gives "cdef".
void YpString::getSubString(YpString& result, int start, int end) const {
    const int length = getLength();
    if (start < 0) start = 0;
    if (start >= length) {
        result = "";
        return;
    }
    if (end < 0 || end >= length - 1) end = length - 1;
    if (end < start) {
        result = "";
        return;
    }
    if (&result == this) {
        const std::string copy(getString() + start, static_cast<size_t>(end - start + 1));
        result = copy.c_str();
        return;
    }
    result.assign(getString() + start, end - start + 1);
}

void YpString::deleteSubString(int start, int end) {
    const int length = getLength();
    if (start < 0) start = 0;
    if (start >= length) return;
    if (end < 0 || end >= length - 1) end = length - 1;
    if (end < start) return;
    char* text = const_cast<char*>(getString());
    // The count includes the terminator: deleting 1 to 2 from "abcdef" moves the 4 bytes of "def"
    // and its end, leaving "adef".
    std::memmove(text + start, text + end + 1, static_cast<size_t>(length - end));
    *this = getString();  // a short result moves back inside the object
}

bool YpString::operator==(const char* text) const {
    return text && std::strcmp(getString(), text) == 0;
}

void YpString::makeIndent(int n) {
    if (n <= 0) {
        *this = "";
        return;
    }
    const std::string blanks(static_cast<size_t>(n), ' ');
    *this = blanks.c_str();
}

void YpString::freeBuffer(int release) {
    // With release 0 the buffer is only let go, and whoever holds its pointer must free it.
    if (release) std::free(heap_);
    heap_ = nullptr;
    inline_[0] = '\0';
}

void YpString::makeEmpty() {
    std::free(heap_);
    heap_ = nullptr;
    capacity_ = 1;
    inline_[0] = '\0';
}
