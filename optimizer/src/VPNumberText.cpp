#include "VPNumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Powers of ten, each exact in a double.
constexpr double kTenTo[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Exactly `width` digits of `n` (leading zeros), two at a time, at `out`;
// returns their end.
char* putDigits(char* out, uint64_t n, int width) {
    char* const end = out + width;
    char* p = end;
    for (; width >= 2; width -= 2, n /= 100) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (n % 100), 2);
    }
    if (width) *--p = char('0' + n);
    return end;
}

// The number of digits of `n`, which is below 10^12.
int digitCount(uint64_t n) {
    int count = 1;
    while (count < 12 && double(n) >= kTenTo[count]) ++count;
    return count;
}

// The shortest text of a float from 0.001 up to 2^24, where that text is
// always plain decimal: the fewest decimals d for which a number n / 10^d lies
// in the interval that reads back to the value, the nearest such n (ties to
// even). Every product below is exact in a double: the value has 24
// significant bits, an interval end 25, and 10^d for d <= 12 at most 28 more.
// Returns nullptr where the general conversion must decide (outside the range,
// or an integer ending in 0, which may be shorter in exponent form).
char* writeFloatDecimal(char* out, float value, int& decimals) {
    float a = std::fabs(value);
    if (!(a >= 1e-3f && a < 16777216.0f)) return nullptr;
    uint32_t bits = std::bit_cast<uint32_t>(a);
    double x = a;
    // The neighbours are one step of the bit pattern away: the range holds no
    // zero, infinity or subnormal.
    double lo = (x + double(std::bit_cast<float>(bits - 1))) * 0.5;
    double hi = (x + double(std::bit_cast<float>(bits + 1))) * 0.5;
    // An interval end reads back to the value when its significand is even.
    bool ends = (bits & 1) == 0;
    auto inside = [&](double n, double l, double h) {
        return ends ? (n >= l && n <= h) : (n > l && n < h);
    };
    // The n / 10^d nearest the value that reads back to it, or -1.
    auto candidate = [&](int d) -> double {
        double p = x * kTenTo[d];
        double l = lo * kTenTo[d], h = hi * kTenTo[d];
        // p rounded to the nearest integer, ties to even (p < 2^53).
        int64_t whole = int64_t(p);
        double rest = p - double(whole);
        if (rest > 0.5 || (rest == 0.5 && (whole & 1))) ++whole;
        double n = double(whole);
        if (inside(n, l, h)) return n;
        // Where the interval is lopsided (at a power of two), the integer on
        // the other side may be the only one inside.
        n = n < p ? n + 1 : n - 1;
        return inside(n, l, h) ? n : -1;
    };
    // With d decimals that read back, so do d + 1: the fewest are found from
    // the guess downwards or upwards. Numbers of one list mostly share them.
    int d = decimals < 0 ? 0 : decimals > 12 ? 12 : decimals;
    double n = candidate(d);
    if (n >= 0) {
        // An n / 10^(d-1) that read back would give a second integer, ending
        // in 0, beside n in an interval holding at most one: d is the fewest.
        bool fewest = uint64_t(n) % 10 != 0 && (hi - lo) * kTenTo[d] < 1.0;
        for (double fewer; !fewest && d > 0 && (fewer = candidate(d - 1)) >= 0; --d) n = fewer;
    } else {
        do {
            if (++d > 12) return nullptr;
        } while ((n = candidate(d)) < 0);
    }
    decimals = d;
    uint64_t digits = uint64_t(n);
    if (d == 0 && digits % 10 == 0) return nullptr;
    if (value < 0) *out++ = '-';
    if (d == 0) return putDigits(out, digits, digitCount(digits));
    uint64_t scale = uint64_t(kTenTo[d]);
    uint64_t units = digits / scale;
    out = putDigits(out, units, digitCount(units));
    *out++ = '.';
    return putDigits(out, digits - units * scale, d);
}

}  // namespace

char* writeInt(char* out, int64_t value) {
    return std::to_chars(out, out + kNumberTextMax, value).ptr;
}

// Infinities come from texts beyond the type's range; write a text that reads
// back as the same infinity. Not-a-number cannot be read, so it is never met.
char* writeFloat(char* out, float value, int& decimals) {
    if (std::isinf(value)) {
        const char* text = value > 0 ? "1e39" : "-1e39";
        size_t len = std::strlen(text);
        std::memcpy(out, text, len);
        return out + len;
    }
    if (char* end = writeFloatDecimal(out, value, decimals)) return end;
    return std::to_chars(out, out + kNumberTextMax, value).ptr;
}

char* writeDouble(char* out, double value) {
    if (std::isinf(value)) {
        const char* text = value > 0 ? "1e999" : "-1e999";
        size_t len = std::strlen(text);
        std::memcpy(out, text, len);
        return out + len;
    }
    return std::to_chars(out, out + kNumberTextMax, value).ptr;
}

void appendInt(std::string& out, int64_t value) {
    char buf[kNumberTextMax];
    out.append(buf, writeInt(buf, value));
}

void appendDouble(std::string& out, double value) {
    char buf[kNumberTextMax];
    out.append(buf, writeDouble(buf, value));
}
