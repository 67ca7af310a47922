#pragma once
// A media time: whole seconds and microseconds (0 to 999999), the way the
// media clock reports and takes times.

#include <cstdint>

struct MvTime {
    MvTime() = default;
    // Rounded to the nearest microsecond.
    explicit MvTime(double seconds);
    static MvTime zero() { return MvTime(); }

    double toSeconds() const { return seconds + microseconds * 1e-6; }

    int32_t seconds = 0;
    int32_t microseconds = 0;
};
