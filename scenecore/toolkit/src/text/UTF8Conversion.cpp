/*
 * Converts between UTF-8 and character values, one character or one buffer at a time. Both buffer
 * calls settle the unit width and usable length first, then loop over the input, then write an
 * ending zero byte that the reported length leaves out. With a null output they still count, so a
 * first call can measure the space a second one needs. Decoding goes through decodeSequence and
 * encoding through UCSToUTF8Char, and both take their lead-byte bits from CalculateUTF8Masks.
 */
#include <scenecore/UTF8Conversion.h>

#include <cstddef>

namespace {

// Zero means single bytes; negative widths and those above 4 become 4. The result is at least 1,
// which keeps the buffer loops advancing.
int normalizedUnitWidth(int unitWidth) {
    if (unitWidth == 0) return 1;
    if (unitWidth >= 1 && unitWidth <= 4) return unitWidth;
    return 4;
}

// Usable input length: negative lengths and a null input are empty.
bool usableInput(const void* in, int inLength, int* length) {
    *length = (in && inLength > 0) ? inLength : 0;
    // Input over the limit is converted not in part but not at all: the buffer calls then skip
    // their loops and report a length of 0.
    return *length <= kUTF8MaxInputLength;
}

// Smallest of 1, 2 or 4 bytes that holds the value: 0xE9 gives 1, 0x20AC gives 2, 0x1F600 gives 4.
int widthCode(uint32_t value) { return value < 0x100 ? 1 : value < 0x10000 ? 2 : 4; }

// One little-endian unit; a 3-byte unit is read by its first byte alone.
uint32_t readUnit(const unsigned char* p, int unitWidth) {
    switch (unitWidth) {
        case 2: return p[0] | p[1] << 8;
        case 4: return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
        default: return p[0];
    }
}

// The sequence at `p` with at most `available` bytes to read: its length and
// value, or 0 when the lead byte is invalid, the sequence runs past the
// available bytes or a following byte is not 10xxxxxx.
int decodeSequence(const unsigned char* p, size_t available, uint32_t* value) {
    int length = CalculateUTF8SequenceLength(reinterpret_cast<const char*>(p));
    // Tested before any following byte is read, so a sequence cut off by the end of the buffer is
    // refused without reading past it.
    if (length == 0 || static_cast<size_t>(length) > available) return 0;
    unsigned char marker, mask;
    CalculateUTF8Masks(length, &marker, &mask);
    // Strips the length bits from the lead, then each following byte adds six bits. For E2 82 AC
    // the mask is 0xF0, so the result goes 0x02, 0x82, 0x20AC.
    uint32_t result = p[0] & static_cast<unsigned char>(~mask);
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        result = result << 6 | (p[i] & 0x3F);
    }
    *value = result;
    return length;
}

}  // namespace

extern "C" {

// Judges the lead byte alone. Continuation bytes (0x80 to 0xBF), 0xFE and 0xFF give 0; a zero byte
// counts as a sequence of length 1.
int CalculateUTF8SequenceLength(const char* lead) {
    if (!lead) return 0;
    unsigned char b = static_cast<unsigned char>(*lead);
    if (b < 0x80) return 1;
    if (b < 0xC0) return 0;
    if (b < 0xE0) return 2;
    if (b < 0xF0) return 3;
    if (b < 0xF8) return 4;
    if (b < 0xFC) return 5;
    if (b < 0xFE) return 6;
    return 0;
}

void CalculateUTF8Masks(int count, unsigned char* marker, unsigned char* mask) {
    unsigned char mk = 0, ms = 0;
    if (count == 1) {
        ms = 0x80;
    } else if (count >= 2 && count <= 6) {
        // The cast keeps the low eight bits: for count 3 the marker is 0xE0 and the mask 0xF0, one
        // bit wider to take in the 0 that ends the run of ones.
        mk = static_cast<unsigned char>(0xFF00 >> count);
        ms = static_cast<unsigned char>(0xFF00 >> (count + 1));
    }
    if (marker) *marker = mk;
    if (mask) *mask = ms;
}

// `out` needs room for the sequence and a zero byte, up to 7 bytes. Values from 0x80000000 up
// return 0 and leave `out` untouched.
int UCSToUTF8Char(uint32_t value, char* out) {
    int count = value < 0x80         ? 1
                : value < 0x800      ? 2
                : value < 0x10000    ? 3
                : value < 0x200000   ? 4
                : value < 0x4000000  ? 5
                : value < 0x80000000 ? 6
                                     : 0;
    if (!out || count == 0) return count;
    unsigned char marker, mask;
    CalculateUTF8Masks(count, &marker, &mask);
    for (int i = 0; i < count; ++i) {
        unsigned char byte = static_cast<unsigned char>(value >> (6 * (count - 1 - i)));
        // Bytes after the lead all have the form 10xxxxxx, so the lead's marker and mask are
        // replaced once it is written.
        if (i > 0) {
            marker = 0x80;
            mask = 0xC0;
        }
        out[i] = static_cast<char>((byte & ~mask) | marker);
    }
    out[count] = 0;
    return count;
}

int UCSToUTF8Buffer(const void* in, int inLength, int unitWidth, char* out, int* outLength) {
    int width = normalizedUnitWidth(unitWidth);
    int length = 0;
    int written = 0;
    if (usableInput(in, inLength, &length)) {
        const auto* bytes = static_cast<const unsigned char*>(in);
        // A last unit with too few bytes is dropped: 5 bytes at width 2 give two characters.
        for (int at = 0; at + width <= length; at += width) {
            int count = UCSToUTF8Char(readUnit(bytes + at, width), out ? out + written : nullptr);
            written += count;
        }
    }
    if (out) out[written] = 0;
    if (outLength) *outLength = written;
    return 0;
}

int UTF8ToUCSChar(const char* in, uint32_t* value) {
    if (value) *value = 0;
    if (!in || !value) return 0;
    // The decoder stops at the first byte that does not continue the
    // sequence, so it never reads past a terminating zero.
    uint32_t decoded = 0;
    // Six bytes is the longest sequence a lead byte can announce.
    if (!decodeSequence(reinterpret_cast<const unsigned char*>(in), 6, &decoded)) return 0;
    *value = decoded;
    return widthCode(decoded);
}

int UTF8ToUCSBuffer(const char* in, int inLength, void* out, int* outLength, int unitWidth) {
    int width = normalizedUnitWidth(unitWidth);
    auto* dest = static_cast<unsigned char*>(out);
    int length = 0;
    int written = 0;
    int result = 0;
    if (usableInput(in, inLength, &length)) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(in);
        for (int at = 0; at < length;) {
            uint32_t value = 0;
            int consumed = decodeSequence(bytes + at, length - at, &value);
            if (consumed == 0) {
                // An invalid or cut-short sequence: its lead byte becomes one
                // unit of spaces.
                if (dest)
                    for (int i = 0; i < width; ++i) dest[written + i] = 0x20;
                written += width;
                // Only the lead byte is skipped, so decoding picks up again at the very next byte.
                ++at;
                continue;
            }
            int code = widthCode(value);
            // A value too wide for the unit is not cut: it takes its own larger size and the call
            // returns 1. At width 1, 0x20AC fills two bytes.
            if (code > width) result = 1;
            int size = code > width ? code : width;
            if (dest)
                for (int i = 0; i < size; ++i)
                    dest[written + i] = static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
            written += size;
            at += consumed;
        }
    }
    if (dest) dest[written] = 0;
    if (outLength) *outLength = written;
    return result;
}

}  // extern "C"
