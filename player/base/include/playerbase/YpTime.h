#pragma once
// The player's time: a signed count of 10-second units (high) and an unsigned
// count of 10^-8-second units (low, below 10^9). Negative times have a
// negative high word and a positive low word. Arithmetic rounds the low word
// to a multiple of 64.

#include <cstdint>

class YpString;

class YpTime {
public:
    YpTime() = default;
    YpTime(int32_t highPart, uint32_t lowPart) : high(highPart), low(lowPart) {}

    static void add(YpTime& result, const YpTime& a, const YpTime& b);
    static void subtract(YpTime& result, const YpTime& a, const YpTime& b);
    // The time of a number of seconds, the low word rounded as above.
    static YpTime fromSeconds(double seconds);
    double getSeconds() const { return 10.0 * high + 1e-8 * low; }

    // result = the format text with %D %H %M %S %I %U (totals of days ...
    // microseconds), %h %m %s (parts, two digits), %i (three), %u (six) and %%
    // replaced. The result holds at most 199 characters.
    void format(YpString& result, const char* format) const;

    // The "never" time: (0x7FFFFFFF, 999999936).
    static YpTime never() { return YpTime(0x7FFFFFFF, 999999936u); }

    bool operator==(const YpTime& o) const { return high == o.high && low == o.low; }
    bool operator!=(const YpTime& o) const { return !(*this == o); }
    bool operator<(const YpTime& o) const {
        return high < o.high || (high == o.high && low < o.low);
    }
    bool operator>(const YpTime& o) const { return o < *this; }
    bool operator<=(const YpTime& o) const { return !(o < *this); }
    bool operator>=(const YpTime& o) const { return !(*this < o); }

    int32_t high = 0;
    uint32_t low = 0;
};
