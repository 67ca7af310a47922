/*
 * Represents a time as whole seconds plus microseconds, with conversions, arithmetic and text
 * output. The pair is not kept in one canonical form: some setters and subtraction can leave
 * negative microseconds. compare and format therefore normalise their copies first, and code
 * reading the fields directly must allow for both forms. Doubles are clamped on entry, and sums of
 * seconds wrap instead of overflowing.
 */
#include <scenecore/SbTime.h>

#include <sys/time.h>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <platform/EventSource.h>

namespace {

constexpr long kMicro = 1000000;
// Beyond this many seconds doubles lose the microseconds anyway; the bound
// keeps every later sum and product inside 64 bits.
constexpr double kLimit = 1e12;

// Wrapping arithmetic: absurd values give absurd results, never undefined ones.
long wrapAdd(long a, long b) {
    return static_cast<long>(static_cast<unsigned long>(a) + static_cast<unsigned long>(b));
}
long wrapSub(long a, long b) {
    return static_cast<long>(static_cast<unsigned long>(a) - static_cast<unsigned long>(b));
}
long wrapMul(long a, long b) {
    return static_cast<long>(static_cast<unsigned long>(a) * static_cast<unsigned long>(b));
}

double clampSeconds(double t) {
    // NaN fails both comparisons below and would pass through to the integer conversion, so it
    // becomes 0 here.
    if (std::isnan(t)) return 0.0;
    return t > kLimit ? kLimit : (t < -kLimit ? -kLimit : t);
}

// Seconds and microseconds with the microseconds in 0..999999.
void normalise(long sec, long usec, long& outSec, long& outUsec) {
    long carry = usec / kMicro;
    long rest = usec % kMicro;
    // Division truncates toward zero, so negative microseconds leave a negative rest. For 2 s and
    // -300000 the rest becomes 700000 and the carry -1, giving 1 s and 700000.
    if (rest < 0) {
        rest += kMicro;
        --carry;
    }
    outSec = wrapAdd(sec, carry);
    outUsec = rest;
}

}  // namespace

SbTime::SbTime(double seconds) {
    seconds = clampSeconds(seconds);
    // Negative values are built by negating the positive time, which keeps the microseconds
    // non-negative: -1.25 becomes sec_ -2 and usec_ 750000.
    if (seconds < 0.0) {
        *this = -SbTime(-seconds);
        return;
    }
    double whole = std::trunc(seconds);
    sec_ = static_cast<long>(whole);
    // Adding 0.5 rounds to the nearest microsecond; setValue truncates instead.
    usec_ = static_cast<long>((seconds - whole) * 1e6 + 0.5);
}

SbTime::SbTime(const struct timeval* tv) { setValue(tv); }

SbTime SbTime::getTimeOfDay() {
    // The event source's calendar clock, so a test clock moves sensors too.
    return SbTime(plat::EventSource::current().timeOfDay());
}

void SbTime::setValue(double seconds) {
    seconds = clampSeconds(seconds);
    double whole = std::trunc(seconds);
    sec_ = static_cast<long>(whole);
    // Both parts keep the sign here: -1.25 is stored as -1 and -250000. That is the same time as
    // the constructor's -2 and 750000, and compare treats them as equal.
    usec_ = static_cast<long>(std::trunc((seconds - whole) * 1e6));
}

void SbTime::setValue(const struct timeval* tv) {
    // The fields are taken over unchecked, so microseconds outside 0..999999 stay as given.
    sec_ = static_cast<long>(tv->tv_sec);
    usec_ = static_cast<long>(tv->tv_usec);
}

void SbTime::setMsecValue(unsigned long milliseconds) {
    sec_ = static_cast<long>(milliseconds / 1000);
    usec_ = static_cast<long>((milliseconds % 1000) * 1000);
}

void SbTime::getValue(struct timeval* tv) const {
    tv->tv_sec = sec_;
    tv->tv_usec = usec_;
}

uint32_t SbTime::getMsecValue() const {
    // Keeps the low 32 bits, so the count starts over after 2^32 milliseconds, about 49.7 days.
    return static_cast<uint32_t>(wrapAdd(usec_ / 1000, wrapMul(sec_, 1000)));
}

SbTime SbTime::operator-() const {
    // Borrows a second so that the microseconds stay positive: 1 s and 250000 negates to -2 s and
    // 750000.
    if (usec_ != 0) return SbTime(wrapSub(wrapSub(0, sec_), 1), kMicro - usec_);
    return SbTime(wrapSub(0, sec_), 0L);
}

