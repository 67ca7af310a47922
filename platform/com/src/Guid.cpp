/*
 * Converts a Guid to and from its braced registry text, using the fixed positions of digits and
 * dashes in the 38-character form.
 */
#include <com/Guid.h>

#include <cstdio>

namespace com {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `digits` hexadecimal digits at text[pos]; false on any other character.
bool readHex(const std::string& text, size_t pos, int digits, uint64_t* out) {
    uint64_t value = 0;
    for (int i = 0; i < digits; ++i) {
        // There is no bounds check here; parse has already established the length of 38.
        int d = hexValue(text[pos + i]);
        if (d < 0) return false;
        value = value * 16 + uint64_t(d);
    }
    *out = value;
    return true;
}

}  // namespace

std::string Guid::toString() const {
    // The text takes 38 characters and a terminator, 39 in all.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  unsigned(data1), unsigned(data2), unsigned(data3), data4[0], data4[1], data4[2],
                  data4[3], data4[4], data4[5], data4[6], data4[7]);
    return text;
}

bool Guid::parse(const std::string& text, Guid* out) {
    // The length is tested first because everything after it indexes fixed positions.
    if (!out || text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
    if (text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-') return false;
    // Filled aside and copied out only at the end, so a bad digit late in the text leaves the
    // caller's value untouched.
    Guid g;
    uint64_t v = 0;
    if (!readHex(text, 1, 8, &v)) return false;
    g.data1 = uint32_t(v);
    if (!readHex(text, 10, 4, &v)) return false;
    g.data2 = uint16_t(v);
    if (!readHex(text, 15, 4, &v)) return false;
    g.data3 = uint16_t(v);
    // Offsets of the two-digit bytes; the jump from 22 to 25 steps over the dash at 24.
    static const size_t bytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!readHex(text, bytePos[i], 2, &v)) return false;
        g.data4[i] = uint8_t(v);
    }
    *out = g;
    return true;
}

}  // namespace com
