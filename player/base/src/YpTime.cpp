/*
 * Adds, subtracts, converts and prints times made of a signed count of 10 s steps (high) and an
 * unsigned count of 10^-8 s units (low). Arithmetic joins both into one 64-bit count and fromUnits
 * splits it again, rounding the low word and limiting the high one. Negative times have a negative
 * high word and a low word that counts upwards: -5 s is high -1, low 500000000.
 */
#include <playerbase/YpTime.h>

#include <playerbase/YpString.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int64_t kUnitsPerTen = 1000000000;  // 10^-8 s units in 10 s

// Stays within about 2.15e18 either way, so the sum or difference of two times still fits 64 bits.
int64_t units(const YpTime& t) { return int64_t(t.high) * kUnitsPerTen + t.low; }

// A count of 10^-8 s units as a time, the low word rounded to a multiple of
// 64 (a remainder of 32 or less rounds down) and carried into the high word.
YpTime fromUnits(int64_t u) {
    // Rounds towards minus infinity, which keeps the low word from going negative.
    int64_t high = u >= 0 ? u / kUnitsPerTen : -((-u + kUnitsPerTen - 1) / kUnitsPerTen);
    int64_t low = ((u - high * kUnitsPerTen) + 31) & ~int64_t(63);
    // Rounding can reach a full step: 999999990 becomes 1000000000, so low turns 0 and high grows
    // by one.
    if (low >= kUnitsPerTen) {
        low -= kUnitsPerTen;
        ++high;
    }
    if (high > INT32_MAX) return YpTime(INT32_MAX, uint32_t(low));
    if (high < INT32_MIN) return YpTime(INT32_MIN, 0);
    return YpTime(int32_t(high), uint32_t(low));
}

// Totals are 32-bit, as the format's conversions read them.
int64_t total32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(uint64_t(v))); }

}  // namespace

void YpTime::add(YpTime& result, const YpTime& a, const YpTime& b) {
    result = fromUnits(units(a) + units(b));
}

void YpTime::subtract(YpTime& result, const YpTime& a, const YpTime& b) {
    result = fromUnits(units(a) - units(b));
}

YpTime YpTime::fromSeconds(double seconds) {
    if (!std::isfinite(seconds)) return YpTime();
    const double u = std::floor(seconds * 1e8 + 0.5);
    // Just inside the 64-bit range, since casting a larger double would be undefined.
    if (u >= 9.2e18 || u <= -9.2e18)
        return seconds > 0 ? YpTime(INT32_MAX, 0) : YpTime(INT32_MIN, 0);
    return fromUnits(static_cast<int64_t>(u));
}

void YpTime::format(YpString& result, const char* format) const {
    // No new item starts at 193 characters or more, and one that passes 199 is cut: at length 192,
    // a 20-character item keeps 7.
    constexpr size_t kStop = 193, kMax = 199;
    const bool negative = high < 0;
    const int64_t u = units(*this);
    // Splitting the magnitude keeps the parts of a negative time readable; the sign is put before
    // the totals only.
    const uint64_t t = uint64_t(u < 0 ? -u : u);  // 10^-8 s

    const int64_t D = total32(int64_t(t / 8640000000000ull));
    const int64_t H = total32(int64_t(t / 360000000000ull));
    const int64_t M = total32(int64_t(t / 6000000000ull));
    const int64_t S = total32(int64_t(t / 100000000ull));
    const int64_t I = total32(int64_t(t / 100000ull));
    const int64_t U = total32(int64_t(t / 100ull));

    char out[kMax + 1];
    size_t length = 0;
    char item[64];
    for (const char* p = format ? format : ""; *p && length < kStop; ++p) {
        if (*p != '%') {
            item[0] = *p;
            item[1] = '\0';
        } else {
            const char code = *++p;
            if (!code) break;
            const char* sign = negative ? "-" : "";
            switch (code) {
                case 'D': std::snprintf(item, sizeof item, "%s%ld", sign, long(D)); break;
                case 'H': std::snprintf(item, sizeof item, "%s%ld", sign, long(H)); break;
                case 'M': std::snprintf(item, sizeof item, "%s%ld", sign, long(M)); break;
                case 'S': std::snprintf(item, sizeof item, "%s%ld", sign, long(S)); break;
                case 'I': std::snprintf(item, sizeof item, "%s%ld", sign, long(I)); break;
                case 'U': std::snprintf(item, sizeof item, "%s%ld", sign, long(U)); break;
                // Small letters give what is left after the next larger unit. For 3725 s, H is 1,
                // M 62 and S 3725, so "%H:%m:%s" prints 1:02:05.
                case 'h': std::snprintf(item, sizeof item, "%.2ld", long(H - 24 * D)); break;
                case 'm': std::snprintf(item, sizeof item, "%.2ld", long(M - 60 * H)); break;
                case 's': std::snprintf(item, sizeof item, "%.2ld", long(S - 60 * M)); break;
                case 'i': std::snprintf(item, sizeof item, "%.3ld", long(I - 1000 * S)); break;
                case 'u': std::snprintf(item, sizeof item, "%.6ld", long(U - 1000000 * S)); break;
                case '%': std::strcpy(item, "%"); break;
                // An unknown code is printed as written, with its percent sign.
                default:
                    item[0] = '%';
                    item[1] = code;
                    item[2] = '\0';
                    break;
            }
        }
        size_t n = std::strlen(item);
        if (length + n > kMax) n = kMax - length;
        std::memcpy(out + length, item, n);
        length += n;
    }
    out[length] = '\0';
    // Set last, so format may point into result's own text.
    result = out;
}