SbTime operator+(const SbTime& a, const SbTime& b) {
    long sec = wrapAdd(a.sec_, b.sec_);
    long usec = wrapAdd(a.usec_, b.usec_);
    // One carry is enough for two normalised times, whose microseconds sum to 1999998 at most.
    if (usec >= kMicro) {
        usec -= kMicro;
        sec = wrapAdd(sec, 1);
    }
    return SbTime(sec, usec);
}

SbTime operator-(const SbTime& a, const SbTime& b) {
    long sec = wrapSub(a.sec_, b.sec_);
    long usec = wrapSub(a.usec_, b.usec_);
    // Borrowing stops at zero seconds. 3.2 - 1.5 becomes 1 s and 700000, but 0.2 - 0.5 stays 0 s
    // and -300000.
    while (usec < 0 && sec > 0) {
        usec += kMicro;
        --sec;
    }
    return SbTime(sec, usec);
}

SbTime SbTime::operator%(const SbTime& other) const {
    // Takes away whole multiples of other, rounded down: 7.5 % 2 has a quotient of 3.75, removes 3
    // * 2 and leaves 1.5.
    return *this - other * std::floor(*this / other);
}

int SbTime::compare(const SbTime& t) const {
    long s1, u1, s2, u2;
    normalise(sec_, usec_, s1, u1);
    normalise(t.sec_, t.usec_, s2, u2);
    if (s1 != s2) return s1 < s2 ? -1 : 1;
    if (u1 != u2) return u1 < u2 ? -1 : 1;
    return 0;
}

SbString SbTime::format(const char* fmt) const {
    // The length is checked before each piece is added, so the last piece may carry the result
    // past this bound.
    constexpr int kStop = 193;
    long s, u;
    normalise(sec_, usec_, s, u);
    bool negative = s < 0;
    // Works on the absolute value and puts the sign back for the upper-case totals; the lower-case
    // fields print without one. -0.5 normalises to -1 s and 500000, then flips to 0 s and 500000.
    if (negative) {
        SbTime positive = -SbTime(s, u);
        s = positive.sec_;
        u = positive.usec_;
    }
    const char* sign = negative ? "-" : "";

    SbString out;
    char buffer[64];
    for (const char* p = fmt; p != nullptr && *p != '\0' && out.getLength() < kStop; ++p) {
        if (*p != '%') {
            char one[2] = {*p, '\0'};
            out += one;
            continue;
        }
        ++p;
        if (*p == '\0') break;  // a lone '%' at the end produces nothing
        buffer[0] = '\0';
        switch (*p) {
            case 'D': snprintf(buffer, sizeof buffer, "%s%ld", sign, s / 86400); break;
            case 'H': snprintf(buffer, sizeof buffer, "%s%ld", sign, s / 3600); break;
            case 'M': snprintf(buffer, sizeof buffer, "%s%ld", sign, s / 60); break;
            case 'S': snprintf(buffer, sizeof buffer, "%s%ld", sign, s); break;
            case 'I':
                snprintf(buffer, sizeof buffer, "%s%ld", sign, wrapAdd(u / 1000, wrapMul(s, 1000)));
                break;
            case 'U':
                snprintf(buffer, sizeof buffer, "%s%ld", sign, wrapAdd(u, wrapMul(s, kMicro)));
                break;
            // Lower-case codes print the remainder below the next larger unit. For 3725 seconds H,
            // M and S give 1, 62 and 3725, while h, m and s give 01, 02 and 05.
            case 'h': snprintf(buffer, sizeof buffer, "%.2ld", s / 3600 - 24 * (s / 86400)); break;
            case 'm': snprintf(buffer, sizeof buffer, "%.2ld", s / 60 - 60 * (s / 3600)); break;
            case 's': snprintf(buffer, sizeof buffer, "%.2ld", s % 60); break;
            case 'i': snprintf(buffer, sizeof buffer, "%.3ld", u / 1000); break;
            case 'u': snprintf(buffer, sizeof buffer, "%.6ld", u); break;
            case '%': snprintf(buffer, sizeof buffer, "%%"); break;
            // An unknown code is copied through together with its percent sign.
            default: snprintf(buffer, sizeof buffer, "%%%c", *p); break;
        }
        out += buffer;
    }
    return out;
}

SbString SbTime::formatDate(const char* fmt) const {
    char buffer[200];
    time_t seconds = static_cast<time_t>(sec_);
    struct tm local;
    // strftime answers 0 when the text does not fit and then leaves the buffer undefined, so it is
    // emptied.
    if (fmt == nullptr || localtime_r(&seconds, &local) == nullptr ||
        strftime(buffer, sizeof buffer, fmt, &local) == 0)
        buffer[0] = '\0';
    return SbString(buffer);
}
