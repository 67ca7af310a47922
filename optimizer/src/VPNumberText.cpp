#include "VPNumberText.h"

#include <charconv>
#include <cmath>

void appendInt(std::string& out, int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

// Infinities come from texts beyond the type's range; write a text that reads
// back as the same infinity. Not-a-number cannot be read, so it is never met.
void appendFloat(std::string& out, float value) {
    if (std::isinf(value)) {
        out += value > 0 ? "1e39" : "-1e39";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void appendDouble(std::string& out, double value) {
    if (std::isinf(value)) {
        out += value > 0 ? "1e999" : "-1e999";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}
