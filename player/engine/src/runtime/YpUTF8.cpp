/*
 * Decodes UTF-8 into big-endian code units and strings. UTF8ToString() runs the text through
 * UTF8ToUCSBuffer(), which checks each sequence before decoding it, and then pairs the bytes into
 * 16-bit units. A replaceable query decides whether the 8-bit string is filled as well.
 */
#include <playercore/YpUTF8.h>

#include <playerbase/YpLog.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

int drawsUnicode() { return 1; }
std::atomic<int (*)()> unicodeQuery{drawsUnicode};

// Smallest code point that needs a sequence of each length.
constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};

// The length of a valid sequence at text[0], or 0.
int validSequence(const unsigned char* text, int available) {
    const int n = CalculateUTF8SequenceLength(text[0]);
    if (n == 0 || n > 6 || n > available) return 0;
    for (int k = 1; k < n; ++k) {
        if ((text[k] & 0xC0) != 0x80) return 0;
    }
    // C0 80 decodes to 0, below the 0x80 where two-byte sequences begin, so it is refused and a
    // character has one accepted form.
    if (n > 1 && UTF8ToUCSChar(text, n) < kMinimum[n]) return 0;  // overlong
    return n;
}

int byteCount(uint32_t c) { return c < 0x100 ? 1 : c < 0x10000 ? 2 : 4; }

}  // namespace

int CalculateUTF8SequenceLength(unsigned char lead) {
    if ((lead & 0x80) == 0) return 1;
    if ((lead & 0xC0) == 0x80 || lead == 0xFE || lead == 0xFF) return 0;
    int n = 0;
    while (lead & 0x80) {
        ++n;
        lead = static_cast<unsigned char>(lead << 1);
    }
    return n;
}

// A lead byte spends length + 1 bits on its marker: length 3 gives 0xFF >> 4, so 0x0F keeps the
// four payload bits.
void CalculateUTF8Masks(int length, unsigned char* leadMask, unsigned char* followMask) {
    if (leadMask)
        *leadMask = static_cast<unsigned char>(length <= 1 ? 0x7F : (0xFF >> (length + 1)));
    if (followMask) *followMask = 0x3F;
}

uint32_t UTF8ToUCSChar(const unsigned char* text, int length) {
    unsigned char leadMask, followMask;
    CalculateUTF8Masks(length, &leadMask, &followMask);
    uint32_t c = text[0] & leadMask;
    for (int k = 1; k < length; ++k) c = (c << 6) | (text[k] & followMask);
    return c;
}

// unitWidth is a minimum: at width 2, E2 82 AC becomes 20 AC, while a code point from 0x10000 up
// takes 4 bytes and makes the result 1. Decoding ends at a zero byte, at length, or before a
// character that does not fit.
int UTF8ToUCSBuffer(const char* text, int length, unsigned char* output, int outputSize,
                    int* bytesWritten, int unitWidth) {
    if (unitWidth < 1) unitWidth = 1;
    if (unitWidth > 4) unitWidth = 4;
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    int written = 0, wider = 0;
    for (int i = 0; text && i < length && in[i];) {
        const int n = validSequence(in + i, length - i);
        uint32_t c = 0x20;
        int width = unitWidth;
        if (n == 0) {
            if (YpLog::theLog)
                YpLog::theLog->info(0x400003f4, "Unrecognized UTF8 character, skipping");
            if (written + width > outputSize) break;
            std::memset(output + written, 0x20, size_t(width));
            written += width;
            // Stepping over just the bad byte lets a valid sequence right after it still be
            // decoded.
            ++i;
            continue;
        }
        c = UTF8ToUCSChar(in + i, n);
        const int own = byteCount(c);
        if (own > unitWidth) {
            wider = 1;
            width = own;
        }
        if (written + width > outputSize) break;
        for (int k = width - 1; k >= 0; --k) {
            output[written + k] = static_cast<unsigned char>(c);
            c >>= 8;
        }
        written += width;
        i += n;
    }
    if (bytesWritten) *bytesWritten = written;
    return wider;
}

int UTF8ToString(const char* text, std::u16string* utf16, std::string* ansi, int* unitCount) {
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    // An input byte yields at most two output bytes, as ASCII does; a 4-byte output comes from at
    // least four input bytes.
    std::vector<unsigned char> buffer(size_t(length) * 2 + 2);
    int written = 0;
    if (UTF8ToUCSBuffer(text, length, buffer.data(), static_cast<int>(buffer.size()), &written,
                        2) &&
        YpLog::theLog) {
        YpLog::theLog->warning(0x80000560, "Unable to convert some text characters.");
    }
    const int unicode = unicodeQuery.load()();
    if (utf16) utf16->clear();
    if (ansi) ansi->clear();
    const int units = written / 2;
    for (int u = 0; u < units; ++u) {
        const char16_t unit =
            static_cast<char16_t>((buffer[size_t(2 * u)] << 8) | buffer[size_t(2 * u + 1)]);
        if (utf16) utf16->push_back(unit);
        // The 8-bit string stays empty when the query answers nonzero; otherwise units from 0x100
        // up become '-'.
        if (!unicode && ansi) ansi->push_back(unit < 0x100 ? static_cast<char>(unit) : '-');
    }
    if (unitCount) *unitCount = units;
    return unicode;
}

// Null restores the default, which answers 1.
void ypSetUnicodeTextQuery(int (*query)()) { unicodeQuery = query ? query : drawsUnicode; }
