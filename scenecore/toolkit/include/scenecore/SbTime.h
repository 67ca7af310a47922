#pragma once
// A point in time or a duration with microsecond resolution. Sensors, time
// fields, events and the VRML97 time nodes read the clock and schedule with it.

#include <cstdint>

#include <scenecore/SbString.h>

struct timeval;

class SbTime {
public:
    // Leaves the value unset.
    SbTime() {}
    // Rounds to the nearest microsecond; microseconds stay in 0..999999.
    SbTime(double seconds);
    SbTime(long seconds, long microseconds) : sec_(seconds), usec_(microseconds) {}
    SbTime(const struct timeval* tv);

    static SbTime getTimeOfDay();
    void setToTimeOfDay() { *this = getTimeOfDay(); }
    static SbTime zero() { return SbTime(0L, 0L); }
    static SbTime max() { return SbTime(2147483647L, 999999L); }

    // Truncates toward zero; a negative time gets negative microseconds.
    void setValue(double seconds);
    void setValue(long seconds, long microseconds) {
        sec_ = seconds;
        usec_ = microseconds;
    }
    void setValue(const struct timeval* tv);
    void setMsecValue(unsigned long milliseconds);

    double getValue() const {
        return static_cast<double>(sec_) + static_cast<double>(usec_) * 1e-6;
    }
    void getValue(long& seconds, long& microseconds) const {
        seconds = sec_;
        microseconds = usec_;
    }
    void getValue(struct timeval* tv) const;
    uint32_t getMsecValue() const;

    // Conversions: %D %H %M %S %I %U totals, %h %m %s %i %u parts, %% a '%'.
    SbString format(const char* fmt) const;
    // strftime() of the local calendar time; microseconds are ignored.
    SbString formatDate(const char* fmt) const;

    SbTime operator-() const;
    friend SbTime operator+(const SbTime& a, const SbTime& b);
    friend SbTime operator-(const SbTime& a, const SbTime& b);
    friend SbTime operator*(const SbTime& t, double s) { return SbTime(t.getValue() * s); }
    friend SbTime operator*(double s, const SbTime& t) { return t * s; }
    friend SbTime operator/(const SbTime& t, double s) { return t * (1.0 / s); }
    double operator/(const SbTime& other) const { return getValue() / other.getValue(); }
    SbTime operator%(const SbTime& other) const;

    SbTime& operator+=(const SbTime& t) { return *this = *this + t; }
    SbTime& operator-=(const SbTime& t) { return *this = *this - t; }
    SbTime& operator*=(double s) { return *this = *this * s; }
    SbTime& operator/=(double s) { return *this = *this / s; }

    // Compare the values, whether or not the microseconds are normalised.
    bool operator==(const SbTime& t) const { return compare(t) == 0; }
    bool operator!=(const SbTime& t) const { return compare(t) != 0; }
    bool operator<(const SbTime& t) const { return compare(t) < 0; }
    bool operator>(const SbTime& t) const { return compare(t) > 0; }
    bool operator<=(const SbTime& t) const { return compare(t) <= 0; }
    bool operator>=(const SbTime& t) const { return compare(t) >= 0; }

private:
    int compare(const SbTime& t) const;

    long sec_;
    long usec_;
};
